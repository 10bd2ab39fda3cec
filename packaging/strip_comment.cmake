# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS): drops the .comment
# section, the compilers' version strings, from the staged Linux program, as
# Debian's own packaging does.
file(GLOB_RECURSE files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/primepi")
foreach(file ${files})
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46") # ELF
        execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment "${file}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
