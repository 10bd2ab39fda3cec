#!/usr/bin/env bash
# Makes the release into OUTDIR: the source; what packaging/targets.txt says
# the release makes of each target, built by tools/target.sh without the
# tests; the build record (.buildinfo); and SHA256SUMS over them, written
# last. With --sign KEYID, SHA256SUMS.asc too, a detached OpenPGP signature
# of SHA256SUMS by gpg's key KEYID. With --proof, every target's tests and
# what CI proves of it run as it is built, and the files are the same bytes;
# --builds DIR keeps the builds in DIR.
# The bytes depend on the commit and the tools' versions alone, which the
# build record names: each build starts from the committed sources, every
# archive's files carry the date of the changelog's newest entry
# (packaging/source_date.cmake), and the script sets the umask and locale
# that it builds with. It runs in a clean git checkout, or in the source
# tarball, unpacked, whose COMMIT names its commit: both make the same bytes.
# Usage: tools/release.sh [--sign KEYID] [--proof] [--builds DIR] OUTDIR
#   (OUTDIR and DIR absent or empty; a Debian 12 amd64 host)
set -euo pipefail

fail() {
    echo "release: $*" >&2
    exit 1
}
usage="usage: tools/release.sh [--sign KEYID] [--proof] [--builds DIR] OUTDIR"

sign_key= tests=--no-tests builds=
while [ $# -gt 1 ]; do
    case $1 in
    --sign) sign_key=${2:-} && shift ;;
    --proof) tests=--proof ;;
    --builds) builds=$(realpath -m "${2:-}") && shift ;;
    *) fail "$usage" ;;
    esac
    shift
done
[ $# -eq 1 ] && [[ $1 != -* ]] || fail "$usage"
out=$(realpath -m "$1")
for folder in "$out" ${builds:+"$builds"}; do
    if [ -e "$folder" ] && { [ ! -d "$folder" ] || [ -n "$(ls -A "$folder")" ]; }; then
        fail "$folder is not an empty folder"
    fi
done
cd "$(dirname "$0")/.."
source tools/targets.sh
mapfile -t names < <(target_names)

# The host that the release is made on: the tools' versions shape the bytes,
# and the build record names Debian's packages of them.
distribution=$(. /etc/os-release 2>/dev/null && echo "${ID:-} ${VERSION_ID:-}") || true
[ "$distribution" = "debian 12" ] ||
    fail "the release is made on Debian 12, not on ${distribution:-an unknown system} (/etc/os-release)"
architecture=$(dpkg --print-architecture 2>/dev/null) || true
[ "$architecture" = amd64 ] || fail "the release is made on an amd64 (x86-64) host, not ${architecture:-an unknown one}"

# The commit's files, and the commit.
if [ -e .git ]; then
    [ -z "$(git status --porcelain)" ] ||
        fail "the checkout has uncommitted changes or untracked files: commit, stash or remove them first"
    commit=$(git rev-parse HEAD)
    mapfile -d '' files < <(git ls-files -z)
elif [ -f COMMIT ]; then
    commit=$(cat COMMIT)
    mapfile -d '' files < <(find . -type f ! -path ./COMMIT -printf '%P\0')
else
    fail "neither a git checkout nor an unpacked source tarball, with its COMMIT"
fi

# The Debian packages that build every target and pack it, which the build
# record names with their versions.
mapfile -t packages < <(printf '%s\n' cmake make g++ gzip dpkg-dev rpm nodejs \
    $(for name in "${names[@]}"; do target "$name" packages | tr , '\n'; done) | grep -vx - | sort -u)
[ -z "$sign_key" ] || packages+=(gnupg)
missing=()
for package in "${packages[@]}"; do
    dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] || fail "missing packages: ${missing[*]} (apt-get install ${missing[*]})"
if [ -n "$sign_key" ] && ! gpg --batch --list-secret-keys -- "$sign_key" >/dev/null 2>&1; then
    fail "--sign: gpg has no secret key $sign_key"
fi

version=$(cmake -P packaging/version.cmake)

# What else could reach the bytes, set alike for everyone: files made
# readable by all, the order of file names and the tools' messages of the C
# locale, and the date from the changelog alone. (cpack sets the zips' time
# zone itself.)
umask 022
export LC_ALL=C.UTF-8
unset LANG LANGUAGE SOURCE_DATE_EPOCH

