#!/usr/bin/env bash
# The C++ sources that git tracks are formatted as .clang-format says.
set -euo pipefail
mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources" && exit 1; }
clang-format --dry-run -Werror "${sources[@]}"
echo "${#sources[@]} sources formatted"
