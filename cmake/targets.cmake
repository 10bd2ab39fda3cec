# The one reader of packaging/targets.txt: the build, its toolchain files and
# the runner (tools/runner) all take the table from here. A row that the
# table's header does not allow fails configuring, naming the row and the
# value.

set(PRIMEPI_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(PRIMEPI_TARGETS_FILE ${CMAKE_CURRENT_LIST_DIR}/../packaging/targets.txt ABSOLUTE)
set(primepi_target_columns
    name toolchain triplet compiler runs packages debian rpm archive release static proof choice refuses processor)

# The values that each column allows, as regular expressions; the kinds of
# the column release, as a list, and the cpack generator of each (none for
# npm: the build makes that package).
set(primepi_release_kinds tar.gz zip deb rpm npm)
set(primepi_cpack_generators TGZ ZIP DEB RPM -)
set(primepi_column_name "^[a-z][a-z0-9]*$")
set(primepi_column_triplet "^(-|[a-z0-9_]+-[a-z0-9_-]+)$")
set(primepi_column_compiler "^[A-Za-z0-9_&|!=()]+$")
set(primepi_column_runs "^(-|qemu-[a-z0-9_]+(:[A-Za-z0-9_.-]+)?|ld-linux[a-z0-9_.-]*|wine|node)$")
set(primepi_column_packages "^(-|[a-z0-9.+-]+(,[a-z0-9.+-]+)*)$")
set(primepi_column_debian "^(-|[a-z0-9]+)$")
set(primepi_column_rpm "^(-|[a-z0-9_]+)$")
set(primepi_column_archive "^[a-z0-9_-]+$")
set(primepi_column_static "^(-|static|static-pie)$")
set(primepi_column_proof "^(all|top:[1-9][0-9]*)$")
set(primepi_column_choice "^(-|(here|[A-Za-z0-9_.-]+=[a-z0-9]+)(,(here|[A-Za-z0-9_.-]+=[a-z0-9]+))*)$")
set(primepi_column_refuses "^(-|[][a-z0-9*-]+=[a-z0-9]+)$")

# primepi_bad_row(ROW WHAT...): stops configuring, naming the row by its
# first word.
function(primepi_bad_row row)
    string(REGEX MATCH "^[^ ]+" name "${row}")
    string(CONCAT what ${ARGN})
    message(FATAL_ERROR "${PRIMEPI_TARGETS_FILE}, row ${name}: ${what}")
endfunction()

# primepi_read_targets(): PRIMEPI_TARGET_NAMES, every name in the table's
# order, and PRIMEPI_<name>_<column> for each row and column (the last,
# processor, is the rest of the row).
macro(primepi_read_targets)
    file(STRINGS ${PRIMEPI_TARGETS_FILE} primepi_rows REGEX "^[^# ]")
    list(LENGTH primepi_target_columns primepi_column_count)
    math(EXPR primepi_last_word "${primepi_column_count} - 2")
    set(PRIMEPI_TARGET_NAMES)
    foreach(primepi_row IN LISTS primepi_rows)
        string(REGEX MATCHALL "[^ ]+" primepi_words "${primepi_row}")
        list(LENGTH primepi_words primepi_word_count)
        if(primepi_word_count LESS primepi_column_count)
            primepi_bad_row("${primepi_row}" "${primepi_word_count} words, not the ${primepi_column_count} columns or more")
        endif()
        list(GET primepi_words 0 primepi_name)
        if(primepi_name IN_LIST PRIMEPI_TARGET_NAMES)
            primepi_bad_row("${primepi_row}" "the name ${primepi_name} is given twice")
        endif()
        list(APPEND PRIMEPI_TARGET_NAMES ${primepi_name})
        set(primepi_rest "${primepi_row}")
        foreach(primepi_index RANGE ${primepi_last_word})
            list(GET primepi_target_columns ${primepi_index} primepi_column)
            list(GET primepi_words ${primepi_index} primepi_value)
            if(DEFINED primepi_column_${primepi_column} AND NOT primepi_value MATCHES "${primepi_column_${primepi_column}}")
                primepi_bad_row("${primepi_row}" "'${primepi_value}' is no value of the column ${primepi_column}")
            endif()
            set(PRIMEPI_${primepi_name}_${primepi_column} "${primepi_value}")
            string(REGEX MATCH "^[^ ]+ +(.*)$" primepi_rest "${primepi_rest}")
            set(primepi_rest "${CMAKE_MATCH_1}")
        endforeach()
        set(PRIMEPI_${primepi_name}_processor "${primepi_rest}")
        # The columns read, joined again, are the row: no word is lost.
        list(SUBLIST primepi_words 0 ${primepi_column_count} primepi_read)
        list(POP_BACK primepi_read)
        list(JOIN primepi_read " " primepi_read)
        string(REGEX REPLACE " +" " " primepi_squeezed "${primepi_row}")
        if(NOT "${primepi_read} ${primepi_rest}" STREQUAL primepi_squeezed)
            primepi_bad_row("${primepi_row}" "read as '${primepi_read}' and the processor '${primepi_rest}'")
        endif()
        set(primepi_toolchain "${PRIMEPI_${primepi_name}_toolchain}")
        if(NOT primepi_toolchain MATCHES "^(-|linux-cross)$" AND NOT EXISTS ${PRIMEPI_CMAKE_DIR}/${primepi_toolchain}.cmake)
            primepi_bad_row("${primepi_row}" "'${primepi_toolchain}' is no value of the column toolchain: "
                "-, linux-cross, or a file of cmake/")
        endif()
        string(REPLACE "," ";" primepi_kinds "${PRIMEPI_${primepi_name}_release}")
        foreach(primepi_kind IN LISTS primepi_kinds)
            if(NOT primepi_kind IN_LIST primepi_release_kinds)
                string(REPLACE ";" ", " primepi_kinds_allowed "${primepi_release_kinds}")
                primepi_bad_row("${primepi_row}" "'${primepi_kind}' is no value of the column release: "
                    "${primepi_kinds_allowed}")
            endif()
        endforeach()
        foreach(primepi_kind_column IN ITEMS deb:debian rpm:rpm)
            string(REPLACE ":" ";" primepi_kind_column "${primepi_kind_column}")
            list(GET primepi_kind_column 0 primepi_kind)
            list(GET primepi_kind_column 1 primepi_column)
            if(primepi_kind IN_LIST primepi_kinds AND PRIMEPI_${primepi_name}_${primepi_column} STREQUAL "-")
                primepi_bad_row("${primepi_row}" "a ${primepi_kind} package needs a name in the column ${primepi_column}")
            endif()
        endforeach()
    endforeach()
    foreach(primepi_name IN LISTS PRIMEPI_TARGET_NAMES)
        if(PRIMEPI_${primepi_name}_refuses MATCHES "=(.*)$" AND NOT CMAKE_MATCH_1 IN_LIST PRIMEPI_TARGET_NAMES)
            message(FATAL_ERROR "${PRIMEPI_TARGETS_FILE}, row ${primepi_name}: it refuses in favour of "
                "${CMAKE_MATCH_1}, which is no target")
        endif()
    endforeach()
endmacro()

# primepi_target(COLUMN VALUE PREFIX): sets PREFIX_<column> for every column
# of the row whose COLUMN is VALUE; PREFIX_name is empty where no row is.
function(primepi_target column value prefix)
    primepi_read_targets()
    set(${prefix}_name "" PARENT_SCOPE)
    foreach(name IN LISTS PRIMEPI_TARGET_NAMES)
        if(PRIMEPI_${name}_${column} STREQUAL value)
            foreach(each IN LISTS primepi_target_columns)
                set(${prefix}_${each} "${PRIMEPI_${name}_${each}}" PARENT_SCOPE)
            endforeach()
        endif()
    endforeach()
endfunction()

# primepi_detect_target(VAR): the name of the target that the C++ compiler
# makes code for, as its predefined macros tell, or empty for none of the
# table's. The kernel of the machine that builds may report another
# processor (a 32-bit system on a 64-bit kernel), so its name is not asked.
# The compiler writes the answer into an object of its own, as CMake finds
# out about compilers, with the flags of CMAKE_CXX_FLAGS, so that one that
# changes the target (-m32) counts.
function(primepi_detect_target var)
    primepi_read_targets()
    set(source "#if 0\n")
    foreach(name IN LISTS PRIMEPI_TARGET_NAMES)
        string(APPEND source "#elif ${PRIMEPI_${name}_compiler}\n#define TARGET \"${name}\"\n")
    endforeach()
    string(APPEND source [[
#else
#define TARGET ""
#endif
extern const char target[];
const char target[] = "primepi-target[" TARGET "]";
]])
    set(object ${CMAKE_BINARY_DIR}/CMakeFiles/primepi_target.a)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    try_compile(built SOURCE_FROM_CONTENT target.cpp "${source}" NO_CACHE COPY_FILE ${object})
    if(NOT built)
        message(FATAL_ERROR "The C++ compiler cannot compile a file that tells which target it makes code for")
    endif()
    file(STRINGS ${object} answer REGEX "primepi-target\\[[^]]*\\]")
    string(REGEX REPLACE ".*\\[([^]]*)\\].*" "\\1" answer "${answer}")
    set(${var} "${answer}" PARENT_SCOPE)
endfunction()

# primepi_qemu(NAME VAR [MODEL]): the qemu command that emulates the target
# NAME's processor, as its runs column says: the model MODEL, if given, or
# the one that the column names after a colon (qemu-arm:arm1176 is qemu-arm
# -cpu arm1176). A native row with MODEL runs under the qemu of its triplet's
# processor. Empty for a row that runs no other way than natively, through a
# loader, wine or node.
function(primepi_qemu name var)
    set(runs "${PRIMEPI_${name}_runs}")
    set(model)
    if(ARGC GREATER 2)
        set(model ${ARGV2})
    endif()
    if(runs STREQUAL "-" AND model)
        string(REGEX REPLACE "-.*" "" processor "${PRIMEPI_${name}_triplet}")
        set(runs qemu-${processor})
    endif()
    set(command)
    if(runs MATCHES "^(qemu-[^:]+)(:(.+))?$")
        set(command ${CMAKE_MATCH_1})
        if(model)
            list(APPEND command -cpu ${model})
        elseif(CMAKE_MATCH_3)
            list(APPEND command -cpu ${CMAKE_MATCH_3})
        endif()
    endif()
    set(${var} "${command}" PARENT_SCOPE)
endfunction()

# primepi_run_command(NAME VAR [MODEL]): the command that runs a program of
# the target NAME here, before the program's path: natively (empty), under
# qemu (primepi_qemu), through its cross toolchain's loader, or under wine or
# node. A Linux program runs on its cross toolchain's own runtimes: under
# qemu, -L gives them to the emulated program, and -E keeps it to them even
# where Debian's own runtimes for the target are installed too (libc6:arm64,
# say, in /lib/<its triplet>), which the emulated loader would otherwise find
# first: a loader of one build with a C library of another hangs the programs
# that fork, such as the end-to-end tests.
function(primepi_run_command name var)
    set(runs "${PRIMEPI_${name}_runs}")
    set(triplet "${PRIMEPI_${name}_triplet}")
    primepi_qemu(${name} command ${ARGN})
    if(command AND NOT runs STREQUAL "-")
        list(APPEND command -L /usr/${triplet} -E LD_LIBRARY_PATH=/usr/${triplet}/lib)
    elseif(runs MATCHES "^ld-linux")
        set(command /usr/${triplet}/lib/${runs} --library-path /usr/${triplet}/lib)
    elseif(NOT command AND NOT runs STREQUAL "-")
        set(command ${runs})
    endif()
    set(${var} "${command}" PARENT_SCOPE)
endfunction()

# primepi_cpack_generators(RELEASE VAR): the cpack generators that make the
# kinds of package of a release column (the npm package is made by the
# build, in app/).
function(primepi_cpack_generators release var)
    string(REPLACE "," ";" kinds "${release}")
    set(generators)
    foreach(kind generator IN ZIP_LISTS primepi_release_kinds primepi_cpack_generators)
        if(kind IN_LIST kinds AND NOT generator STREQUAL "-")
            list(APPEND generators ${generator})
        endif()
    endforeach()
    set(${var} "${generators}" PARENT_SCOPE)
endfunction()
