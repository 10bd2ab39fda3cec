#!/usr/bin/env bash
# Makes the release, every artifact for every platform, into OUTDIR: the
# source; for Linux, the static program's tarball and the Debian and RPM
# packages that packaging/linux-targets.txt gives each target; the Windows zip, the web zip, the npm
# package, the build record (.buildinfo), and SHA256SUMS over them, written
# last; with --sign, SHA256SUMS.asc too, a detached OpenPGP signature of
# SHA256SUMS by gpg's key KEYID.
# The bytes depend on the commit and the tools' versions alone, which the
# build record names: each build starts from the committed sources, every
# archive's files carry the date of the changelog's newest entry
# (packaging/source_date.cmake) or, in the source tarball, the commit's, and
# the script sets the umask and locale that it builds with.
# Usage: tools/release.sh [--sign KEYID] OUTDIR
#   (OUTDIR absent or empty; a clean checkout; a Debian 12 amd64 host)
set -euo pipefail

fail() {
    echo "release: $*" >&2
    exit 1
}

sign_key=
if [ "${1:-}" = --sign ]; then
    [ $# -ge 2 ] || fail "usage: tools/release.sh [--sign KEYID] OUTDIR"
    sign_key=$2
    shift 2
fi
[ $# -eq 1 ] || fail "usage: tools/release.sh [--sign KEYID] OUTDIR"
out=$(realpath -m "$1")
if [ -e "$out" ] && { [ ! -d "$out" ] || [ -n "$(ls -A "$out")" ]; }; then
    fail "$1 is not an empty folder"
fi
cd "$(dirname "$0")/.."
source tools/linux_targets.sh
mapfile -t presets < <(linux_target_presets)

# The host that the release is made on: the tools' versions shape the bytes,
# and the build record names Debian's packages of them.
distribution=$(. /etc/os-release 2>/dev/null && echo "${ID:-} ${VERSION_ID:-}") || true
[ "$distribution" = "debian 12" ] ||
    fail "the release is made on Debian 12, not on ${distribution:-an unknown system} (/etc/os-release)"
architecture=$(dpkg --print-architecture 2>/dev/null) || true
[ "$architecture" = amd64 ] || fail "the release is made on an amd64 (x86-64) host, not ${architecture:-an unknown one}"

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
# Each other Linux target's cross compiler. (Its Debian package's
# dependencies are read from its runtimes, which the build fetches without
# installing them: packaging/target_runtimes.sh.)
for preset in "${presets[@]:1}"; do
    triplet=$(linux_target "$preset" triplet)
    need "$triplet-g++" "g++-$triplet"
done
need apt-get apt
need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64
need emcc emscripten
need node nodejs
need npm npm
[ -z "$sign_key" ] || need gpg gnupg
if [ ${#missing[@]} -gt 0 ]; then
    fail "missing: ${missing[*]}"
fi
if [ -n "$sign_key" ] && ! gpg --batch --list-secret-keys -- "$sign_key" >/dev/null 2>&1; then
    fail "--sign: gpg has no secret key $sign_key"
fi

version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
commit=$(git rev-parse HEAD)
if git tag --points-at HEAD | grep -qxF "v$version"; then
    tag="v$version"
else
    tag=
    echo "release: warning: commit $commit does not carry the tag v$version, so the release cannot be named by its tag" >&2
fi

# What else could reach the bytes, set alike for everyone: files made
# readable by all (npm packs their modes), the order of file names and the
# tools' messages of the C locale, the date from the changelog alone, and no
# one's own npm settings. (cpack sets the zips' time zone itself.)
umask 022
export LC_ALL=C.UTF-8
unset LANG LANGUAGE SOURCE_DATE_EPOCH
export NPM_CONFIG_USERCONFIG=/dev/null
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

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

# package PRESET [FOLDER OPTION...]: the build of that preset, without the
# tests, in a folder of the release's own, packed by cpack as the build says
# (CPACK_GENERATOR).
package() {
    local preset=$1 folder=${2:-$1}
    shift $(($# < 2 ? $# : 2))
    echo "== primepi $version: $folder"
    cmake --preset "$preset" -B "$work/$folder" -DPRIMEPI_BUILD_TESTS=OFF "$@" >"$work/$folder.log"
    cmake --build "$work/$folder" -j "$jobs" >>"$work/$folder.log"
    if [ "$preset" = wasm ]; then
        cmake --build "$work/$folder" -j "$jobs" --target npm_package >>"$work/$folder.log"
        cp "$work/$folder/primepi-$version.tgz" "$work/out/"
    fi
    cpack --config "$work/$folder/CPackConfig.cmake" -B "$work/$folder/packages" >>"$work/$folder.log"
    find "$work/$folder/packages" -maxdepth 1 \( -name '*.deb' -o -name '*.rpm' -o -name '*.zip' -o -name '*.tar.gz' \) \
        -exec cp {} "$work/out/" \;
}
for preset in "${presets[@]}"; do
    if linux_target_makes "$preset" deb || linux_target_makes "$preset" rpm; then
        package "$preset"
    fi
    if linux_target_makes "$preset" tarball; then
        package "$preset" "$preset-static" -DPRIMEPI_STATIC=ON
    fi
done
package win64
package wasm

# package_of FILE: the Debian package that holds FILE, or nothing. dpkg knows
# some of /usr as /, and lists a file that one package diverts from another
# under both, the diverter, whose file it is, first.
package_of() {
    local path
    path=$(realpath "$1")
    { dpkg-query --search "$path" || dpkg-query --search "${path#/usr}"; } 2>/dev/null |
        grep -v '^diversion ' | head -n 1 | sed 's/[,:].*//' || true
}
# with_version PACKAGE...: each package and its version, one a line.
with_version() {
    local package
    for package in "$@"; do
        echo " $package $(dpkg-query --show --showformat='${Version}' "$package")"
    done
}
# tool COMMAND: the first line of COMMAND --version, and the Debian package
# that holds COMMAND, with its version.
tool() {
    local package
    package=$(package_of "$(command -v "$1")")
    if [ -n "$package" ]; then
        package="$package $(dpkg-query --show --showformat='${Version}' "$package")"
    fi
    printf ' %s: %s [%s]\n' "$1" "$("$1" --version 2>&1 | head -n 1)" "${package:-no Debian package}"
}
echo "== primepi $version: the build record"
{
    echo "Format: primepi buildinfo 1"
    echo "Source: primepi"
    echo "Version: $version"
    echo "Commit: $commit"
    echo "Tag: ${tag:-none: the commit does not carry v$version}"
    echo "Build-Distribution: $(. /etc/os-release && echo "$PRETTY_NAME")"
    echo "Build-Architecture: $architecture"
    echo "Build-Environment: umask 022, LC_ALL=C.UTF-8, SOURCE_DATE_EPOCH from packaging/changelog"
    echo "Tools:"
    for command in g++ strip x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-strip emcc node npm cmake cpack git \
        gzip dpkg-deb dpkg-shlibdeps rpmbuild file apt-get; do
        tool "$command"
    done
    # What emcc compiles, links and optimises with: Debian's clang, lld, LLVM
    # and binaryen, as its package depends on them.
    echo "WebAssembly-Toolchain:"
    mapfile -t emscripten_packages < <(dpkg-query --show --showformat='${Depends}' emscripten |
        tr ',' '\n' | sed 's/^ *\([^ :]*\).*/\1/' | grep -E '^(clang|lld|llvm|binaryen)')
    with_version "${emscripten_packages[@]}"
    # The libraries that cpack writes the zips, tarballs and Debian packages
    # with (libarchive, zlib ...), and those of rpmbuild; not a library that
    # the caller preloads into every program (faketime's).
    echo "Packaging-Libraries:"
    mapfile -t library_packages < <(env -u LD_PRELOAD ldd "$(command -v cpack)" "$(command -v rpmbuild)" |
        awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u | while read -r library; do package_of "$library"; done |
        sort -u)
    with_version "${library_packages[@]}"
    for preset in "${presets[@]:1}"; do
        triplet=$(linux_target "$preset" triplet)
        tool "$triplet-g++"
        tool "$triplet-strip"
    done
    echo "Runtime-Packages:"
    # The runtimes that the programs are linked with, and that the Debian
    # packages' dependencies are read from: this machine's own for its own,
    # and those that each cross build fetched (packaging/target_runtimes.sh).
    for preset in "${presets[@]}"; do
        debian=$(linux_target "$preset" debian)
        if [ "$preset" = native ]; then
            packages="libc6-dev:$debian libstdc++-12-dev:$debian libc6:$debian libgcc-s1:$debian libstdc++6:$debian"
        else
            packages="libc6-dev-$debian-cross libstdc++-12-dev-$debian-cross"
        fi
        # shellcheck disable=SC2086
        with_version $packages
        if [ "$preset" != native ] && linux_target_makes "$preset" deb; then
            sed 's/^/ /' "$work/$preset/target-runtimes/versions"
        fi
    done
} >"$work/out/primepi-$version.buildinfo"

# Every artifact, named as each platform's tools name it, or no release.
expected=("primepi-$version.tar.gz" "primepi-$version-win64.zip" "primepi-$version-web.zip" "primepi-$version.tgz"
    "primepi-$version.buildinfo")
for preset in "${presets[@]}"; do
    for package in deb rpm tarball; do
        ! linux_target_makes "$preset" "$package" || expected+=("$(linux_target_file "$preset" "$package" "$version")")
    done
done
for file in "${expected[@]}"; do
    [ -f "$work/out/$file" ] || fail "$file was not made"
done
[ "$(find "$work/out" -type f | wc -l)" -eq ${#expected[@]} ] ||
    fail "more artifacts than the ${#expected[@]} expected: $(ls "$work/out")"
(cd "$work/out" && sha256sum -- * >"$work/SHA256SUMS")
if [ -n "$sign_key" ]; then
    gpg --batch --yes --local-user "$sign_key" --armor --detach-sign --output "$work/SHA256SUMS.asc" "$work/SHA256SUMS"
fi
mkdir -p "$out"
mv "$work"/out/* "$out/"
[ -z "$sign_key" ] || mv "$work/SHA256SUMS.asc" "$out/"
mv "$work/SHA256SUMS" "$out/SHA256SUMS"
echo "== primepi $version: $out"
(cd "$out" && ls -l)
