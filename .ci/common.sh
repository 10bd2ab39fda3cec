# Sourced by each stage of CI: strict mode, the project's root as the working
# folder, the number of jobs, and what the stages share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=2

# install_missing PACKAGE...: installs Debian's packages, after one update of
# the package lists; nothing when none is named.
install_missing() {
    if [ $# -gt 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y "$@"
    fi
}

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

# How the stages run a 64-bit ARM program: as cmake/aarch64-linux-gnu.cmake
# says, which also says why.
arm64_emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)

# The native build's prerequisites, which every stage needs: CMake, make, g++
# and GoogleTest, its headers and its sources (for the cross builds).
native_prerequisites() {
    command -v cmake >/dev/null || echo cmake
    command -v make >/dev/null || echo make
    command -v g++ >/dev/null || echo g++
    [ -f /usr/include/gtest/gtest.h ] || echo libgtest-dev
    [ -f /usr/src/googletest/CMakeLists.txt ] || echo googletest
}
