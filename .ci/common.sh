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

# The Linux targets other than this machine's: the preset, Debian's
# architecture, the GNU triplet, and qemu's emulator (none for 32-bit x86,
# which runs natively), as cmake/linux-cross.cmake has them.
cross_targets=(
    "arm64 arm64 aarch64-linux-gnu qemu-aarch64"
    "armhf armhf arm-linux-gnueabihf qemu-arm"
    "i386 i386 i686-linux-gnu -"
    "riscv64 riscv64 riscv64-linux-gnu qemu-riscv64"
    "ppc64el ppc64el powerpc64le-linux-gnu qemu-ppc64le"
    "s390x s390x s390x-linux-gnu qemu-s390x"
)

# run_on TRIPLET EMULATOR COMMAND...: runs a dynamically linked program of
# that target on the cross toolchain's runtimes, as cmake/linux-cross.cmake
# does, which says why.
run_on() {
    local triplet=$1 emulator=$2
    shift 2
    if [ "$emulator" = - ]; then
        "/usr/$triplet/lib/ld-linux.so.2" --library-path "/usr/$triplet/lib" "$@"
    else
        "$emulator" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=/usr/$triplet/lib" "$@"
    fi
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
