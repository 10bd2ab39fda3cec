#!/usr/bin/env bash
# The release's build record: what made its bytes, each Debian package with
# its version and the archive that it comes from.
#   build_record.sh toolchain BUILD: a target's compiler, strip and the
#     runtimes linked into its program, read from its build, into
#     BUILD/record-tools.txt and BUILD/record-runtime.txt;
#   build_record.sh record FILE VERSION COMMIT BUILD...: the record, FILE,
#     with those of each BUILD, and what is proven of each BUILD's kernels
#     (BUILD/record-proven.txt, written by ledger.cmake).
set -euo pipefail

# package_of FILE: the Debian package that holds FILE, or nothing. dpkg knows
# some of /usr as /, and lists a file that one package diverts from another
# under both, the diverter, whose file it is, first.
package_of() {
    local path
    path=$(realpath "$1")
    { dpkg-query --search "$path" || dpkg-query --search "${path#/usr}"; } 2>/dev/null |
        grep -v '^diversion ' | head -n 1 | sed 's/[,:].*//' || true
}
# Where apt finds each installed package's versions, asked once.
madison=$(mktemp)
trap 'rm -f "$madison"' EXIT
dpkg-query --show --showformat='${Package}\n' | sort -u | xargs apt-cache madison >"$madison"
# with_origin PACKAGE: the package's installed version, and the archive that
# apt finds that version in ("deb.debian.org/debian bookworm/main"), or
# that it finds it in none that this host's apt knows.
with_origin() {
    local version where
    version=$(dpkg-query --show --showformat='${Version}' "$1")
    where=$(awk -F' *[|] *' -v name="${1%%:*}" -v version="$version" '{ sub(/^ +/, "", $1) }
        $1 == name && $2 == version { sub(/^[a-z]+:\/\//, "", $3); sub(/ [^ ]+ Packages$/, "", $3); print $3; exit }' \
        "$madison")
    echo " $1 $version (${where:-in no archive that apt knows here})"
}
# tool COMMAND: the first line of COMMAND --version, and the Debian package
# that holds COMMAND, with its version and origin.
tool() {
    local package
    package=$(package_of "$(command -v "$1")")
    [ -z "$package" ] || package=$(with_origin "$package")
    printf ' %s: %s [%s]\n' "${1##*/}" "$("$1" --version 2>&1 | head -n 1)" "${package# }"
}
# cached BUILD VARIABLE: a variable of the build's CMake cache.
cached() {
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}
# compiler BUILD: the C++ compiler that CMake found for the build.
compiler() {
    sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$1"/CMakeFiles/[0-9]*/CMakeCXXCompiler.cmake
}

case $1 in
toolchain)
    build=$2 compiler=$(compiler "$2")
    { tool "$compiler" && tool "$(cached "$build" CMAKE_STRIP)"; } >"$build/record-tools.txt"
    # The libraries linked into the program, as its build found them
    # (packaging/bundled.cmake).
    : >"$build/record-runtime.txt"
    while read -r package; do
        [ -z "$package" ] || with_origin "$package" >>"$build/record-runtime.txt"
    done <"$build/bundled-packages.txt"
    ;;
record)
    file=$2 version=$3 commit=$4
    shift 4
    {
        echo "Format: primepi buildinfo 1"
        echo "Source: primepi"
        echo "Version: $version"
        echo "Commit: $commit"
        echo "Build-Distribution: $(. /etc/os-release && echo "$PRETTY_NAME")"
        echo "Build-Architecture: $(dpkg --print-architecture)"
        echo "Build-Environment: umask 022, LC_ALL=C.UTF-8, SOURCE_DATE_EPOCH from packaging/changelog;" \
            "nothing else of the caller's environment but what tools/runner/clean_env.sh keeps"
        echo "Tools:"
        for command in cmake cpack tar gzip dpkg-deb rpmbuild emcc node; do
            tool "$(command -v "$command")"
        done
        cat "${@/%//record-tools.txt}"
        # What emcc compiles, links and optimises with: Debian's clang, lld,
        # LLVM and binaryen, as its package depends on them.
        echo "WebAssembly-Toolchain:"
        dpkg-query --show --showformat='${Depends}' emscripten | tr ',' '\n' | sed 's/^ *\([^ :]*\).*/\1/' |
            grep -E '^(clang|lld|llvm|binaryen)' | while read -r package; do with_origin "$package"; done
        # The libraries that cpack writes the archives and packages with
        # (libarchive, zlib ...), and those of rpmbuild; not a library that
        # the caller preloads into every program (faketime's).
        echo "Packaging-Libraries:"
        env -u LD_PRELOAD ldd "$(command -v cpack)" "$(command -v rpmbuild)" |
            awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u | while read -r library; do package_of "$library"; done |
            sort -u | while read -r package; do with_origin "$package"; done
        echo "Runtime-Packages:"
        cat "${@/%//record-runtime.txt}"
        # Each kernel that the programs hold: proven for every candidate below
        # 2^32 (packaging/proof_ledger.txt), or what is proven of it.
        echo "Proven:"
        cat "${@/%//record-proven.txt}"
    } >"$file"
    ;;
*)
    echo "usage: $0 toolchain BUILD | record FILE VERSION COMMIT BUILD..." >&2
    exit 2
    ;;
esac
