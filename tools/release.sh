#!/usr/bin/env bash
# Makes the release, every artifact for every platform, into OUTDIR: the
# source, the Debian and RPM packages for x86-64 and 64-bit ARM, the Windows
# zip, the web zip, the npm package, and SHA256SUMS over them, written last.
# Each build starts from the committed sources, and every archive's files
# carry the last commit's time (packaging/cpack_project_config.cmake; git
# archive), so that two runs give the same bytes.
# Usage: tools/release.sh OUTDIR   (OUTDIR absent or empty; a clean checkout)
set -euo pipefail

fail() {
    echo "release: $*" >&2
    exit 1
}

[ $# -eq 1 ] || fail "usage: tools/release.sh OUTDIR"
out=$(realpath -m "$1")
if [ -e "$out" ] && { [ ! -d "$out" ] || [ -n "$(ls -A "$out")" ]; }; then
    fail "$1 is not an empty folder"
fi
cd "$(dirname "$0")/.."
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "not in a git checkout: the release is made from one"
if [ -n "$(git status --porcelain)" ]; then
    fail "the checkout has uncommitted changes or untracked files: commit, stash or remove them first"
fi

# Every tool that a build or a package needs, with the Debian package that
# has it.
missing=()
need() {
    [ -e "$1" ] || command -v "$1" >/dev/null || missing+=("$1 (apt-get install $2)")
}
need cmake cmake
need make make
need g++ g++
need gzip gzip
need dpkg-shlibdeps dpkg-dev
need rpmbuild rpm
need aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
need /usr/lib/aarch64-linux-gnu/libstdc++.so.6 "libstdc++6:arm64, after dpkg --add-architecture arm64"
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64
need emcc emscripten
need node nodejs
need npm npm
if [ ${#missing[@]} -gt 0 ]; then
    fail "missing: ${missing[*]}"
fi

version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
work=$(mktemp -d "${TMPDIR:-/tmp}/primepi-release.XXXXXX")
# On success the scratch folder goes; on failure it stays, with each build's
# log, and OUTDIR is left as it was.
finish() {
    if [ "$1" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "release: failed; the builds and their logs are in $work" >&2
    fi
}
trap 'finish $?' EXIT
mkdir "$work/out"

echo "== primepi $version: the source"
git archive --format=tar --prefix="primepi-$version/" HEAD | gzip -9 -n >"$work/out/primepi-$version.tar.gz"

# package PRESET GENERATORS: the build of that preset, without the tests, in
# a folder of the release's own, packed by cpack.
package() {
    local preset=$1 generators=$2
    echo "== primepi $version: $preset"
    cmake --preset "$preset" -B "$work/$preset" -DPRIMEPI_BUILD_TESTS=OFF >"$work/$preset.log"
    cmake --build "$work/$preset" -j2 >>"$work/$preset.log"
    if [ "$preset" = wasm ]; then
        cmake --build "$work/$preset" -j2 --target npm_package >>"$work/$preset.log"
        cp "$work/$preset/primepi-$version.tgz" "$work/out/"
    fi
    cpack --config "$work/$preset/CPackConfig.cmake" -G "$generators" -B "$work/$preset/packages" >>"$work/$preset.log"
    find "$work/$preset/packages" -maxdepth 1 \( -name '*.deb' -o -name '*.rpm' -o -name '*.zip' \) -exec cp {} "$work/out/" \;
}
package native 'DEB;RPM'
package arm64 'DEB;RPM'
package win64 ZIP
package wasm ZIP

# Every artifact, named as each platform's tools name it, or no release.
for file in "primepi-$version.tar.gz" "primepi_${version}_amd64.deb" "primepi_${version}_arm64.deb" \
    "primepi-$version-1.x86_64.rpm" "primepi-$version-1.aarch64.rpm" "primepi-$version-win64.zip" \
    "primepi-$version-web.zip" "primepi-$version.tgz"; do
    [ -f "$work/out/$file" ] || fail "$file was not made"
done
[ "$(find "$work/out" -type f | wc -l)" -eq 8 ] || fail "more artifacts than the eight expected: $(ls "$work/out")"
(cd "$work/out" && sha256sum -- * >"$work/SHA256SUMS")
mkdir -p "$out"
mv "$work"/out/* "$out/"
mv "$work/SHA256SUMS" "$out/SHA256SUMS"
echo "== primepi $version: $out"
(cd "$out" && ls -l)
