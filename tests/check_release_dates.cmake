# Fails unless a release's two changelogs are taken to agree exactly when
# they name the same day, as GNU date writes Debian's form of it: the first
# and last day of every month, days 1 to 9, a leap day, and the end of a
# year; each accepted as it is, and refused with the Debian changelog a day
# later.
# Usage: cmake -DSOURCE_DIR=... -DDATE=... -DWORK_DIR=... -P check_release_dates.cmake
set(days 2028-02-29 2027-12-31)
foreach(month 01 02 03 04 05 06 07 08 09 10 11 12)
    execute_process(COMMAND ${DATE} -u -d "2027-${month}-01 + 1 month - 1 day" +%F
        OUTPUT_VARIABLE last OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND days 2027-${month}-01 ${last})
endforeach()
foreach(day_of_month 2 3 4 5 6 7 8 9)
    list(APPEND days 2027-03-0${day_of_month})
endforeach()
set(tree ${WORK_DIR}/release_dates)
file(WRITE ${tree}/CMakeLists.txt "project(primepi\n    VERSION 2.0.0\n    LANGUAGES CXX)\n")
set(failures "")
set(checked 0)
foreach(day IN LISTS days)
    file(WRITE ${tree}/CHANGELOG.md "# Changelog\n\n## 2.0.0 (${day})\n\n- A change.\n")
    foreach(offset 0 1)
        execute_process(COMMAND ${DATE} -u -d "${day} + ${offset} day" "+%a, %d %b %Y 02:00:00 +0000"
            OUTPUT_VARIABLE trailer_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        file(WRITE ${tree}/packaging/changelog "primepi (2.0.0) unstable; urgency=medium\n\n  * A change.\n\n"
            " -- A <a@b.example>  ${trailer_date}\n")
        execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/packaging/version.cmake
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
        if(offset EQUAL 0 AND NOT (result EQUAL 0 AND output STREQUAL "2.0.0\n"))
            string(APPEND failures "\n  ${day} with '${trailer_date}': expected 2.0.0, got status ${result}: ${output}${error}")
        elseif(offset EQUAL 1 AND result EQUAL 0)
            string(APPEND failures "\n  ${day} with '${trailer_date}': expected a refusal, got ${output}")
        endif()
        math(EXPR checked "${checked} + 1")
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "release dates judged wrong:${failures}")
endif()
message(STATUS "${checked} pairs of changelogs judged right")
