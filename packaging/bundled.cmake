# The code of others that the toolchain links into the program: which parts,
# from which Debian packages and source packages at which versions, and under
# which licences; and the texts that say so in every file that the build
# makes (NOTICE, the Debian copyright file, the readmes, the packages'
# fields).
#
# The parts, one a row: ID, then what it is; the libraries that the compiler
# finds for it (- for a part that Emscripten builds from its own package);
# its Debian source package (a regular expression); its licence, in Debian's
# copyright format and as an SPDX expression; its copyright; and the files of
# packaging/licenses (Expat: the terms of LICENSE) that hold the licence's
# text. Those are the texts as Debian 12 ships them: LGPL-2.1, GPL-3 and
# Apache-2.0 from /usr/share/common-licenses, GCC-exception-3.1 from
# /usr/share/doc/gcc-12-base/copyright, ZPL-2.1 from
# /usr/share/doc/mingw-w64-common/copyright (unindented), and LLVM-exception,
# the exception of LLVM's LICENSE.TXT.
set(primepi_bundled_parts
    "glibc|the GNU C Library (glibc)|libc.a|glibc|LGPL-2.1+|LGPL-2.1-or-later|Free Software Foundation, Inc. and the other authors of the GNU C Library|LGPL-2.1"
    "gcc|GCC's runtime libraries, libstdc++ and libgcc|libstdc++.a libgcc.a|gcc-[0-9]+|GPL-3+ with GCC-exception-3.1|GPL-3.0-or-later WITH GCC-exception-3.1|Free Software Foundation, Inc.|GPL-3 GCC-exception-3.1"
    "gcc-windows|GCC's runtime libraries, libstdc++, libgcc and libssp|libstdc++.a libgcc.a libssp.a|gcc-[0-9]+|GPL-3+ with GCC-exception-3.1|GPL-3.0-or-later WITH GCC-exception-3.1|Free Software Foundation, Inc.|GPL-3 GCC-exception-3.1"
    "mingw-w64|MinGW-w64's C runtime and its POSIX threads library, winpthreads|libmingwex.a libwinpthread.a|mingw-w64|ZPL-2.1 and Expat|ZPL-2.1 AND MIT|2009-2016 the mingw-w64 project and the other authors of its runtime|ZPL-2.1 Expat"
    "emscripten|Emscripten's runtime: its JavaScript glue and its C library, derived from musl|-|emscripten|Expat|MIT|2010-2022 The Emscripten Authors, and 2005-2020 Rich Felker and the other authors of musl|Expat"
    "libc++|LLVM's C++ library, libc++ and libc++abi, as Emscripten carries them|-|emscripten|Apache-2.0 with LLVM-exception|Apache-2.0 WITH LLVM-exception|the LLVM Project's authors|Apache-2.0 LLVM-exception")

# primepi_debian_package(FILE VARIABLE): the Debian package that holds FILE,
# or nothing. dpkg knows some of /usr as /.
function(primepi_debian_package file variable)
    get_filename_component(path ${file} REALPATH)
    string(REGEX REPLACE "^/usr/" "/" unmerged ${path})
    foreach(candidate ${path} ${unmerged})
        execute_process(COMMAND dpkg-query --search ${candidate} OUTPUT_VARIABLE found ERROR_QUIET RESULT_VARIABLE result)
        string(REGEX REPLACE "\ndiversion [^\n]*" "" found "\n${found}")
        if(result EQUAL 0 AND found MATCHES "^\n([^,:\n]+)")
            set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${variable} "" PARENT_SCOPE)
endfunction()

# primepi_debian_source(PACKAGE SOURCE_REGEX NAME_VARIABLE VERSION_VARIABLE):
# the source package, matching SOURCE_REGEX, whose code PACKAGE holds: its own
# source, or for a cross or MinGW-w64 toolchain's package built from another
# source package's code, the one that its Built-Using names.
function(primepi_debian_source package source_regex name_variable version_variable)
    execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package} \${source:Version}, \${Built-Using}" ${package}
        OUTPUT_VARIABLE fields ERROR_QUIET RESULT_VARIABLE result)
    set(name "")
    set(version "")
    if(result EQUAL 0 AND fields MATCHES "^(${source_regex}) ([^,]+),")
        set(name ${CMAKE_MATCH_1})
        set(version ${CMAKE_MATCH_2})
    elseif(result EQUAL 0 AND fields MATCHES "[ ,](${source_regex}) \\(= ([^)]+)\\)")
        set(name ${CMAKE_MATCH_1})
        set(version ${CMAKE_MATCH_2})
    endif()
    set(${name_variable} "${name}" PARENT_SCOPE)
    set(${version_variable} "${version}" PARENT_SCOPE)
