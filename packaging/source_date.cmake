# primepi_source_date(DEBIAN_CHANGELOG VARIABLE): sets VARIABLE to the time of
# the changelog's newest entry, in seconds since 1970 (UTC), as Debian takes
# SOURCE_DATE_EPOCH from debian/changelog. The source tarball carries the
# changelog, so a build from it dates its packages as one from the clone
# does, never by the clock or by a repository around it.
# The entry's last line: " -- name <mail>  Sun, 13 Dec 2026 02:00:00 +0000".
function(primepi_source_date debian_changelog variable)
    file(STRINGS ${debian_changelog} trailers REGEX "^ -- ")
    list(GET trailers 0 newest)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT newest MATCHES
       ">  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([+-])([0-9][0-9])([0-9][0-9])$")
        message(FATAL_ERROR "${debian_changelog}: no date in Debian's format on '${newest}'")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    set(hour ${CMAKE_MATCH_4})
    set(minute ${CMAKE_MATCH_5})
    set(second ${CMAKE_MATCH_6})
    set(sign ${CMAKE_MATCH_7})
    set(offset_hours ${CMAKE_MATCH_8})
    set(offset_minutes ${CMAKE_MATCH_9})
    # Leading zeros would make math() read octal: strip them.
    foreach(name day hour minute second offset_hours offset_minutes)
        string(REGEX REPLACE "^0+([0-9])" "\\1" ${name} "${${name}}")
    endforeach()
    list(FIND months ${month_name} month)
    if(month EQUAL -1)
        message(FATAL_ERROR "${debian_changelog}: no month '${month_name}' on '${newest}'")
    endif()
    math(EXPR month "${month} + 1")
    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar
    # (Howard Hinnant's days_from_civil): a year counted from March, so that
    # the leap day comes last, in eras of 400 years of 146097 days.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR shifted_month "${month} + 9")
    else()
        math(EXPR shifted_month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR seconds "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}
        - (${sign}1) * (${offset_hours} * 3600 + ${offset_minutes} * 60)")
    set(${variable} ${seconds} PARENT_SCOPE)
endfunction()

# In script mode, the time of the newest entry of the changelog beside this
# file, printed: cmake -P packaging/source_date.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    primepi_source_date(${CMAKE_CURRENT_LIST_DIR}/changelog seconds)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${seconds})
endif()
