# The Node.js program as an npm package, primepi-<version>.tgz in the build
# folder's packages/, beside cpack's, whose `primepi` command is primepi.js and whose manual page is
# primepi(1):
#   cmake --build build-wasm --target npm_package
# npm packs every file with the same time and mode, so the same sources give
# the same bytes.
find_program(NPM npm)
if(NOT NPM)
    message(NOTICE "npm not found: building without the npm package (on Debian or Ubuntu: apt-get install npm)")
    return()
endif()
set(npm_folder ${PROJECT_BINARY_DIR}/npm-package)
set(npm_tarball ${PROJECT_BINARY_DIR}/packages/primepi-${PROJECT_VERSION}.tgz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/package.json.in ${npm_folder}/package.json @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-npm.md.in ${npm_folder}/README.md @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${npm_folder}/LICENSE COPYONLY)
configure_file(${CMAKE_CURRENT_BINARY_DIR}/primepi.1 ${npm_folder}/primepi.1 COPYONLY)
add_custom_command(OUTPUT ${npm_tarball}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:primepi> $<TARGET_FILE_DIR:primepi>/primepi.wasm ${npm_folder}
    COMMAND ${NPM} pack --silent --pack-destination ${PROJECT_BINARY_DIR}/packages
    WORKING_DIRECTORY ${npm_folder}
    DEPENDS primepi ${npm_folder}/package.json ${npm_folder}/README.md ${npm_folder}/LICENSE ${npm_folder}/primepi.1
    COMMENT "Packing primepi-${PROJECT_VERSION}.tgz for npm"
    VERBATIM)
add_custom_target(npm_package DEPENDS ${npm_tarball})
