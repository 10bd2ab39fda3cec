# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS): drops the .comment
# section, the compilers' version strings, from the staged program, as
# Debian's own packaging does.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program ${programs})
    execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
