#!/usr/bin/env bash
# The release's source, TARBALL: the commit's files in order, with COMMIT,
# which names the commit, VERSION, its version (packaging/version.cmake reads
# it where there is no clone to ask), and FILES, which lists the others, dated as the
# packages are, and with no owner or mode of the maker's. From a git
# checkout, the files that git tracks, with no change; from an unpacked
# source tarball, the files that its FILES lists, and no other.
# Usage: tools/runner/source_tarball.sh TARBALL VERSION COMMIT (from the source)
set -euo pipefail
tarball=$1 version=$2 commit=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -e .git ]; then
    git ls-files -z | tr '\0' '\n' | LC_ALL=C sort >"$work/FILES"
else
    find . -type f ! -path ./COMMIT ! -path ./VERSION ! -path ./FILES -printf '%P\n' | LC_ALL=C sort >"$work/found"
    LC_ALL=C sort FILES | cmp - "$work/found" ||
        { echo "the source tree's files are not those of its FILES:" && diff FILES "$work/found"; exit 1; }
    cp FILES "$work/FILES"
fi
echo "$commit" >"$work/COMMIT"
echo "$version" >"$work/VERSION"
source_date=$(cmake -P packaging/source_date.cmake)
tr '\n' '\0' <"$work/FILES" | tar --create --format=gnu --null --files-from=- --directory "$work" COMMIT VERSION FILES \
    --owner=0 --group=0 --numeric-owner --mtime="@$source_date" --mode=u+rw,go=rX \
    --transform="s,^,primepi-$version/," | gzip -9 -n >"$tarball"
