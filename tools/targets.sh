# What packaging/targets.txt says of each target, for the shell: sourced by
# tools/target.sh, tools/release.sh and CI.

targets_file=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../packaging/targets.txt")
target_columns=(name toolchain triplet compiler runs packages debian rpm archive release static proof processor)

# target_names: every target, one a line, in the table's order.
target_names() {
    awk '/^[^# ]/ { print $1 }' "$targets_file"
}

# target NAME COLUMN: what the table says of that target in that column (the
# last, processor, is the rest of the row); fails for a target or column that
# it has not.
target() {
    local i
    for i in "${!target_columns[@]}"; do
        if [ "${target_columns[$i]}" = "$2" ]; then
            awk -v name="$1" -v column=$((i + 1)) \
                -v last=${#target_columns[@]} '/^[^# ]/ && $1 == name {
                    for (i = 1; i < column; i++) sub(/^[^ ]+ +/, "")
                    if (column < last) sub(/ .*/, "")
                    print; found = 1
                } END { exit !found }' "$targets_file" ||
                { echo "no target $1 in $targets_file" >&2 && return 1; }
            return
        fi
    done
    echo "no column $2 in $targets_file" >&2
    return 1
}

# target_files NAME VERSION: the files that the release makes of that
# target, one a line, as cpack and npm name them.
target_files() {
    local kind
    for kind in $(target "$1" release | tr , ' '); do
        case $kind in
        tar.gz | zip) echo "primepi-$2-$(target "$1" archive).$kind" ;;
        deb) echo "primepi_$2_$(target "$1" debian).deb" ;;
        rpm) echo "primepi-$2-1.$(target "$1" rpm).rpm" ;;
        npm) echo "primepi-${2/\~/-}.tgz" ;; # npm spells 1.5.1~dev 1.5.1-dev
        esac
    done
}

# run_on NAME COMMAND...: runs a program of that target as its builds' tests
# run it (cmake/linux-cross.cmake says why so): natively, through its cross
# toolchain's loader, or under qemu, wine or node.
run_on() {
    local triplet runs
    triplet=$(target "$1" triplet) runs=$(target "$1" runs)
    shift
    case $runs in
    -) "$@" ;;
    qemu-*) $(qemu_of "$runs") -L "/usr/$triplet" -E "LD_LIBRARY_PATH=/usr/$triplet/lib" "$@" ;;
    ld-linux*) "/usr/$triplet/lib/$runs" --library-path "/usr/$triplet/lib" "$@" ;;
    *) WINEDEBUG=-all "$runs" "$@" ;;
    esac
}

# qemu_of RUNS: the emulator of a runs column of qemu, with its processor
# model where the column names one: qemu-arm:arm1176 is qemu-arm -cpu arm1176.
qemu_of() {
    if [[ $1 == *:* ]]; then
        echo "${1%%:*} -cpu ${1#*:}"
    else
        echo "$1"
    fi
}
