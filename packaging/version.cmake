# The version that a build's files carry, which says whether they are a
# release's.
# - A release: CHANGELOG.md's newest heading is "## VERSION (YYYY-MM-DD)",
#   packaging/changelog's newest entry is "primepi (VERSION) unstable" of the
#   same day, and VERSION is the project's.
# - Any other commit: CHANGELOG.md's newest heading is "## Unreleased", and
#   the version is the project's, the next release's, marked as not yet
#   released: VERSION~dev, which dpkg and rpm sort before VERSION and after
#   any release before it, as npm sorts VERSION-dev, its own spelling of it.
#   packaging/changelog's newest entry is "primepi (VERSION~dev) UNRELEASED",
#   and the last release is older than VERSION.
# Anything else fails, saying what disagrees.
#
# primepi_version(SOURCE_DIR PROJECT_VERSION VARIABLE NPM_VARIABLE)
# In script mode, the version of the sources beside this file, printed:
#   cmake -P packaging/version.cmake
function(primepi_version source_dir project_version variable npm_variable)
    file(STRINGS ${source_dir}/CHANGELOG.md headings REGEX "^## ")
    file(STRINGS ${source_dir}/packaging/changelog entries REGEX "^primepi \\(")
    file(STRINGS ${source_dir}/packaging/changelog trailers REGEX "^ -- ")
    list(GET headings 0 heading)
    list(GET entries 0 entry)
    list(GET trailers 0 trailer)
    if(heading STREQUAL "## Unreleased")
        set(version ${project_version}~dev)
        set(npm_version ${project_version}-dev)
        set(distribution UNRELEASED)
        list(GET headings 1 last_release)
        if(last_release MATCHES "^## ([^ ]+) " AND NOT CMAKE_MATCH_1 VERSION_LESS project_version)
            message(FATAL_ERROR "The project's version, ${project_version}, is not newer than the last release, "
                "${CMAKE_MATCH_1}: set project(VERSION) to the next release's")
        endif()
    elseif(heading MATCHES "^## ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
        set(version ${CMAKE_MATCH_1})
        set(npm_version ${CMAKE_MATCH_1})
        set(distribution unstable)
        set(date "${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_2}")
        if(NOT version STREQUAL project_version)
            message(FATAL_ERROR "CHANGELOG.md's newest entry is ${version}, not the project's version, ${project_version}")
        endif()
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        string(REGEX MATCH ">  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) " trailer_date "${trailer}")
        list(FIND months "${CMAKE_MATCH_2}" month)
        math(EXPR month "${month} + 1")
        if(NOT "${CMAKE_MATCH_1} ${month} ${CMAKE_MATCH_3}" STREQUAL "${date}")
            message(FATAL_ERROR "packaging/changelog's newest entry ('${trailer}') is not of "
                "the day of CHANGELOG.md's ('${heading}')")
        endif()
    else()
        message(FATAL_ERROR "CHANGELOG.md's newest heading is '${heading}', "
            "neither '## Unreleased' nor '## VERSION (YYYY-MM-DD)'")
    endif()
    if(NOT entry MATCHES "^primepi \\(([^)]*)\\) ([^;]*);" OR NOT CMAKE_MATCH_1 STREQUAL version
       OR NOT CMAKE_MATCH_2 STREQUAL distribution)
        message(FATAL_ERROR "packaging/changelog's newest entry is '${entry}', "
            "not 'primepi (${version}) ${distribution}; ...'")
    endif()
    set(${variable} ${version} PARENT_SCOPE)
    set(${npm_variable} ${npm_version} PARENT_SCOPE)
endfunction()

# primepi_source_version(SOURCE_DIR VARIABLE NPM_VARIABLE): the same, of the
# sources in SOURCE_DIR, whose CMakeLists.txt's project() says its version.
function(primepi_source_version source_dir variable npm_variable)
    file(STRINGS ${source_dir}/CMakeLists.txt project_version REGEX "^ +VERSION [0-9.]+$" LIMIT_COUNT 1)
    string(STRIP "${project_version}" project_version)
    string(REPLACE "VERSION " "" project_version "${project_version}")
    primepi_version(${source_dir} "${project_version}" version npm_version)
    set(${variable} ${version} PARENT_SCOPE)
    set(${npm_variable} ${npm_version} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
    primepi_source_version(${source_dir} version npm_version)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${version})
endif()
