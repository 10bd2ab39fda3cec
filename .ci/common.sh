# Sourced by each stage of CI: strict mode, the project's root as the working
# folder, the number of jobs, and what the stages share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=2

# install_missing PACKAGE...: installs Debian's packages, after one update of
# the package lists; nothing when none is named. With CI_LIST_MISSING set, it
# names them instead, one a line, and the stage ends there: .ci/run installs
# the later stages' packages while the first one runs.
install_missing() {
    if [ -n "${CI_LIST_MISSING:-}" ]; then
        [ $# -eq 0 ] || printf '%s\n' "$@"
        exit 0
    fi
    if [ $# -gt 0 ]; then
        # apt fails at once when another install holds its lock: wait for it.
        (
            flock 9
            apt-get update
            DEBIAN_FRONTEND=noninteractive apt-get install -y "$@"
        ) 9>/var/lock/primepi-ci-install
    fi
}

# in_background NAME COMMAND...: runs COMMAND in the background, in a process
# group of its own and with its output in build-ci/NAME.log, while the stage
# goes on: for work that keeps the processors busy for minutes, beside steps
# that leave one idle. finish_background NAME waits for it, prints its log,
# and fails if it failed. A stage that fails first ends every such run.
declare -A background_runs=()
in_background() {
    local name=$1
    shift
    mkdir -p build-ci
    setsid --wait "$@" >"build-ci/$name.log" 2>&1 &
    background_runs[$name]=$!
    echo "$name: started in the background"
}
finish_background() {
    local name=$1 status=0
    wait "${background_runs[$name]}" || status=$?
    unset "background_runs[$name]"
    echo "-- $name, run in the background:"
    cat "build-ci/$name.log"
    [ "$status" -eq 0 ] || { echo "$name failed, with status $status" && return 1; }
}
trap 'for pid in "${background_runs[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT

# expect_count N COUNT COMMAND...: gives N to the program that COMMAND runs,
# and fails unless the report, its last line (less Windows' CR), counts COUNT
# primes up to N.
expect_count() {
    local n=$1 count=$2 report
    shift 2
    report=$(echo "$n" | "$@" | tail -n 1 | tr -d '\r')
    case "$report" in
    "--> primepi( $n ) = $count,  Time : "*" msec") echo "$*: $report" ;;
    *) echo "$*, for $n: $report" && return 1 ;;
    esac
}

# The Linux targets, and how to run their programs here (run_on).
source tools/linux_targets.sh

# cross_presets: the preset of each Linux target but this machine's.
cross_presets() {
    linux_target_presets | grep -vx native
}

# package_prerequisites: the tools that make the Debian and RPM packages. (A
# cross build's Debian package reads its dependencies from its target's
# runtimes, which it fetches itself: packaging/target_runtimes.sh.)
package_prerequisites() {
    command -v dpkg-shlibdeps >/dev/null || echo dpkg-dev
    command -v rpmbuild >/dev/null || echo rpm
}

# expect_packages FOLDER PRESET: fails unless cpack made in FOLDER the Debian
# and RPM packages that packaging/linux-targets.txt gives that target, named
# for its architecture as the table names it, and no others.
expect_packages() {
    local folder=$1 preset=$2 version package made expected=()
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$folder/CPackConfig.cmake")
    for package in deb rpm; do
        ! linux_target_makes "$preset" "$package" || expected+=("$(linux_target_file "$preset" "$package" "$version")")
    done
    made=$(cd "$folder" && find . -maxdepth 1 \( -name '*.deb' -o -name '*.rpm' \) -printf '%f\n' | sort)
    [ "$made" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
        { echo "$folder: cpack made '$made', not ${expected[*]:-nothing}" && return 1; }
    made=${made//$'\n'/, }
    echo "$folder: ${made:-no package}, as packaging/linux-targets.txt says"
}

# The native build's prerequisites, which every stage needs: CMake, make, g++
# and GoogleTest, its headers and its sources (for the cross builds).
native_prerequisites() {
    command -v cmake >/dev/null || echo cmake
    command -v make >/dev/null || echo make
    command -v g++ >/dev/null || echo g++
    [ -f /usr/include/gtest/gtest.h ] || echo libgtest-dev
    [ -f /usr/src/googletest/CMakeLists.txt ] || echo googletest
}
