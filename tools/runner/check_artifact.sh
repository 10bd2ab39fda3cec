#!/usr/bin/env bash
# One file of the release, taken as a user takes it: a package installed into
# a scratch root (and its version field read), an archive unpacked; its texts
# name this version and no other; its program counts and rejects, run by
# RUN... (natively in an empty root where RUN is empty, and under qemu with an
# empty library path for qemu, so that a static program shows that it needs
# nothing of the system); its manual page is where man finds it. A Linux
# archive's program is linked as LINK says, as file reads it. The web archive
# holds exactly the page's files of WEB, the build whose page its tests ran.
# What a browser or npm downloads keeps to its weight: the web archive's
# files 120,000 bytes at most, the npm package's module 60,000.
# Usage: check_artifact.sh FILE VERSION LINK|- WEB|- [RUN...]
set -euo pipefail
file=$1 version=$2 link=$3 web=$4
shift 4
name=${file##*/} npm_version=${version/\~/-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/empty" "$root/unpacked"
unpacked=$root/unpacked

case $name in
*.deb)
    dpkg-deb --info "$file"
    dpkg-deb --extract "$file" "$unpacked/"
    [ "$(dpkg-deb --field "$file" Version)" = "$version" ] ;;
*.rpm)
    rpm -qip "$file"
    rpm -qp --requires "$file"
    rpm --root "$unpacked" --initdb
    rpm --root "$unpacked" -i --nodeps --ignorearch "$file"
    [ "$(rpm -qp --queryformat '%{VERSION}' "$file")" = "$version" ] ;;
*.tgz)
    npm install --global --prefix "$unpacked/usr" --no-audit --no-fund "$file"
    [ "$(node -p "require('$unpacked/usr/lib/node_modules/primepi/package.json').version")" = "$npm_version" ] ;;
*.tar.gz) tar -xzf "$file" -C "$unpacked" && unpacked=$unpacked/${name%.tar.gz} ;;
*.zip) unzip -q "$file" -d "$unpacked" && unpacked=$unpacked/${name%.zip} ;;
*) false ;;
esac || { echo "$name: failed as unpacked or installed" && exit 1; }
ls -lR "$unpacked"

# The texts that name primepi's version (readme, manual page, page) name
# this one, or npm's spelling of it, and none other.
find "$unpacked" -type f \( -name 'README*' -o -name 'primepi.1*' -o -name index.html \) \
    -exec sh -c 'case $1 in *.gz) zcat "$1" ;; *) cat "$1" ;; esac' sh {} \; >"$root/texts"
grep -oE 'primepi [0-9][0-9a-z.~-]*[0-9a-z]' "$root/texts" | sort -u >"$root/named" || true
echo "it names: $(xargs <"$root/named")"
[ -s "$root/named" ] || { echo "$name: no text names a version" && exit 1; }
if grep -vxF -e "primepi $version" -e "primepi $npm_version" "$root/named"; then
    echo "$name: a text names another version" && exit 1
fi

# What the program holds of others' code, each part named, with its licence,
# in the file where each kind of artifact keeps it; the .deb names their
# source packages, the .rpm the libraries that it bundles. The program names
# its version (the page's is inside primepi-program.js, encoded).
case $name in
*.deb)
    notice=$unpacked/usr/share/doc/primepi/copyright program=$unpacked/usr/bin/primepi
    parts=("GNU C Library" LGPL-2.1 "GCC's runtime libraries" GCC-exception-3.1)
    dpkg-deb --field "$file" Built-Using | grep -E '^glibc \(= [^)]+\)(, gcc-[0-9]+ \(= [^)]+\))+$' ;;
*.rpm)
    notice=$unpacked/usr/share/licenses/primepi/NOTICE program=$unpacked/usr/bin/primepi
    parts=("GNU C Library" LGPL-2.1 "GCC's runtime libraries" GCC-exception-3.1)
    rpm -qp --provides "$file" | grep -E '^bundled\(glibc\) = [0-9.]+$'
    rpm -qp --queryformat '%{LICENSE}\n' "$file" | grep -E '^MIT AND LGPL-2\.1-or-later AND GPL-3\.0-or-later WITH GCC-exception-3\.1$'
    [ -n "$(rpm -qp --licensefiles "$file" | grep -x /usr/share/licenses/primepi/NOTICE)" ] ;;
