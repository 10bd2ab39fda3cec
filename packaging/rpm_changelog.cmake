# primepi_rpm_changelog(DEBIAN_CHANGELOG OUTPUT): writes the Debian changelog
# again in RPM's format, for the RPM package's %changelog, so that the two
# packages tell the same history from one file:
#   * Sun Dec 13 2026 primepi developers <...> - 1.3.0-1
#   - Run in WebAssembly: ...
function(primepi_rpm_changelog debian_changelog output)
    file(STRINGS ${debian_changelog} lines)
    set(rpm "")
    set(items "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^primepi \\(([^)]+)\\)")
            set(version ${CMAKE_MATCH_1})
        elseif(line MATCHES "^  \\* (.*)$")
            string(APPEND items "- ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^    (.*)$")
            string(APPEND items "  ${CMAKE_MATCH_1}\n")
        elseif(line MATCHES "^ -- (.*>)  ([A-Za-z]+), ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
            # " -- name <mail>  Sun, 13 Dec 2026 02:00:00 +0000" gives
            # "* Sun Dec 13 2026 name <mail> - version-1".
            string(APPEND rpm "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} "
                "${CMAKE_MATCH_1} - ${version}-1\n${items}\n")
            set(items "")
        endif()
    endforeach()
    string(STRIP "${rpm}" rpm)
    file(WRITE ${output} "${rpm}\n")
endfunction()
