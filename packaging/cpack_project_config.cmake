# Read by cpack when it starts (CPACK_PROJECT_CONFIG_FILE): unless
# SOURCE_DATE_EPOCH is set already, the packages' files get the time of the
# changelog's newest entry, read when the project was configured
# (packaging/source_date.cmake), so that packages built from the same sources
# are byte-identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PRIMEPI_SOURCE_DATE}")
endif()
# A zip records its files' times as local times: those of UTC, for everyone.
set(ENV{TZ} UTC)
# A cross build's Debian package: dpkg-shlibdeps reads the dependencies from
# the target's own runtimes, fetched but not installed.
if(CPACK_PRIMEPI_SHLIBDEPS)
    set(SHLIBDEPS_EXECUTABLE ${CPACK_PRIMEPI_SHLIBDEPS})
endif()
