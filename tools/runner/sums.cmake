# SHA256SUMS in OUT, over its files, which must be exactly FILES: the files
# that the release makes, as packaging/targets.txt says.
# Usage: cmake -DOUT=DIR -DFILES=NAME,... -P sums.cmake
string(REPLACE "," ";" expected "${FILES}")
file(GLOB made RELATIVE ${OUT} LIST_DIRECTORIES false ${OUT}/*)
list(SORT made)
list(SORT expected)
if(NOT made STREQUAL expected)
    message(FATAL_ERROR "${OUT} holds '${made}', not the release's files: '${expected}'")
endif()
set(sums "")
foreach(file IN LISTS made)
    file(SHA256 ${OUT}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE ${OUT}/SHA256SUMS "${sums}")
list(LENGTH made count)
message(STATUS "SHA256SUMS: ${count} files")
