# Prints the Debian packages that the targets of packaging/targets.txt need,
# beyond CMake and a C++ compiler, one a line: what CI installs for them.
# Usage: cmake -P tools/runner/packages.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/targets.cmake)
primepi_read_targets()
set(packages)
foreach(name IN LISTS PRIMEPI_TARGET_NAMES)
    string(REPLACE "," ";" row_packages "${PRIMEPI_${name}_packages}")
    list(APPEND packages ${row_packages})
endforeach()
list(REMOVE_ITEM packages -)
list(REMOVE_DUPLICATES packages)
list(SORT packages)
list(JOIN packages "\n" packages)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${packages}")
