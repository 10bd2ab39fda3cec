# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): unless
# SOURCE_DATE_EPOCH is set already, the packages' files get the time of the
# changelog's newest entry, read when the project was configured
# (packaging/source_date.cmake), so that packages built from the same sources
# are byte-identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PRIMEPI_SOURCE_DATE}")
endif()
# The packages that the release makes hold its static program and say what
# it holds; those of a build that links the system's libraries would not
# (packaging/targets.txt, CMakeLists.txt). cpack -G names a generator of its
# own: refused too.
if(NOT CPACK_PRIMEPI_PACKAGES)
    message(FATAL_ERROR "This build makes no packages: they hold the static program, which "
        "tools/target.sh NAME builds and packs (doc/install.md)")
endif()
# A zip records its files' times as local times: those of UTC, for everyone.
set(ENV{TZ} UTC)
# On Linux, the archive holds its folder, the component archive; the Debian
# and RPM packages, the program as a system installs it, the component
# system, the Debian package its copyright file and lintian overrides, the
# component debian, and the RPM package its licence files, the component rpm.
if(CPACK_ARCHIVE_COMPONENT_INSTALL)
    if(CPACK_GENERATOR STREQUAL "TGZ")
        set(CPACK_COMPONENTS_ALL archive)
        set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
    elseif(CPACK_GENERATOR STREQUAL "DEB")
        set(CPACK_COMPONENTS_ALL system debian)
    else()
        set(CPACK_COMPONENTS_ALL system rpm)
    endif()
endif()
