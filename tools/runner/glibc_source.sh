#!/usr/bin/env bash
# The corresponding source of the glibc linked into the release's Linux
# programs, as the LGPL asks of whoever ships them: TARBALL, an uncompressed
# tar of Debian's source package of each glibc version that a BUILD links
# (its glibc-versions.txt), .dsc, original tarball and Debian changes, each
# file checked against the SHA-256 that its .dsc gives. apt fetches them from
# the Debian archive that this host's apt uses, with state of its own, as it
# fetched the toolchain: the bytes depend on the versions alone.
# Usage: glibc_source.sh TARBALL VERSION BUILD... (from the source)
set -euo pipefail
tarball=$1 release_version=$2
shift 2
versions=$(cat "${@/%//glibc-versions.txt}" | LC_ALL=C sort -u)
[ -n "$versions" ] || { echo "no build links glibc: $*" && exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The host's archives, as sources: its deb lines, one-line or deb822, as deb-src.
mkdir -p "$work/etc/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"
sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/etc/sources.list" 2>/dev/null || true
for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    sed 's/^Types: .*/Types: deb-src/' "$list" >"$work/etc/sources.list.d/${list##*/}"
done
# Each file is checked against the hash of apt's signed index, which serves
# as well past its Valid-Until: the release made again with the clock ahead.
apt=(-o "Dir::Etc::SourceList=$work/etc/sources.list" -o "Dir::Etc::SourceParts=$work/etc/sources.list.d"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
    -o Acquire::Check-Valid-Until=false)
apt-get "${apt[@]}" --quiet update >/dev/null
folder=$(basename "$tarball" .tar)
mkdir "$work/$folder"
missing=
for version in $versions; do
    # Each file of the source package, fetched and checked against the
    # SHA-256 that apt's signed index gives, then against its .dsc's.
    apt-get "${apt[@]}" --quiet --print-uris source "glibc=$version" | sed -n "s/^'\([^']*\)' \([^ ]*\) [0-9]* \(SHA256:[0-9a-f]*\)$/\1 \2 \3/p" >"$work/uris"
    [ -s "$work/uris" ] || { echo "apt knows no source package glibc $version" && exit 1; }
    while read -r uri name sum; do
        /usr/lib/apt/apt-helper "${apt[@]}" download-file "$uri" "$work/$folder/$name" "$sum" >/dev/null 2>&1 ||
            missing+="glibc $version: $name ($sum), from $uri"$'\n'
    done <"$work/uris"
    dsc=$work/$folder/glibc_${version#*:}.dsc
    [ -f "$dsc" ] || { echo "apt fetched no ${dsc##*/} for glibc $version" && exit 1; }
    # The files that the .dsc names (" SUM SIZE NAME" under "Checksums-Sha256:").
    sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{ print $1 "  " $3 }' >"$work/sums"
    [ -s "$work/sums" ] || { echo "${dsc##*/} lists no SHA-256 sums" && exit 1; }
    (cd "$work/$folder" && sha256sum --check --quiet --ignore-missing "$work/sums")
    echo "glibc $version: $(cd "$work/$folder" && sha256sum --check --ignore-missing "$work/sums" | wc -l) of $(wc -l <"$work/sums") files of ${dsc##*/} fetched and checked"
done
# A file that the archive no longer serves here fails a release; any other
# build says what it lacks, in MISSING, and goes on.
if [ -n "$missing" ]; then
    printf 'Not fetched from the archive that the release was made with:\n%s' "$missing" | tee "$work/$folder/MISSING"
    [[ $release_version == *~dev* ]] || { echo "a release carries all of glibc's source" && exit 1; }
fi
tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$(cmake -P packaging/source_date.cmake)" --mode=u+rw,go=rX \
    --directory "$work" --file "$tarball" "$folder"
