# What packaging/linux-targets.txt says of each Linux target, for CMake: the
# toolchain file, the packages, and the presets' generator read it here.

set(PRIMEPI_LINUX_TARGETS_FILE ${CMAKE_CURRENT_LIST_DIR}/../packaging/linux-targets.txt)
set(primepi_linux_target_columns preset triplet compiler debian rpm tarball packages static emulator)

# primepi_linux_target_rows(VAR): the rows, each a string of its columns
# separated by spaces.
function(primepi_linux_target_rows var)
    file(STRINGS ${PRIMEPI_LINUX_TARGETS_FILE} rows REGEX "^[^# ]")
    set(${var} "${rows}" PARENT_SCOPE)
endfunction()

# primepi_linux_target(COLUMN VALUE PREFIX): sets PREFIX_<column> for every
# column of the row whose COLUMN is VALUE; PREFIX_preset is empty where no
# row is.
function(primepi_linux_target column value prefix)
    primepi_linux_target_rows(rows)
    list(FIND primepi_linux_target_columns ${column} index)
    set(${prefix}_preset "" PARENT_SCOPE)
    foreach(row IN LISTS rows)
        string(REGEX MATCHALL "[^ ]+" fields "${row}")
        list(GET fields ${index} field)
        if(field STREQUAL value)
            foreach(name field IN ZIP_LISTS primepi_linux_target_columns fields)
                set(${prefix}_${name} ${field} PARENT_SCOPE)
            endforeach()
        endif()
    endforeach()
endfunction()

# primepi_detect_linux_target(VAR): the preset of the target that the C++
# compiler makes code for, as its predefined macros tell, or empty for none
# of the table's. The kernel of the machine that builds may report another
# processor (a 32-bit system on a 64-bit kernel), so its name is not asked.
# The compiler writes the answer into a program of its own, as CMake finds
# out about compilers; the program is built with the project's flags, so
# that a flag that changes the target (-m32) counts.
function(primepi_detect_linux_target var)
    primepi_linux_target_rows(rows)
    list(FIND primepi_linux_target_columns compiler compiler_index)
    set(source "#if 0\n")
    foreach(row IN LISTS rows)
        string(REGEX MATCHALL "[^ ]+" fields "${row}")
        list(GET fields 0 preset)
        list(GET fields ${compiler_index} condition)
        string(APPEND source "#elif ${condition}\n#define LINUX_TARGET \"${preset}\"\n")
    endforeach()
    string(APPEND source [[
#else
#define LINUX_TARGET ""
#endif
const char linux_target[] = "primepi-linux-target[" LINUX_TARGET "]";
int main(int argc, char**) { return linux_target[argc]; }
]])
    set(program ${CMAKE_BINARY_DIR}/CMakeFiles/primepi_linux_target.bin)
    try_compile(built SOURCE_FROM_CONTENT linux_target.cpp "${source}" NO_CACHE COPY_FILE ${program})
    if(NOT built)
        message(FATAL_ERROR "The C++ compiler cannot build a program that tells which Linux target it makes code for")
    endif()
    file(STRINGS ${program} answer REGEX "primepi-linux-target\\[[^]]*\\]")
    string(REGEX REPLACE ".*\\[([^]]*)\\].*" "\\1" answer "${answer}")
    set(${var} "${answer}" PARENT_SCOPE)
endfunction()
