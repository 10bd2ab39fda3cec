# Fails unless the version follows the commits as packaging/version.cmake
# says, in a scratch repository: the release's commit is the release; a later
# commit that keeps the dated heading fails; commits after "## Unreleased" is
# opened are VERSION~dev.N.gHASH, N counting the commits since the release's;
# a shallow clone counts 0; a copy with no git takes the source tarball's
# VERSION, and refuses one of another version.
# Usage: cmake -DSOURCE_DIR=... -DGIT=... -DWORK_DIR=... -P check_version_from_git.cmake
set(repository ${WORK_DIR}/version_from_git)
file(REMOVE_RECURSE ${repository} ${repository}-shallow ${repository}-copy)
file(MAKE_DIRECTORY ${repository}/packaging)
file(COPY ${SOURCE_DIR}/packaging/version.cmake DESTINATION ${repository}/packaging)
set(failures "")

function(git)
    execute_process(COMMAND ${GIT} -C ${repository} -c user.name=A -c user.email=a@b.example ${ARGN}
        OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()
# sources(VERSION HEADING ENTRY TRAILER_DAY): the files that the version is read from.
function(sources version heading entry)
    file(WRITE ${repository}/CMakeLists.txt "project(primepi\n    VERSION ${version}\n    LANGUAGES CXX)\n")
    file(WRITE ${repository}/CHANGELOG.md "# Changelog\n\n${heading}\n\n- A change.\n\n## 1.0.0 (2027-01-01)\n\n- The first.\n")
    file(WRITE ${repository}/packaging/changelog "${entry}; urgency=medium\n\n  * A change.\n\n"
        " -- A <a@b.example>  Fri, 05 Mar 2027 02:00:00 +0000\n")
endfunction()
# expect(TREE PATTERN WHAT): the version of TREE matches PATTERN, or with
# PATTERN "refused", the version fails.
function(expect tree pattern what)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/packaging/version.cmake
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(pattern STREQUAL "refused")
        if(result EQUAL 0)
            string(APPEND failures "\n  ${what}: expected a refusal, got ${output}")
        endif()
    elseif(NOT result EQUAL 0 OR NOT output MATCHES "^${pattern}$")
        string(APPEND failures "\n  ${what}: expected ${pattern}, got status ${result}: ${output}${error}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
function(head_hash variable)
    execute_process(COMMAND ${GIT} -C ${repository} rev-parse HEAD OUTPUT_VARIABLE hash
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(SUBSTRING ${hash} 0 12 hash)
    set(${variable} ${hash} PARENT_SCOPE)
endfunction()

git(init --quiet)
sources(2.0.0 "## 2.0.0 (2027-03-05)" "primepi (2.0.0) unstable")
git(add --all)
git(commit --quiet -m "Version 2.0.0")
expect(${repository} "2\\.0\\.0" "the release's commit")

file(WRITE ${repository}/README "A change after the release.\n")
git(add --all)
git(commit --quiet -m "A change that keeps the dated heading")
expect(${repository} refused "a commit after the release with its dated heading")

sources(2.0.1 "## Unreleased" "primepi (2.0.1~dev) UNRELEASED")
git(commit --quiet --all -m "Unreleased opened")
head_hash(hash)
expect(${repository} "2\\.0\\.1~dev\\.2\\.g${hash}" "the second commit after the release")
file(APPEND ${repository}/README "Another.\n")
git(commit --quiet --all -m "Another")
head_hash(hash)
expect(${repository} "2\\.0\\.1~dev\\.3\\.g${hash}" "the third commit after the release")

execute_process(COMMAND ${GIT} clone --quiet --depth 1 file://${repository} ${repository}-shallow
    OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
expect(${repository}-shallow "2\\.0\\.1~dev\\.0\\.g${hash}" "a clone of depth 1")

file(COPY ${repository}/ DESTINATION ${repository}-copy PATTERN .git EXCLUDE)
file(WRITE ${repository}-copy/VERSION "2.0.1~dev.3.g${hash}\n")
expect(${repository}-copy "2\\.0\\.1~dev\\.3\\.g${hash}" "a source tarball's VERSION")
file(WRITE ${repository}-copy/VERSION "2.0.2~dev.3.g${hash}\n")
expect(${repository}-copy refused "a source tarball's VERSION of another version")

if(failures)
    message(FATAL_ERROR "versions judged wrong:${failures}")
endif()
message(STATUS "every version judged right")
