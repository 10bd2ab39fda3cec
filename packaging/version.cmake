# The version that a build's files carry, which says whether they are a
# release's.
# - A release: CHANGELOG.md's newest heading is "## VERSION (YYYY-MM-DD)",
#   packaging/changelog's newest entry is "primepi (VERSION) unstable" of the
#   same day, and VERSION is the project's. In a clone, the commit that dated
#   the heading must be the one built: any later commit opens "## Unreleased".
# - Any other commit: CHANGELOG.md's newest heading is "## Unreleased", and
#   the version is the project's, the next release's, marked as not yet
#   released and named by its commit: VERSION~dev.N.gHASH, where N counts the
#   commits since the last release's and HASH is the commit's first 12 hex
#   digits. dpkg and rpm sort it before VERSION, after any release before it
#   and after every earlier commit's; npm sorts VERSION-dev.N.gHASH, its own
#   spelling of it, the same. packaging/changelog's newest entry is
#   "primepi (VERSION~dev) UNRELEASED", and the last release is older than
#   VERSION.
#   The commit comes from git in a clone, and from the file VERSION that the
#   source tarball carries; a clone too shallow to hold the last release's
#   commit counts N as 0, and a tree with neither is plain VERSION~dev, each
#   with a warning.
# Anything else fails, saying what disagrees.
#
# primepi_version(SOURCE_DIR PROJECT_VERSION VARIABLE NPM_VARIABLE)
# In script mode, the version of the sources beside this file, printed:
#   cmake -P packaging/version.cmake

