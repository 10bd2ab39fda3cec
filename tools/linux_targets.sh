# What packaging/linux-targets.txt says of each Linux target, for the shell:
# sourced by tools/release.sh and CI's stages.

linux_targets_file=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../packaging/linux-targets.txt")
linux_target_columns=(preset triplet compiler debian rpm tarball packages static emulator)

# linux_target_presets: the preset of each target, one a line, this
# machine's (native) first.
linux_target_presets() {
    awk '/^[^# ]/ { print $1 }' "$linux_targets_file"
}

# linux_target PRESET COLUMN: what the table says of that target in that
# column; fails for a preset or column that it has not.
linux_target() {
    local i
    for i in "${!linux_target_columns[@]}"; do
        if [ "${linux_target_columns[$i]}" = "$2" ]; then
            awk -v preset="$1" -v column=$((i + 1)) \
                '/^[^# ]/ && $1 == preset { print $column; found = 1 } END { exit !found }' "$linux_targets_file"
            return
        fi
    done
    echo "linux_target: no column $2 in $linux_targets_file" >&2
    return 1
}

# linux_target_makes PRESET PACKAGE: whether the release makes that package
# (deb, rpm or tarball) for that target.
linux_target_makes() {
    [[ ",$(linux_target "$1" packages)," == *",$2,"* ]]
}

# linux_target_file PRESET PACKAGE VERSION: the file name of that package
# (deb, rpm or tarball) of that target, as cpack names it.
linux_target_file() {
    case "$2" in
    deb) echo "primepi_${3}_$(linux_target "$1" debian).deb" ;;
    rpm) echo "primepi-$3-1.$(linux_target "$1" rpm).rpm" ;;
    tarball) echo "primepi-$3-linux-$(linux_target "$1" tarball).tar.gz" ;;
    *) echo "linux_target_file: no package $2" >&2 && return 1 ;;
    esac
}

# run_on PRESET COMMAND...: runs a dynamically linked program of that target
# on its cross toolchain's own runtimes, as cmake/linux-cross.cmake does,
# which says why; this machine's own, as it is.
run_on() {
    local triplet emulator
    triplet=$(linux_target "$1" triplet)
    emulator=$(linux_target "$1" emulator)
    shift
    case "$emulator" in
    -) "$@" ;;
    qemu-*) "$emulator" -L "/usr/$triplet" -E "LD_LIBRARY_PATH=/usr/$triplet/lib" "$@" ;;
    *) "/usr/$triplet/lib/$emulator" --library-path "/usr/$triplet/lib" "$@" ;;
    esac
}
