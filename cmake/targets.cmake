# What packaging/targets.txt says of each target, for CMake: the Linux
# toolchain and the build itself read it here.

set(PRIMEPI_TARGETS_FILE ${CMAKE_CURRENT_LIST_DIR}/../packaging/targets.txt)
set(primepi_target_columns
    name toolchain triplet compiler runs packages debian rpm archive release static proof processor)

# primepi_target_rows(VAR): the rows, each a string of its columns separated
# by spaces.
function(primepi_target_rows var)
    file(STRINGS ${PRIMEPI_TARGETS_FILE} rows REGEX "^[^# ]")
    set(${var} "${rows}" PARENT_SCOPE)
endfunction()

# primepi_target(COLUMN VALUE PREFIX): sets PREFIX_<column> for every column
# of the row whose COLUMN is VALUE; PREFIX_name is empty where no row is.
# The last column, processor, is the rest of the row.
function(primepi_target column value prefix)
    primepi_target_rows(rows)
    list(FIND primepi_target_columns ${column} index)
    set(${prefix}_name "" PARENT_SCOPE)
    foreach(row IN LISTS rows)
        string(REGEX MATCHALL "[^ ]+" fields "${row}")
        list(GET fields ${index} field)
        if(field STREQUAL value)
            set(processor "${row}")
            foreach(skipped RANGE 1 12)
                string(REGEX MATCH "^[^ ]+ +(.*)$" processor "${processor}")
                set(processor "${CMAKE_MATCH_1}")
            endforeach()
            list(SUBLIST fields 0 12 fields)
            list(APPEND fields "${processor}")
            foreach(name field IN ZIP_LISTS primepi_target_columns fields)
                set(${prefix}_${name} ${field} PARENT_SCOPE)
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
    primepi_target_rows(rows)
    list(FIND primepi_target_columns compiler compiler_index)
    set(source "#if 0\n")
    foreach(row IN LISTS rows)
        string(REGEX MATCHALL "[^ ]+" fields "${row}")
        list(GET fields 0 name)
        list(GET fields ${compiler_index} condition)
        string(APPEND source "#elif ${condition}\n#define TARGET \"${name}\"\n")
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
