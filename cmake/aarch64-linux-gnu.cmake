# Cross-builds for 64-bit ARM Linux with Debian's cross compiler, and runs what
# it builds (the tests, GoogleTest's test discovery) under qemu's user-mode
# emulator. Needs: apt-get install g++-aarch64-linux-gnu qemu-user
# Usage: cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries, headers and packages for the target only, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: the cross toolchain's C and C++ runtimes, as the emulated program looks
# for them. -E: and only those, even where Debian's own ARM runtimes are
# installed too (libc6:arm64, in /lib/aarch64-linux-gnu), which the emulated
# loader would otherwise find first: a loader of one build with a C library
# of another hangs the programs that fork, such as the end-to-end tests.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
