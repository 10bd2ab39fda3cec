# Cross-builds for Linux on another processor with Debian's cross compiler for
# PRIMEPI_CROSS_TARGET, the GNU triplet of a linux-cross row of
# packaging/targets.txt, and runs what it builds (the tests, GoogleTest's test
# discovery) as that table says: under qemu's user-mode emulator, or natively
# through the toolchain's loader.
# Needs: apt-get install g++-<triplet> qemu-user
# Usage: cmake -S . -B build-NAME --toolchain cmake/linux-cross.cmake -DPRIMEPI_CROSS_TARGET=TRIPLET
#   (tools/target.sh NAME does that, and the rest)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
primepi_read_targets()
primepi_target(triplet "${PRIMEPI_CROSS_TARGET}" cross)
if(NOT cross_toolchain STREQUAL "linux-cross")
    set(triplets)
    foreach(name IN LISTS PRIMEPI_TARGET_NAMES)
        if(PRIMEPI_${name}_toolchain STREQUAL "linux-cross")
            list(APPEND triplets ${PRIMEPI_${name}_triplet})
        endif()
    endforeach()
    list(JOIN triplets ", " triplets)
    message(FATAL_ERROR "PRIMEPI_CROSS_TARGET is '${PRIMEPI_CROSS_TARGET}', not one of: ${triplets}")
endif()
# The checks that CMake compiles in projects of their own read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRIMEPI_CROSS_TARGET)

set(CMAKE_SYSTEM_NAME Linux)
# The build asks the compiler, not this, what it makes code for; a
# processor given on the command line is kept, as the kernel of a native
# build would report it.
if(NOT CMAKE_SYSTEM_PROCESSOR)
    string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${PRIMEPI_CROSS_TARGET})
endif()
set(CMAKE_CXX_COMPILER ${PRIMEPI_CROSS_TARGET}-g++)

# Libraries, headers and packages for the target only, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${PRIMEPI_CROSS_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The tests run as the release's programs run here (cmake/targets.cmake says
# how); a processor model named after the emulator (qemu-arm:arm1176) is the
# oldest that the target serves: the tests run on it.
primepi_run_command(${cross_name} CMAKE_CROSSCOMPILING_EMULATOR)
