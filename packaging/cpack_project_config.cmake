# Read by cpack when it starts (CPACK_PROJECT_CONFIG_FILE): unless
# SOURCE_DATE_EPOCH is set already, the packages' files get the time of the
# last commit, found when the project was configured, so that packages built
# from the same sources are byte-identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT CPACK_PRIMEPI_SOURCE_DATE STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_PRIMEPI_SOURCE_DATE}")
endif()
