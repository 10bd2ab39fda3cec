# Fails unless primepi_source_date reads each changelog date below, and the
# newest of packaging/changelog, as GNU date reads it: leap days, the ends of
# years and months, the epoch itself, and offsets east and west of UTC.
# Usage: cmake -DSOURCE_DIR=... -DDATE=... -DWORK_DIR=... -P check_source_date.cmake
include(${SOURCE_DIR}/packaging/source_date.cmake)
file(STRINGS ${SOURCE_DIR}/packaging/changelog trailers REGEX "^ -- ")
list(GET trailers 0 newest)
string(REGEX REPLACE ".*>  " "" newest "${newest}")
set(dates
    "${newest}"
    "Thu, 01 Jan 1970 00:00:00 +0000"
    "Thu, 29 Feb 2024 23:59:59 +0000"
    "Wed, 01 Mar 2023 00:00:00 +0000"
    "Fri, 31 Dec 1999 23:59:59 +0000"
    "Mon, 01 Mar 2100 08:09:09 -0930"
    "Tue, 29 Feb 2000 00:00:00 +0545"
    "Sun, 07 Feb 2106 06:28:15 +0000")
set(failures "")
foreach(date IN LISTS dates)
    file(WRITE ${WORK_DIR}/changelog "primepi (1.0.0) unstable; urgency=medium\n\n  * A change.\n\n -- A <a@b.example>  ${date}\n")
    primepi_source_date(${WORK_DIR}/changelog got)
    execute_process(COMMAND ${DATE} -u -d "${date}" +%s OUTPUT_VARIABLE expected
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT got STREQUAL expected)
        string(APPEND failures "\n  ${date}: expected ${expected}, got ${got}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "changelog dates read wrong:${failures}")
endif()
