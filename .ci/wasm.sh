#!/usr/bin/env bash
# CI stage "wasm": WebAssembly, under Node.js and in the page in three
# engines: Chromium, Firefox and WebKit.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites)
command -v emcc >/dev/null || missing+=(emscripten)
command -v llvm-objdump >/dev/null || missing+=(llvm)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
command -v chromium >/dev/null || missing+=(chromium)
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
command -v WebKitWebDriver >/dev/null || missing+=(webkit2gtk-driver)
command -v xvfb-run >/dev/null || missing+=(xvfb)
command -v xauth >/dev/null || missing+=(xauth)
install_missing "${missing[@]}"

echo "== WebAssembly: cross-built with emscripten, the whole suite under Node.js"
# The preset's workflow to its end: the build, the quick suite and the zip;
# then the exhaustive check.
cmake --preset wasm -DPRIMEPI_WERROR=ON
cmake --workflow --preset wasm
tools/check_vectorised.sh llvm-objdump build-wasm/primecount/libprimecount.a remove_divisible_portable 'i32x4\.mul'
expect_count 4292870130 203185752 node build-wasm/primepi.js
ctest --test-dir build-wasm -j"$jobs" -L exhaustive --no-tests=error --output-on-failure

echo "== the native end-to-end tests against node primepi.js, and the page in Chromium, Firefox and WebKit"
npm ci --prefix tests/web --no-audit --no-fund
cmake -S . -B build -DPRIMEPI_WERROR=ON -DPRIMEPI_WASM_BUILD="$PWD/build-wasm"
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" -L 'node|browser' --no-tests=error --output-on-failure
