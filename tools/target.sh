#!/usr/bin/env bash
# Takes targets of packaging/targets.txt through configure, build, tests and
# packages: the one way that anyone, CI and the release build a target. Each
# builds in build-NAME, or DIR/NAME with --builds DIR. Several go two at a
# time, a phase at a time: all built, then all tested, then all packed; each
# step's output goes to a log beside the build folder, FOLDER-STEP.log, and
# is printed when the step ends. The tests of every target read one oracle,
# which the amd64 build makes where it is among them.
# Usage: tools/target.sh [--no-tests | --proof] [--builds DIR] [--out DIR] NAME...|all [-- CMAKE_OPTION...]
#   --no-tests  no tests: the release's builds
#   --proof     also what CI proves of each target on every run (label proof)
#   --out DIR   copy into DIR the files that the release makes of each
#               target, which must be all that its build's packages/ holds
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/targets.sh

usage="usage: tools/target.sh [--no-tests | --proof] [--builds DIR] [--out DIR] NAME...|all [-- CMAKE_OPTION...]"
tests=quick builds= out= oracle= wasm_build= names=() options=()
while [ $# -gt 0 ]; do
    case $1 in
    --no-tests) tests=none ;;
    --proof) tests=proof ;;
    --builds | --out) [ $# -ge 2 ] || { echo "$usage" >&2 && exit 2; }
        declare "${1#--}=$(realpath -m "$2")"
        shift ;;
    --) shift && options=("$@") && break ;;
    -*) echo "$usage" >&2 && exit 2 ;;
    all) mapfile -t -O "${#names[@]}" names < <(target_names) ;;
    *) target "$1" name >/dev/null && names+=("$1") ;;
    esac
    shift
done
[ ${#names[@]} -gt 0 ] || { echo "$usage" >&2 && exit 2; }
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
folder() { echo "${builds:-$PWD/build-$1}${builds:+/$1}"; }

# run_step STEP NAME: one step of one target.
run_step() {
    local step=$1 name=$2 folder toolchain version made
    folder=$(folder "$name") toolchain=$(target "$name" toolchain)
    case $step in
    build)
        local configure=(-S . -B "$folder" -DPRIMEPI_WERROR=ON)
        case $toolchain in
        -) ;;
        linux-cross) configure+=(--toolchain cmake/linux-cross.cmake "-DPRIMEPI_CROSS_TARGET=$(target "$name" triplet)") ;;
        *) configure+=(--toolchain "cmake/$toolchain.cmake") ;;
        esac
        [ "$(target "$name" static)" = - ] || configure+=(-DPRIMEPI_STATIC=ON)
        [ "$tests" != none ] || configure+=(-DPRIMEPI_BUILD_TESTS=OFF)
        [ -z "$oracle" ] || [ "$name" = amd64 ] || configure+=("-DPRIMEPI_PRIME_ORACLE=$oracle")
        [ -z "$wasm_build" ] || [ "$name" != amd64 ] || configure+=("-DPRIMEPI_WASM_BUILD=$wasm_build")
        cmake "${configure[@]}" "${options[@]}"
        cmake --build "$folder" -j "$jobs" ;;
    test)
        ctest --test-dir "$folder" -j "$jobs" -LE exhaustive --no-tests=error --output-on-failure
        [ "$tests" != proof ] || ctest --test-dir "$folder" -j "$jobs" -L proof --no-tests=error --output-on-failure ;;
    pack)
        rm -rf "$folder/packages"
        (cd "$folder" && cpack -B "$folder/packages")
        [[ $(target "$name" release) != *npm* ]] || cmake --build "$folder" --target npm_package
        version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$folder/CPackConfig.cmake")
        made=$(find "$folder/packages" -maxdepth 1 -type f -printf '%f\n' | sort)
        [ "$made" = "$(target_files "$name" "$version" | sort)" ] ||
            { echo "$name: made '$made', not what packaging/targets.txt says" && return 1; }
        [ -z "$out" ] || (cd "$folder/packages" && cp $made "$out/") ;;
    esac
}

[ -z "$out" ] || mkdir -p "$out"
# The tests read the amd64 build's oracle, which it makes before they run,
# unless the environment gives one (PRIMEPI_PRIME_ORACLE).
if [ "$tests" != none ] && [ -z "${PRIMEPI_PRIME_ORACLE:-}" ] && [[ " ${names[*]} " == *" amd64 "* ]]; then
    oracle=$(folder amd64)/tests/prime_oracle.bin
fi
# The amd64 build, with the wasm one, also tests the latter's programs: its
# console tests against node primepi.js, and the page in three browsers
# against its own program (tests/CMakeLists.txt).
if [ "$tests" != none ] && [[ " ${names[*]} " == *" amd64 "* && " ${names[*]} " == *" wasm "* ]]; then
    wasm_build=$(folder wasm)
fi
steps=(build test pack)
[ "$tests" != none ] || steps=(build pack)

# One target: its steps in turn, as they go.
if [ ${#names[@]} -eq 1 ]; then
    for step in "${steps[@]}"; do
        run_step "$step" "${names[0]}"
    done
    exit
fi

# The steps that run, each a process group of its own (set -m), so that it
# ends whole: by their process IDs, their targets.
set -m
declare -A running=() started=()
trap 'for pid in "${!running[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# finish_one: waits for a step to end, and prints its log; fails if it did.
finish_one() {
    local pid status=0 name
    wait -n -p pid "${!running[@]}" || status=$?
    name=${running[$pid]}
    unset "running[$pid]"
    echo "== $name: $step, $((SECONDS - ${started[$name]})) s$([ "$status" = 0 ] || echo ", FAILED with status $status")"
    cat "$(folder "$name")-$step.log"
    return "$status"
}

# The targets whose every candidate is proven take longest: they go first.
mapfile -t names < <(for name in "${names[@]}"; do
    [ "$(target "$name" proof)" = all ] && echo "0 $name" || echo "1 $name"
done | sort -s -k1,1 | cut -d' ' -f2)
for step in "${steps[@]}"; do
    for name in "${names[@]}"; do
        [ "${#running[@]}" -lt 2 ] || finish_one
        mkdir -p "$(folder "$name")"
        started[$name]=$SECONDS
        run_step "$step" "$name" </dev/null >"$(folder "$name")-$step.log" 2>&1 &
        running[$!]=$name
    done
    while [ "${#running[@]}" -gt 0 ]; do
        finish_one
    done
done