# The scratch folder goes however the script ends; on failure, the log of
# the step that failed is printed first.
work=$(mktemp -d "${TMPDIR:-/tmp}/primepi-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkdir "$work/out"

echo "== primepi $version: the source"
# Its files in order, with COMMIT last, dated as the packages are, and with
# no owner or mode of the maker's.
echo "$commit" >"$work/COMMIT"
source_date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' packaging/changelog | head -n 1)" +%s)
printf '%s\0' "${files[@]}" | sort -z | tar --create --format=gnu --null --files-from=- --directory "$work" COMMIT \
    --owner=0 --group=0 --numeric-owner --mtime="@$source_date" --mode=u+rw,go=rX \
    --transform="s,^,primepi-$version/," | gzip -9 -n >"$work/out/primepi-$version.tar.gz"

echo "== primepi $version: every target"
tools/target.sh "$tests" --builds "${builds:-$work/builds}" --out "$work/out" all

# package_of FILE: the Debian package that holds FILE, or nothing. dpkg knows
# some of /usr as /, and lists a file that one package diverts from another
# under both, the diverter, whose file it is, first.
package_of() {
    local path
    path=$(realpath "$1")
    { dpkg-query --search "$path" || dpkg-query --search "${path#/usr}"; } 2>/dev/null |
        grep -v '^diversion ' | head -n 1 | sed 's/[,:].*//' || true
}
# with_origin PACKAGE: the package's installed version, and the archive that
# apt finds that version in ("deb.debian.org/debian bookworm/main"), or
# that it finds it in none that this host's apt knows.
with_origin() {
    local version where
    version=$(dpkg-query --show --showformat='${Version}' "$1")
    where=$(apt-cache madison "${1%%:*}" | awk -F' *[|] *' -v version="$version" '
        $2 == version { sub(/^[a-z]+:\/\//, "", $3); sub(/ [^ ]+ Packages$/, "", $3); print $3; exit }')
    echo "$1 $version (${where:-in no archive that apt knows here})"
}
# with_version PACKAGE...: each package, its version and its origin, one a
# line.
with_version() {
    local package
    for package in "$@"; do
        echo " $(with_origin "$package")"
    done
}
# tool COMMAND: the first line of COMMAND --version, and the Debian package
# that holds COMMAND, with its version and origin.
tool() {
    local package
    package=$(package_of "$(command -v "$1")")
    [ -z "$package" ] || package=$(with_origin "$package")
    printf ' %s: %s [%s]\n' "$1" "$("$1" --version 2>&1 | head -n 1)" "${package:-no Debian package}"
}
echo "== primepi $version: the build record"
{
    echo "Format: primepi buildinfo 1"
    echo "Source: primepi"
    echo "Version: $version"
    echo "Commit: $commit"
    echo "Build-Distribution: $(. /etc/os-release && echo "$PRETTY_NAME")"
    echo "Build-Architecture: $architecture"
    echo "Build-Environment: umask 022, LC_ALL=C.UTF-8, SOURCE_DATE_EPOCH from packaging/changelog"
    echo "Tools:"
    for command in cmake cpack tar gzip dpkg-deb rpmbuild emcc node; do
        tool "$command"
    done
    for name in "${names[@]}"; do
        triplet=$(target "$name" triplet)
        case $(target "$name" toolchain) in
        -) tool g++ && tool strip ;;
        linux-cross) tool "$triplet-g++" && tool "$triplet-strip" ;;
        x86_64-w64-mingw32) tool "$triplet-g++-posix" && tool "$triplet-strip" ;;
        esac
    done
    # What emcc compiles, links and optimises with: Debian's clang, lld, LLVM
    # and binaryen, as its package depends on them.
    echo "WebAssembly-Toolchain:"
    mapfile -t emscripten_packages < <(dpkg-query --show --showformat='${Depends}' emscripten |
        tr ',' '\n' | sed 's/^ *\([^ :]*\).*/\1/' | grep -E '^(clang|lld|llvm|binaryen)')
    with_version "${emscripten_packages[@]}"
    # The libraries that cpack writes the archives and packages with
    # (libarchive, zlib ...), and those of rpmbuild; not a library that the
    # caller preloads into every program (faketime's).
    echo "Packaging-Libraries:"
    mapfile -t library_packages < <(env -u LD_PRELOAD ldd "$(command -v cpack)" "$(command -v rpmbuild)" |
        awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u | while read -r library; do package_of "$library"; done |
        sort -u)
    with_version "${library_packages[@]}"
    # The C and C++ libraries that each Linux program is linked with,
    # statically.
    echo "Runtime-Packages:"
    for name in "${names[@]}"; do
        case $(target "$name" toolchain) in
        -) with_version "libc6-dev:$(target "$name" debian)" "libstdc++-12-dev:$(target "$name" debian)" ;;
        linux-cross) with_version "libc6-dev-$(target "$name" debian)-cross" "libstdc++-12-dev-$(target "$name" debian)-cross" ;;
        esac
    done
} >"$work/out/primepi-$version.buildinfo"

[ "$(find "$work/out" -type f | wc -l)" -eq $(($(for name in "${names[@]}"; do target_files "$name" "$version"; done |
    wc -l) + 2)) ] || fail "other artifacts than packaging/targets.txt says: $(ls "$work/out")"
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
