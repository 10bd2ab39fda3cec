# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS): each
# Debian package gets Built-Using, the source packages whose code its static
# program holds (CPACK_PRIMEPI_BUILT_USING, packaging/bundled.cmake), which
# CPack does not write. dpkg-deb unpacks it and builds it again as root's,
# its files dated as cpack dated them and the package by SOURCE_DATE_EPOCH,
# so that the same sources still give the same bytes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$" OR NOT CPACK_PRIMEPI_BUILT_USING)
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${tree}/DEBIAN/control control)
    string(REPLACE "\nDescription: " "\nBuilt-Using: ${CPACK_PRIMEPI_BUILT_USING}\nDescription: " control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z9 --build ${tree} ${package}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
