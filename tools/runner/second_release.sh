#!/usr/bin/env bash
# The release again, from its source tarball TARBALL unpacked in a deeper
# folder of WORK, into WORK/second, with everything else varied: umask 077,
# another time zone, locale, HOME and number of jobs, 400 days later, a build
# type, compilers, flags and a toolchain file in the environment, and signed
# with a throwaway key, made in WORK/gnupg.
# Usage: second_release.sh TARBALL WORK
set -euo pipefail
tarball=$1 work=$2
name=${tarball##*/}
rm -rf "$work"
mkdir -p "$work/a/much/deeper/build/path" "$work/home"
mkdir -m 700 "$work/gnupg"
export GNUPGHOME=$work/gnupg
gpg --batch --passphrase '' --quick-gen-key 'primepi CI <ci@primepi.invalid>' ed25519 sign never
key=$(gpg --batch --list-secret-keys --with-colons | awk -F: '/^fpr/ { print $10; exit }')
tar -xzf "$tarball" -C "$work/a/much/deeper/build/path"
printf '%s\n' 'message(FATAL_ERROR "a toolchain file of the caller reached a build")' >"$work/toolchain.cmake"
umask 077
TZ=Asia/Tokyo LC_ALL=C LANG=C HOME=$work/home CMAKE_BUILD_PARALLEL_LEVEL=3 CMAKE_BUILD_TYPE=Debug CXX=clang++ \
    CXXFLAGS=-O0 LDFLAGS=-s CMAKE_TOOLCHAIN_FILE=$work/toolchain.cmake CMAKE_EXPORT_COMPILE_COMMANDS=ON \
    faketime -f '+400d' "$work/a/much/deeper/build/path/${name%.tar.gz}/tools/release.sh" --sign "$key" "$work/second"