endfunction()

# primepi_wrap(TEXT VARIABLE [INDENT]): TEXT in lines of 76 columns at most,
# each after INDENT.
function(primepi_wrap text variable)
    set(indent "${ARGN}")
    set(wrapped "")
    set(line "")
    string(REPLACE " " ";" words "${text}")
    foreach(word IN LISTS words)
        if(line STREQUAL "")
            set(candidate "${indent}${word}")
        else()
            set(candidate "${line} ${word}")
        endif()
        string(LENGTH "${candidate}" length)
        if(length GREATER 76 AND NOT line STREQUAL "")
            string(APPEND wrapped "${line}\n")
            set(line "${indent}${word}")
        else()
            set(line "${candidate}")
        endif()
    endforeach()
    set(${variable} "${wrapped}${line}" PARENT_SCOPE)
endfunction()

# primepi_bundled(IDS...): reads the parts IDS (none for a program that links
# the system's libraries) from the toolchain and from dpkg, and sets:
#   PRIMEPI_BUNDLED_PACKAGES  the Debian packages that hold them
#   PRIMEPI_BUILT_USING       their source packages, as Debian's Built-Using
#   PRIMEPI_RPM_BUNDLED       their upstream versions, as Fedora's bundled()
#   PRIMEPI_LICENSE_SPDX      the program's licence, as an SPDX expression
#   PRIMEPI_GLIBC_VERSIONS    the Debian versions of glibc linked
#   PRIMEPI_LICENCE_TEXT      a paragraph for the readmes
# and writes NOTICE (every part, and every licence's text) and copyright
# (Debian's machine-readable form, with /usr/share/common-licenses) into the
# build folder.
macro(primepi_bundled)
    set(PRIMEPI_BUNDLED_PACKAGES "")
    set(PRIMEPI_BUILT_USING "")
    set(PRIMEPI_RPM_BUNDLED "")
    set(bundled_spdx_terms MIT)
    set(PRIMEPI_GLIBC_VERSIONS "")
    set(bundled_dep5 Expat)
    set(bundled_texts "")
    set(bundled_list "")
    set(bundled_names "")
    set(bundled_copyrights "")
    set(bundled_wanted ${ARGN})
    foreach(bundled_row IN LISTS primepi_bundled_parts)
        string(REPLACE "|" ";" bundled_fields "${bundled_row}")
        list(GET bundled_fields 0 bundled_id)
        if(NOT bundled_id IN_LIST bundled_wanted)
            continue()
        endif()
        list(GET bundled_fields 1 bundled_title)
        list(GET bundled_fields 2 bundled_libraries)
        list(GET bundled_fields 3 bundled_source_regex)
        list(GET bundled_fields 4 bundled_licence)
        list(GET bundled_fields 5 bundled_spdx)
        list(GET bundled_fields 6 bundled_copyright)
        list(GET bundled_fields 7 bundled_text_files)
        # The Debian packages of the part, as the compiler finds its
        # libraries, or Emscripten's own.
        set(bundled_packages "")
        if(bundled_libraries STREQUAL "-")
            set(bundled_packages emscripten)
        else()
            string(REPLACE " " ";" bundled_libraries "${bundled_libraries}")
            foreach(bundled_library IN LISTS bundled_libraries)
                execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${bundled_library}
                    OUTPUT_VARIABLE bundled_file OUTPUT_STRIP_TRAILING_WHITESPACE)
                primepi_debian_package("${bundled_file}" bundled_package)
                list(APPEND bundled_packages ${bundled_package})
            endforeach()
        endif()
        list(REMOVE_DUPLICATES bundled_packages)
        list(APPEND PRIMEPI_BUNDLED_PACKAGES ${bundled_packages})
        # Each package's source package and version: one, or more where a
        # cross toolchain's libraries were built from different versions.
        set(bundled_sources "")
        set(bundled_upstream "")
        foreach(bundled_package IN LISTS bundled_packages)
            primepi_debian_source(${bundled_package} "${bundled_source_regex}" bundled_source bundled_version)
            if(NOT bundled_source)
                set(bundled_sources "")
                break()
            endif()
            if(NOT bundled_upstream)
                string(REGEX REPLACE "^[0-9]+:" "" bundled_upstream "${bundled_version}")
                string(REGEX REPLACE "[-~+].*$" "" bundled_upstream "${bundled_upstream}")
            endif()
            list(APPEND bundled_sources "${bundled_source} ${bundled_version}")
            list(APPEND PRIMEPI_BUILT_USING "${bundled_source} (= ${bundled_version})")
            if(bundled_id STREQUAL "glibc")
                list(APPEND PRIMEPI_GLIBC_VERSIONS ${bundled_version})
            endif()
        endforeach()
        if(bundled_sources)
            list(REMOVE_DUPLICATES bundled_sources)
            list(JOIN bundled_sources " and " bundled_sources)
            set(bundled_from ", from Debian's ${bundled_sources}")
        else()
            message(WARNING "dpkg does not say which source package and version of ${bundled_title} this "
                "toolchain links: the packages cannot name them")
            set(bundled_from "")
        endif()
        if(bundled_id MATCHES "^gcc")
            foreach(bundled_library libstdc++ libgcc)
                list(APPEND PRIMEPI_RPM_BUNDLED "bundled(${bundled_library}) = ${bundled_upstream}")
            endforeach()
        else()
            list(APPEND PRIMEPI_RPM_BUNDLED "bundled(${bundled_id}) = ${bundled_upstream}")
        endif()
        list(APPEND bundled_spdx_terms "${bundled_spdx}")
        list(APPEND bundled_dep5 "${bundled_licence}")
        list(APPEND bundled_names "${bundled_title}${bundled_from} (${bundled_spdx})")
        list(APPEND bundled_copyrights "${bundled_copyright}")
        string(REGEX REPLACE "([^.])$" "\\1." bundled_holders "${bundled_copyright}")
        set(bundled_entry "- ${bundled_title}${bundled_from}. Copyright: ${bundled_holders} Licence: ${bundled_spdx}.")
        if(bundled_id STREQUAL "glibc")
            string(APPEND bundled_entry " Its source, as the LGPL asks, is in the release beside this program: "
                "primepi-${PRIMEPI_VERSION}-glibc-source.tar.")
        endif()
        primepi_wrap("${bundled_entry}" bundled_entry "  ")
        string(REGEX REPLACE "^  " "" bundled_entry "${bundled_entry}")
        string(APPEND bundled_list "\n${bundled_entry}")
        string(REPLACE " " ";" bundled_text_files "${bundled_text_files}")
        list(APPEND bundled_texts ${bundled_text_files})
    endforeach()
    list(REMOVE_DUPLICATES bundled_texts)
    list(REMOVE_DUPLICATES PRIMEPI_BUNDLED_PACKAGES)
    list(REMOVE_DUPLICATES PRIMEPI_BUILT_USING)
    list(REMOVE_DUPLICATES PRIMEPI_GLIBC_VERSIONS)
    list(REMOVE_DUPLICATES bundled_spdx_terms)
    list(JOIN bundled_spdx_terms " AND " PRIMEPI_LICENSE_SPDX)
    string(REPLACE ";" ", " PRIMEPI_BUILT_USING "${PRIMEPI_BUILT_USING}")
    string(REPLACE ";" ", " PRIMEPI_RPM_BUNDLED "${PRIMEPI_RPM_BUNDLED}")
    if(PRIMEPI_LICENSE_SPDX STREQUAL "MIT")
        set(PRIMEPI_LICENCE_TEXT "Licence: MIT, in LICENSE.")
    else()
        string(REPLACE ";" ", and " bundled_sentence "${bundled_names}")
        primepi_wrap("Licence: primepi's own code is MIT, in LICENSE. The program also holds, linked into it, ${bundled_sentence}: NOTICE names them and holds each licence's text." PRIMEPI_LICENCE_TEXT)
    endif()

    # The terms of the Expat (MIT) licence, as LICENSE has them after its
    # title and copyright line.
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE bundled_expat)
    string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" bundled_expat "${bundled_expat}")
    string(STRIP "${bundled_expat}" bundled_expat)

    # NOTICE: what the program holds, then each licence's text.
    set(bundled_notice "primepi ${PRIMEPI_VERSION}: what its program holds, and under which licences\n\n")
    primepi_wrap("primepi's own code: copyright 2026 the primepi developers, under the MIT licence (Expat), in LICENSE." bundled_own)
    string(APPEND bundled_notice "${bundled_own}\n")
    if(bundled_list)
        string(APPEND bundled_notice "\nLinked into the program, each under its own licence, whose text follows:\n${bundled_list}\n")
        foreach(bundled_text IN LISTS bundled_texts)
            if(bundled_text STREQUAL "Expat")
                set(bundled_body "${bundled_expat}\n")
            else()
                file(READ ${PROJECT_SOURCE_DIR}/packaging/licenses/${bundled_text} bundled_body)
            endif()
            string(APPEND bundled_notice "\n\n======== ${bundled_text} ========\n\n${bundled_body}")
        endforeach()
    endif()
    file(WRITE ${PROJECT_BINARY_DIR}/NOTICE "${bundled_notice}")

    # copyright, in Debian's machine-readable format: the licences that
    # Debian keeps are named by their path there.
    string(REPLACE "\n\n" "\n.\n" bundled_dep5_expat "${bundled_expat}")
    string(REPLACE "\n" "\n " bundled_dep5_expat " ${bundled_dep5_expat}")
    list(REMOVE_DUPLICATES bundled_dep5)
    string(REPLACE ";" " and " bundled_program_licence "${bundled_dep5}")
    set(bundled_copyright_file "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: primepi
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: 2026 the primepi developers
License: Expat
")
    if(bundled_list)
        string(REPLACE ";" "\n " bundled_holders "${bundled_copyrights}")
        string(REPLACE "\n" "\n " bundled_comment "The program is linked statically:${bundled_list}")
        string(APPEND bundled_copyright_file "
Files: usr/bin/primepi
Copyright: 2026 the primepi developers
 ${bundled_holders}
License: ${bundled_program_licence}
Comment: ${bundled_comment}
")
    endif()
    string(APPEND bundled_copyright_file "\nLicense: Expat\n${bundled_dep5_expat}\n")
    if("LGPL-2.1+" IN_LIST bundled_dep5)
        string(APPEND bundled_copyright_file "
License: LGPL-2.1+
 This library is free software; you can redistribute it and/or modify it
 under the terms of the GNU Lesser General Public License as published by
 the Free Software Foundation; either version 2.1 of the License, or (at
 your option) any later version.
 .
 On Debian systems, the complete text of the GNU Lesser General Public
 License version 2.1 can be found in /usr/share/common-licenses/LGPL-2.1.
")
    endif()
    if("GPL-3+ with GCC-exception-3.1" IN_LIST bundled_dep5)
        file(READ ${PROJECT_SOURCE_DIR}/packaging/licenses/GCC-exception-3.1 bundled_exception)
        string(STRIP "${bundled_exception}" bundled_exception)
        string(REPLACE "\n\n" "\n.\n" bundled_exception "${bundled_exception}")
        string(REPLACE "\n" "\n " bundled_exception " ${bundled_exception}")
        string(APPEND bundled_copyright_file "
License: GPL-3+ with GCC-exception-3.1
 This library is free software; you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the
 Free Software Foundation; either version 3, or (at your option) any later
 version, with the GCC Runtime Library Exception, version 3.1, below.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in /usr/share/common-licenses/GPL-3.
 .
${bundled_exception}
")
    endif()
    file(WRITE ${PROJECT_BINARY_DIR}/copyright "${bundled_copyright_file}")
endmacro()