# primepi_changelog_day(TRAILER VARIABLE): the day of a Debian changelog
# entry's last line (" -- name <mail>  Fri, 05 Mar 2027 02:00:00 +0000"), as
# YYYY-MM-DD, or empty if it has none.
function(primepi_changelog_day trailer variable)
    set(day "")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(trailer MATCHES ">  [A-Za-z]+, ([0-9][0-9]?) ([A-Za-z]+) ([0-9][0-9][0-9][0-9]) ")
        set(day_of_month ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        list(FIND months "${CMAKE_MATCH_2}" month)
        if(month GREATER_EQUAL 0)
            math(EXPR month "${month} + 1")
            string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
            string(REGEX REPLACE "^([0-9])$" "0\\1" day_of_month ${day_of_month})
            set(day "${year}-${month}-${day_of_month}")
        endif()
    endif()
    set(${variable} "${day}" PARENT_SCOPE)
endfunction()

# primepi_git(SOURCE_DIR VARIABLE ARGS...): git's output in the clone at
# SOURCE_DIR, stripped, or empty where git fails.
function(primepi_git source_dir variable)
    execute_process(COMMAND git -C ${source_dir} ${ARGN} OUTPUT_VARIABLE output
        RESULT_VARIABLE result ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        set(output "")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

# primepi_dating_commit(SOURCE_DIR HEADING VARIABLE): the newest commit that
# added or removed the line HEADING of CHANGELOG.md.
function(primepi_dating_commit source_dir heading variable)
    primepi_git(${source_dir} commit log -1 --format=%H -S${heading} -- CHANGELOG.md)
    set(${variable} "${commit}" PARENT_SCOPE)
endfunction()

# primepi_commit_suffix(SOURCE_DIR BASE LAST_RELEASE_HEADING VARIABLE): what
# follows BASE (VERSION~dev) in a development build's version: .N.gHASH.
function(primepi_commit_suffix source_dir base last_heading variable)
    set(suffix "")
    find_program(PRIMEPI_GIT git)
    if(EXISTS ${source_dir}/.git AND PRIMEPI_GIT)
        primepi_git(${source_dir} head rev-parse --verify HEAD)
        if(NOT head)
            message(FATAL_ERROR "${source_dir} is a git clone with no commit: the version names a commit")
        endif()
        string(SUBSTRING ${head} 0 12 hash)
        set(range HEAD)
        if(last_heading)
            primepi_dating_commit(${source_dir} "${last_heading}" release)
            set(range ${release}..HEAD)
        endif()
        # A shallow clone's oldest commit seems to add every line: it is the
        # release's only where its parent is there too.
        primepi_git(${source_dir} shallow rev-parse --is-shallow-repository)
        if(shallow STREQUAL "true" AND release)
            primepi_git(${source_dir} parent rev-parse --verify --quiet ${release}^)
            if(NOT parent)
                set(release "")
            endif()
        endif()
        if(shallow STREQUAL "true" AND (NOT last_heading OR NOT release))
            message(WARNING "This clone is shallow: it does not hold the commit of the last release, "
                "'${last_heading}', which a development build's version counts from, so it counts 0 "
                "(git fetch --unshallow gives the true count)")
            set(count 0)
        else()
            primepi_git(${source_dir} count rev-list --count ${range})
        endif()
        set(suffix ".${count}.g${hash}")
    elseif(EXISTS ${source_dir}/VERSION)
        file(STRINGS ${source_dir}/VERSION recorded LIMIT_COUNT 1)
        string(REPLACE "." "\\." base_pattern "${base}")
        if(NOT recorded MATCHES "^${base_pattern}(\\.[0-9]+\\.g[0-9a-f]+)?$")
            message(FATAL_ERROR "${source_dir}/VERSION says '${recorded}', not a version ${base}.N.gHASH")
        endif()
        set(suffix "${CMAKE_MATCH_1}")
    else()
        message(WARNING "${source_dir} is neither a git clone nor a source tarball with its VERSION: "
            "the version names no commit (${base})")
    endif()
    set(${variable} "${suffix}" PARENT_SCOPE)
endfunction()

function(primepi_version source_dir project_version variable npm_variable)
    file(STRINGS ${source_dir}/CHANGELOG.md headings REGEX "^## ")
    file(STRINGS ${source_dir}/packaging/changelog entries REGEX "^primepi \\(")
    file(STRINGS ${source_dir}/packaging/changelog trailers REGEX "^ -- ")
    list(GET headings 0 heading)
    list(GET entries 0 entry)
    list(GET trailers 0 trailer)
    if(heading STREQUAL "## Unreleased")
        set(distribution UNRELEASED)
        set(entry_version ${project_version}~dev)
        set(last_heading "")
        foreach(older IN LISTS headings)
            if(older MATCHES "^## ([^ ]+) \\(")
                set(last_heading "${older}")
                if(NOT CMAKE_MATCH_1 VERSION_LESS project_version)
                    message(FATAL_ERROR "The project's version, ${project_version}, is not newer than the last "
                        "release, ${CMAKE_MATCH_1}: set project(VERSION) to the next release's")
                endif()
                break()
            endif()
        endforeach()
        primepi_commit_suffix(${source_dir} ${entry_version} "${last_heading}" suffix)
        set(version ${entry_version}${suffix})
        set(npm_version ${project_version}-dev${suffix})
    elseif(heading MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
        set(version ${CMAKE_MATCH_1})
        set(entry_version ${version})
        set(npm_version ${version})
        set(distribution unstable)
        set(day ${CMAKE_MATCH_2})
        if(NOT version STREQUAL project_version)
            message(FATAL_ERROR "CHANGELOG.md's newest entry is ${version}, not the project's version, ${project_version}")
        endif()
        primepi_changelog_day("${trailer}" trailer_day)
        if(NOT trailer_day STREQUAL day)
            message(FATAL_ERROR "packaging/changelog's newest entry ('${trailer}') is not of "
                "the day of CHANGELOG.md's ('${heading}')")
        endif()
        if(EXISTS ${source_dir}/.git)
            primepi_dating_commit(${source_dir} "${heading}" dating)
            primepi_git(${source_dir} head rev-parse --verify HEAD)
            if(dating AND NOT dating STREQUAL head)
                message(FATAL_ERROR "CHANGELOG.md's newest heading, '${heading}', was dated by commit ${dating}, "
                    "not by this one, ${head}: a commit after a release opens '## Unreleased' above it first")
            endif()
        endif()
    else()
        message(FATAL_ERROR "CHANGELOG.md's newest heading is '${heading}', "
            "neither '## Unreleased' nor '## VERSION (YYYY-MM-DD)'")
    endif()
    if(NOT entry MATCHES "^primepi \\(([^)]*)\\) ([^;]*);" OR NOT CMAKE_MATCH_1 STREQUAL entry_version
       OR NOT CMAKE_MATCH_2 STREQUAL distribution)
        message(FATAL_ERROR "packaging/changelog's newest entry is '${entry}', "
            "not 'primepi (${entry_version}) ${distribution}; ...'")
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

# In script mode: the version of SOURCE_DIR (default: the sources beside this
# file), printed.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT SOURCE_DIR)
        get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
    endif()
    primepi_source_version(${SOURCE_DIR} version npm_version)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${version})
endif()
