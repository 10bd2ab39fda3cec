# One target's packages, made in BUILD/packages by cpack (and the npm
# package's target, where FILES has one), which must be exactly FILES, the
# files that packaging/targets.txt says the release makes of it; copied into
# OUT, where OUT is given.
# Usage: cmake -DCPACK=cpack -DBUILD=DIR -DFILES=NAME,... [-DOUT=DIR] -P pack.cmake
file(REMOVE_RECURSE ${BUILD}/packages)
execute_process(COMMAND ${CPACK} -B ${BUILD}/packages WORKING_DIRECTORY ${BUILD} COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "," ";" expected "${FILES}")
if(expected MATCHES "\\.tgz")
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target npm_package COMMAND_ERROR_IS_FATAL ANY)
endif()
file(GLOB made RELATIVE ${BUILD}/packages LIST_DIRECTORIES false ${BUILD}/packages/*)
list(SORT made)
list(SORT expected)
if(NOT made STREQUAL expected OR NOT made)
    message(FATAL_ERROR "${BUILD} made '${made}', not what packaging/targets.txt says: '${expected}'")
endif()
message(STATUS "Made: ${made}")
if(OUT)
    list(TRANSFORM made PREPEND ${BUILD}/packages/)
    file(COPY ${made} DESTINATION ${OUT})
endif()
