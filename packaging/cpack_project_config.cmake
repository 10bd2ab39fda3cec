# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): unless
# SOURCE_DATE_EPOCH is set already, the packages' files get the time of the
# changelog's newest entry, read when the project was configured
# (packaging/source_date.cmake), so that packages built from the same sources
# are byte-identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PRIMEPI_SOURCE_DATE}")
endif()
# A zip records its files' times as local times: those of UTC, for everyone.
set(ENV{TZ} UTC)
# On Linux, the archive holds its folder, the component archive; the Debian
# and RPM packages, the program as a system installs it, the component
# system, and the Debian package its lintian overrides, the component debian.
if(CPACK_ARCHIVE_COMPONENT_INSTALL)
    if(CPACK_GENERATOR STREQUAL "TGZ")
        set(CPACK_COMPONENTS_ALL archive)
        set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
    elseif(CPACK_GENERATOR STREQUAL "DEB")
        set(CPACK_COMPONENTS_ALL system debian)
    else()
        set(CPACK_COMPONENTS_ALL system)
    endif()
endif()
