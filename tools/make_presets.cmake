# Writes cmake/linux-cross-presets.json, which CMakePresets.json includes:
# the configure, build, test, package and workflow presets of each Linux
# target of packaging/linux-targets.txt but this machine's, built with
# cmake/linux-cross.cmake. They inherit from cmake/base-presets.json, which
# the file includes, as a preset may inherit only from a file that its own
# includes. Presets cannot read the table, so they are made
# from it; CI checks that the file is current.
# Usage: cmake -P tools/make_presets.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/linux_targets.cmake)

set(configure "")
set(build "")
set(test "")
set(package "")
set(workflow "")
primepi_linux_target_rows(rows)
foreach(row IN LISTS rows)
    string(REGEX MATCHALL "[^ ]+" fields "${row}")
    list(GET fields 0 preset)
    if(preset STREQUAL "native")
        continue()
    endif()
    primepi_linux_target(preset ${preset} target)
    if(target_emulator MATCHES "^qemu-")
        set(runs "under ${target_emulator}")
    else()
        set(runs "natively")
    endif()
    string(APPEND configure ",\n    {\"name\": \"${preset}\", \"inherits\": \"linux-cross\", "
        "\"displayName\": \"Linux on ${target_debian}, cross-built, run ${runs}\", "
        "\"cacheVariables\": {\"PRIMEPI_CROSS_TARGET\": \"${target_triplet}\"}}")
    string(APPEND build ",\n    {\"name\": \"${preset}\", \"configurePreset\": \"${preset}\", \"jobs\": 2}")
    string(APPEND test ",\n    {\"name\": \"${preset}\", \"inherits\": \"quick-suite\", \"configurePreset\": \"${preset}\"}")
    set(steps "configure build test")
    # A package step only where the release makes a package of this build:
    # a target with the static tarball alone has none.
    if(target_packages MATCHES "deb|rpm")
        string(APPEND package ",\n    {\"name\": \"${preset}\", \"configurePreset\": \"${preset}\"}")
        string(APPEND steps " package")
    endif()
    string(REPLACE " " "\", \"name\": \"${preset}\"},\n        {\"type\": \"" steps "${steps}")
    string(APPEND workflow ",\n    {\n      \"name\": \"${preset}\",\n      \"steps\": [\n"
        "        {\"type\": \"${steps}\", \"name\": \"${preset}\"}\n      ]\n    }")
endforeach()
foreach(list configure build test package workflow)
    string(REGEX REPLACE "^,\n" "" ${list} "${${list}}")
endforeach()

file(WRITE ${CMAKE_CURRENT_LIST_DIR}/../cmake/linux-cross-presets.json "{
  \"version\": 6,
  \"vendor\": {\"primepi\": {\"generated\": \"by cmake -P tools/make_presets.cmake, from packaging/linux-targets.txt\"}},
  \"include\": [\"base-presets.json\"],
  \"configurePresets\": [
${configure}
  ],
  \"buildPresets\": [
${build}
  ],
  \"testPresets\": [
${test}
  ],
  \"packagePresets\": [
${package}
  ],
  \"workflowPresets\": [
${workflow}
  ]
}
")
