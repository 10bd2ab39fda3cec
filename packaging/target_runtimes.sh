#!/usr/bin/env bash
# Fetches Debian's runtimes that a Linux target's program is linked against
# (libc6, libgcc-s1, libstdc++6 of that architecture) into FOLDER, without
# installing them and without adding the architecture to dpkg: apt reads the
# archive's lists for that architecture alone, into FOLDER's own state. Each
# package is unpacked into FOLDER/<package>, with its control files (the
# symbols and shlibs that give the floors of a .deb's dependencies) in
# FOLDER/<package>/DEBIAN, as dpkg-shlibdeps -S reads a package's tree; and
# FOLDER/versions lists each as "<package>:<architecture> <version>".
# Usage: packaging/target_runtimes.sh DEBIAN_ARCHITECTURE FOLDER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: packaging/target_runtimes.sh DEBIAN_ARCHITECTURE FOLDER" >&2 && exit 2; }
architecture=$1
mkdir -p "$2"
folder=$(realpath "$2")
packages=(libc6 libgcc-s1 libstdc++6)

state=$folder/apt
mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
apt_options=(-o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "Dir::State::status=/dev/null"
    -o "APT::Architecture=$architecture" -o "APT::Architectures::=$architecture" -o Debug::NoLocking=true
    -o APT::Sandbox::User=root -qq)
apt-get "${apt_options[@]}" update
cd "$folder"
rm -f ./*.deb versions
apt-get "${apt_options[@]}" download "${packages[@]/%/:$architecture}"
for package in "${packages[@]}"; do
    rm -rf "${folder:?}/$package"
    dpkg-deb --extract "${package}_"*.deb "$package"
    dpkg-deb --control "${package}_"*.deb "$package/DEBIAN"
    echo "$package:$architecture $(dpkg-deb --field "${package}_"*.deb Version)" >>versions
done
