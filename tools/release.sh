#!/usr/bin/env bash
# Makes the release into OUTDIR: the source; what packaging/targets.txt says
# the release makes of each target; the build record (.buildinfo); and
# SHA256SUMS over them. It is the runner (tools/runner) with PRIMEPI_RELEASE,
# which CTest runs two units at a time. With --sign KEYID, SHA256SUMS.asc
# too, a detached OpenPGP signature of SHA256SUMS by gpg's key KEYID. With
# --proof, every target's tests and what CI proves of it run as it is built,
# and the files are the same bytes; --builds DIR keeps the builds in DIR.
# The bytes depend on the commit and the tools' versions alone, which the
# build record names: each build is configured fresh from the committed
# sources, with nothing of the caller's environment but what
# tools/runner/clean_env.sh keeps, and every archive's files carry the date of the
# changelog's newest entry (packaging/source_date.cmake). It runs in a clean
# git checkout, or in the source tarball, unpacked, whose COMMIT names its
# commit, VERSION its version and FILES its other files: both make the same bytes.
# Usage: tools/release.sh [--sign KEYID] [--proof] [--builds DIR] OUTDIR
#   (OUTDIR and DIR absent or empty; a Debian 12 amd64 host)
set -euo pipefail

fail() {
    echo "release: $*" >&2
    exit 1
}
usage="usage: tools/release.sh [--sign KEYID] [--proof] [--builds DIR] OUTDIR"

sign_key= tests=none builds=
while [ $# -gt 1 ]; do
    case $1 in
    --sign) sign_key=${2:-} && shift ;;
    --proof) tests=proof ;;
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

# The host that the release is made on: the tools' versions shape the bytes,
# and the build record names Debian's packages of them.
distribution=$(. /etc/os-release 2>/dev/null && echo "${ID:-} ${VERSION_ID:-}") || true
[ "$distribution" = "debian 12" ] ||
    fail "the release is made on Debian 12, not on ${distribution:-an unknown system} (/etc/os-release)"
architecture=$(dpkg --print-architecture 2>/dev/null) || true
[ "$architecture" = amd64 ] || fail "the release is made on an amd64 (x86-64) host, not ${architecture:-an unknown one}"

# The commit, and a tree that holds its files and no other.
if [ -e .git ]; then
    [ -z "$(git status --porcelain)" ] ||
        fail "the checkout has uncommitted changes or untracked files: commit, stash or remove them first"
    commit=$(git rev-parse HEAD)
elif [ -f COMMIT ] && [ -f FILES ]; then
    commit=$(cat COMMIT)
    [ "$(find . -type f ! -path ./COMMIT ! -path ./VERSION ! -path ./FILES -printf '%P\n' | LC_ALL=C sort)" = "$(LC_ALL=C sort FILES)" ] ||
        fail "the tree holds other files than its source tarball did (FILES): remove what was added"
else
    fail "neither a git checkout nor an unpacked source tarball, with its COMMIT and FILES"
fi
if [ -n "$sign_key" ] && ! gpg --batch --list-secret-keys -- "$sign_key" >/dev/null 2>&1; then
    fail "--sign: gpg has no secret key $sign_key"
fi

# The scratch folder goes however the script ends.
work=$(mktemp -d "${TMPDIR:-/tmp}/primepi-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
tools/runner/clean_env.sh cmake --fresh -S tools/runner -B "$work/runner" -DPRIMEPI_TESTS=$tests "-DPRIMEPI_BUILD_PREFIX=${builds:-$work/builds}/" \
    "-DPRIMEPI_OUT=$work/out" -DPRIMEPI_RELEASE=ON "-DPRIMEPI_COMMIT=$commit" >/dev/null
tools/runner/clean_env.sh ctest --test-dir "$work/runner" -j 2 --no-tests=error --output-on-failure
if [ -n "$sign_key" ]; then
    gpg --batch --yes --local-user "$sign_key" --armor --detach-sign --output "$work/out/SHA256SUMS.asc" \
        "$work/out/SHA256SUMS"
fi
mkdir -p "$out"
mv "$work"/out/* "$out/"
echo "== primepi: $out"
(cd "$out" && ls -l)
