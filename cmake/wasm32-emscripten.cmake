# Cross-builds for WebAssembly with Debian's emscripten, and runs what it
# builds (the program, the tests, GoogleTest's test discovery) under Node.js.
# Needs: apt-get install emscripten nodejs
# Usage: cmake -S . -B build-wasm --toolchain cmake/wasm32-emscripten.cmake
find_program(PRIMEPI_EMCC emcc REQUIRED)
file(REAL_PATH ${PRIMEPI_EMCC} emcc_path)
get_filename_component(emscripten_root ${emcc_path} DIRECTORY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten runs its JavaScript tools with the node on PATH, which
# may not look where Debian keeps their modules (acorn): show it, in the
# configuration's own links and in every link of the build.
if(EXISTS /usr/share/nodejs)
    set(ENV{NODE_PATH} /usr/share/nodejs)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

find_program(PRIMEPI_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PRIMEPI_NODE})

# Every program it builds is a console program for Node.js, unless its target
# says otherwise (the page's program, web/): with the machine's own files and
# standard streams, so that its output is the exact bytes written (the tests
# read and write files in the build folder; primepi opens none), its module
# compiled as it loads (Node.js's fetch cannot load a file path), and room to
# grow for the tests' sieves.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1")
