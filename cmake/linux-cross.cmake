# Cross-builds for Linux on another processor with Debian's cross compiler for
# PRIMEPI_CROSS_TARGET, the GNU triplet of a linux-cross row of
# packaging/targets.txt, and runs what it builds (the tests, GoogleTest's test
# discovery) as that table says: under qemu's user-mode emulator, or natively
# through the toolchain's loader.
# Needs: apt-get install g++-<triplet> qemu-user
# Usage: cmake -S . -B build-NAME --toolchain cmake/linux-cross.cmake -DPRIMEPI_CROSS_TARGET=TRIPLET
#   (tools/target.sh NAME does that, and the rest)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
primepi_target(triplet "${PRIMEPI_CROSS_TARGET}" cross)
if(NOT cross_toolchain STREQUAL "linux-cross")
    primepi_target_rows(rows)
    list(FILTER rows INCLUDE REGEX "^[^ ]+ +linux-cross ")
    list(TRANSFORM rows REPLACE "^[^ ]+ +[^ ]+ +([^ ]+).*" "\\1")
    list(JOIN rows ", " rows)
    message(FATAL_ERROR "PRIMEPI_CROSS_TARGET is '${PRIMEPI_CROSS_TARGET}', not one of: ${rows}")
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

# The program runs on the cross toolchain's own C and C++ runtimes, whatever
# else is installed. Under qemu, -L gives them to the emulated program, and -E
# keeps it to them even where Debian's own runtimes for the target are
# installed too (libc6:arm64, say, in /lib/<its triplet>), which the
# emulated loader would otherwise find first: a loader of one build with a C
# library of another hangs the programs that fork, such as the end-to-end
# tests. A program that this processor runs natively runs through the
# toolchain's loader, which needs no libraries of its kind installed on the
# host. (tools/targets.sh runs them alike.)
set(runtimes /usr/${PRIMEPI_CROSS_TARGET}/lib)
# A processor model named after the emulator (qemu-arm:arm1176) is the oldest
# that the target serves: the tests run on it.
if(cross_runs MATCHES "^(qemu-[^:]+)(:(.+))?$")
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${CMAKE_MATCH_3})
    endif()
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${PRIMEPI_CROSS_TARGET} -E LD_LIBRARY_PATH=${runtimes})
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${runtimes}/${cross_runs} --library-path ${runtimes})
endif()
