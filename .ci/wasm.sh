#!/usr/bin/env bash
# CI stage "wasm": WebAssembly, under Node.js and in the page in two browsers.
source "$(dirname "$0")/common.sh"

mapfile -t missing < <(native_prerequisites)
command -v emcc >/dev/null || missing+=(emscripten)
command -v llvm-objdump >/dev/null || missing+=(llvm)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
command -v chromium >/dev/null || missing+=(chromium)
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
command -v unzip >/dev/null || missing+=(unzip)
install_missing "${missing[@]}"

echo "== WebAssembly: cross-built with emscripten, the whole suite under Node.js"
cmake -S . -B build-wasm --toolchain cmake/wasm32-emscripten.cmake -DPRIMEPI_WERROR=ON
cmake --build build-wasm -j"$jobs"
tools/check_vectorised.sh llvm-objdump build-wasm/primecount/libprimecount.a remove_divisible_portable 'i32x4\.mul'
expect_count 4292870130 203185752 node build-wasm/primepi.js
ctest --test-dir build-wasm -j"$jobs" --no-tests=error --output-on-failure

echo "== the native end-to-end tests against node primepi.js, and the page in Chromium and Firefox"
npm ci --prefix tests/web --no-audit --no-fund
cmake -S . -B build -DPRIMEPI_WERROR=ON -DPRIMEPI_WASM_BUILD="$PWD/build-wasm"
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" -L 'node|browser' --no-tests=error --output-on-failure

echo "== the web zip and the npm package: twice to the same bytes"
cmake -S . -B build-wasm-again --toolchain cmake/wasm32-emscripten.cmake -DPRIMEPI_WERROR=ON -DPRIMEPI_BUILD_TESTS=OFF
for folder in build-wasm build-wasm-again; do
    cmake --build "$folder" -j"$jobs" --target primepi_web npm_package
    (cd "$folder" && cpack)
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-wasm/CMakeCache.txt)
for package in "primepi-$version-web.zip" "primepi-$version.tgz"; do
    sha256sum "build-wasm/$package" "build-wasm-again/$package"
    cmp "build-wasm/$package" "build-wasm-again/$package"
done
unzip -l "build-wasm/primepi-$version-web.zip"
tar tzvf "build-wasm/primepi-$version.tgz"

echo "== the npm package installed into a scratch prefix"
scratch_prefix=$(mktemp -d)
npm install --global --prefix "$scratch_prefix" --no-audit --no-fund "./build-wasm/primepi-$version.tgz"
expect_count 4292870130 203185752 "$scratch_prefix/bin/primepi"
status=0
echo -1 | "$scratch_prefix/bin/primepi" || status=$?
[ "$status" -eq 1 ]
echo
