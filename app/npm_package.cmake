# The Node.js program as an npm package, primepi-<npm version>.tgz in the
# build folder's packages/, beside cpack's, whose `primepi` command is
# primepi.js and whose manual page is primepi(1):
#   cmake --build build-wasm --target npm_package
# Packed by npm_pack.cmake, with GNU tar and gzip.
find_program(TAR tar REQUIRED)
set(npm_folder ${PROJECT_BINARY_DIR}/npm-package)
set(npm_tarball ${PROJECT_BINARY_DIR}/packages/primepi-${PRIMEPI_NPM_VERSION}.tgz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/package.json.in ${npm_folder}/package.json @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README-npm.md.in ${npm_folder}/README.md @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${npm_folder}/LICENSE COPYONLY)
configure_file(${PROJECT_BINARY_DIR}/NOTICE ${npm_folder}/NOTICE COPYONLY)
configure_file(${CMAKE_CURRENT_BINARY_DIR}/primepi.1 ${npm_folder}/primepi.1 COPYONLY)
add_custom_command(OUTPUT ${npm_tarball}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packages
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:primepi> -DFOLDER=${npm_folder} -DTAR=${TAR} -DGZIP=${GZIP}
        -DDATE=${CPACK_PRIMEPI_SOURCE_DATE} -DTARBALL=${npm_tarball} -P ${CMAKE_CURRENT_SOURCE_DIR}/npm_pack.cmake
    DEPENDS primepi ${CMAKE_CURRENT_SOURCE_DIR}/npm_pack.cmake
        ${npm_folder}/package.json ${npm_folder}/README.md ${npm_folder}/LICENSE ${npm_folder}/NOTICE ${npm_folder}/primepi.1
    COMMENT "Packing primepi-${PRIMEPI_NPM_VERSION}.tgz for npm"
    VERBATIM)
add_custom_target(npm_package DEPENDS ${npm_tarball})