*-web.zip)
    notice=$unpacked/NOTICE program=
    parts=(Emscripten musl libc++ Apache-2.0 LLVM-exception) ;;
*.zip)
    notice=$unpacked/NOTICE.txt program=$unpacked/primepi.exe
    parts=(MinGW-w64 ZPL-2.1 "GCC's runtime libraries" GCC-exception-3.1) ;;
*.tgz)
    notice=$unpacked/usr/lib/node_modules/primepi/NOTICE program=$unpacked/usr/lib/node_modules/primepi/primepi.wasm
    parts=(Emscripten musl libc++ Apache-2.0 LLVM-exception) ;;
*)
    notice=$unpacked/NOTICE program=$unpacked/primepi
    parts=("GNU C Library" LGPL-2.1 "GCC's runtime libraries" GCC-exception-3.1) ;;
esac
for part in "${parts[@]}"; do
    grep -qF "$part" "$notice" || { echo "$name: ${notice#"$unpacked"/} does not name $part" && exit 1; }
done
echo "${notice#"$unpacked"/} names: ${parts[*]}"
[ -z "$program" ] || [ -n "$(grep -aoF "primepi $version" "$program")" ] ||
    { echo "$name: ${program#"$unpacked"/} does not say 'primepi $version'" && exit 1; }

# alone PROGRAM: runs PROGRAM as RUN says, with nothing of the system.
alone() {
    if [ $# -eq 1 ]; then
        cp "$1" "$root/empty/primepi" && chroot "$root/empty" /primepi
    elif [[ $1 == qemu-* ]]; then
        "${@:2}" -L "$root/empty" "$1"
    else
        "${@:2}" "$1"
    fi
}
# check_count.sh runs it in a shell of its own.
export -f alone
export root
count="4292870130 203185752"
case $name in
*-web.zip)
    [ "$(ls "$unpacked" | xargs)" = "LICENSE NOTICE index.html page.css page.js primepi-program.js" ]
    cmp "$unpacked/LICENSE" LICENSE
    cmp "$unpacked/NOTICE" "$web/NOTICE"
    for page_file in index.html page.css page.js primepi-program.js; do
        cmp "$unpacked/$page_file" "$web/web/$page_file"
    done
    weight=$(cat "$unpacked"/* | wc -c)
    [ "$weight" -le 120000 ] || { echo "$name: its files weigh $weight bytes, more than 120,000" && exit 1; } ;;
*.zip)
    for text in LICENSE.txt NOTICE.txt README.txt; do
        grep -c $'\r$' "$unpacked/$text" >/dev/null
        [ -z "$(grep -n -v $'\r$' "$unpacked/$text")" ] || { echo "$name: a line of $text does not end in CR LF" && exit 1; }
    done
    "$(dirname "$0")/check_count.sh" $count "$@" "$unpacked/primepi.exe" ;;
*.tgz)
    weight=$(wc -c <"$unpacked/usr/lib/node_modules/primepi/primepi.wasm")
    [ "$weight" -le 60000 ] || { echo "$name: its module weighs $weight bytes, more than 60,000" && exit 1; }
    "$(dirname "$0")/check_count.sh" $count "$@" "$unpacked/usr/bin/primepi" ;;
*.tar.gz)
    file "$unpacked/primepi" | grep -E ", $(sed 's/^static$/statically/' <<<"$link") linked,"
    "$(dirname "$0")/check_count.sh" $count alone "$unpacked/primepi" "$@"
    man --local-file "$unpacked/primepi.1" >/dev/null ;;
*) "$(dirname "$0")/check_count.sh" $count alone "$unpacked/usr/bin/primepi" "$@" ;;
esac
[[ $name == *.zip || $name == *.tar.gz ]] || man --manpath="$unpacked/usr/share/man" --where primepi
