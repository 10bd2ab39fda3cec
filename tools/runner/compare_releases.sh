#!/usr/bin/env bash
# The two releases, FIRST and SECOND (second_release.sh's), byte for byte;
# the build record of COMMIT, with Debian's packages of what made it; the
# signature of SECOND's SHA256SUMS, by the key of GNUPGHOME, and a changed
# byte that fails it.
# Usage: compare_releases.sh FIRST SECOND COMMIT VERSION GNUPGHOME
set -euo pipefail
first=$1 second=$2 commit=$3 version=$4
export GNUPGHOME=$5
[ "$(ls "$first")" = "$(ls "$second" | grep -vx SHA256SUMS.asc)" ] || { echo "other files" && exit 1; }
count=0
for file in "$first"/*; do
    cmp "$file" "$second/${file##*/}"
    count=$((count + 1))
done
echo "every file is the same bytes: $count files"
record=$first/primepi-$version.buildinfo
grep -x "Commit: $commit" "$record"
for package in clang lld llvm binaryen libarchive zlib libc6-dev mingw-w64-x86-64-dev; do
    grep -E "^ $package[-0-9a-z.]* [^ ]+ \(deb\.debian\.org/" "$record" ||
        { echo "the build record names no $package package of Debian's archive" && exit 1; }
done
for tool in cmake tar node emcc; do
    grep -E "^ $tool: .* \[[^ ]+ [^ ]+ \([^)]+\)\]$" "$record" ||
        { echo "the build record names no origin of $tool" && exit 1; }
done
gpg --verify "$second/SHA256SUMS.asc" "$second/SHA256SUMS"
sed '1s/^./x/' "$second/SHA256SUMS" >"$second.changed"
if gpg --verify "$second/SHA256SUMS.asc" "$second.changed"; then
    echo "a changed SHA256SUMS passed" && exit 1
fi
(cd "$second" && sha256sum -c SHA256SUMS)
