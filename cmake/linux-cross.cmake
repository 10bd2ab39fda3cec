# Cross-builds for Linux on another processor with Debian's cross compiler for
# PRIMEPI_CROSS_TARGET, a GNU triplet, and runs what it builds (the tests,
# GoogleTest's test discovery) under qemu's user-mode emulator; a 32-bit x86
# program runs on x86-64 natively.
#   triplet                 Debian    qemu-user        cross compiler package
#   aarch64-linux-gnu       arm64     qemu-aarch64     g++-aarch64-linux-gnu
#   arm-linux-gnueabihf     armhf     qemu-arm         g++-arm-linux-gnueabihf
#   i686-linux-gnu          i386      (none)           g++-i686-linux-gnu
#   riscv64-linux-gnu       riscv64   qemu-riscv64     g++-riscv64-linux-gnu
#   powerpc64le-linux-gnu   ppc64el   qemu-ppc64le     g++-powerpc64le-linux-gnu
#   s390x-linux-gnu         s390x     qemu-s390x       g++-s390x-linux-gnu
# Needs: apt-get install <the cross compiler package> qemu-user
# Usage: cmake -S . -B build-armhf --toolchain cmake/linux-cross.cmake -DPRIMEPI_CROSS_TARGET=arm-linux-gnueabihf
#   (or a preset of CMakePresets.json, which sets both)
set(triplets aarch64-linux-gnu arm-linux-gnueabihf i686-linux-gnu riscv64-linux-gnu powerpc64le-linux-gnu
    s390x-linux-gnu)
set(processors aarch64 armv7l i686 riscv64 ppc64le s390x)
set(emulators qemu-aarch64 qemu-arm "" qemu-riscv64 qemu-ppc64le qemu-s390x)
list(FIND triplets "${PRIMEPI_CROSS_TARGET}" index)
if(index EQUAL -1)
    message(FATAL_ERROR "PRIMEPI_CROSS_TARGET is '${PRIMEPI_CROSS_TARGET}', not one of: ${triplets}")
endif()
# The checks that CMake compiles in projects of their own read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRIMEPI_CROSS_TARGET)

set(CMAKE_SYSTEM_NAME Linux)
list(GET processors ${index} CMAKE_SYSTEM_PROCESSOR)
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
# installed too (libc6:arm64, say, in /lib/aarch64-linux-gnu), which the
# emulated loader would otherwise find first: a loader of one build with a C
# library of another hangs the programs that fork, such as the end-to-end
# tests. A 32-bit x86 program runs natively, through the toolchain's loader,
# which needs no 32-bit libraries installed on the host.
list(GET emulators ${index} emulator)
set(runtimes /usr/${PRIMEPI_CROSS_TARGET}/lib)
if(emulator)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L /usr/${PRIMEPI_CROSS_TARGET} -E LD_LIBRARY_PATH=${runtimes})
else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${runtimes}/ld-linux.so.2 --library-path ${runtimes})
endif()
