#!/usr/bin/env bash
# The README's two set-up commands, as a new user types them, in build/ of
# the source: the tests, and the program given 1000; then the program under
# valgrind, which must find no error and no leak.
set -euo pipefail
# readme_command WORDS: the README's indented command line that starts with WORDS.
readme_command() {
    grep -m 1 -xE "    $1.*" README.md | sed 's/^    //' || { echo "README.md has no command '$1...'" && exit 1; }
}
tests=$(readme_command 'cmake -S \. -B build && cmake --build build -j2 && ctest ')
run=$(readme_command 'cmake -S \. -B build && cmake --build build --target primepi && \./build/primepi$')
bash -c "$tests"
echo 1000 | bash -c "$run" | tee build/readme-run.txt
grep -q '^--> primepi( 1000 ) = 168, ' build/readme-run.txt
echo 1000 | valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all ./build/primepi
echo
