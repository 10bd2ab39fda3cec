# Fails unless the release's record says, from the ledger of whole proofs,
# what is proven of this build's counting library: every candidate for a
# kernel whose 16 parts all passed for these bytes, and otherwise the parts
# that did, a line that failed or that holds other bytes counting for none; a
# release stops on a kernel not proven whole, naming it, where a development
# build goes on.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DBUILD=DIR -P check_proven.cmake
set(work ${WORK_DIR}/proven)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(SHA256 ${BUILD}/primecount/libprimecount.a digest)
string(REPEAT 0 64 other_digest)
set(failures "")

# ledger(FILE LINE...): a ledger of those lines, after a header.
function(ledger file)
    list(JOIN ARGN "\n" lines)
    file(WRITE ${work}/${file} "# date sha256 target kernel part candidates result seconds where\n${lines}\n")
endfunction()
# Every part of every kernel that any build may have, passed, but part 7 of
# the portable kernel, which failed here and passed only for other bytes.
set(whole)
set(holed)
foreach(kernel avx512 avx2 sse41 neon portable)
    foreach(part RANGE 1 16)
        if(part LESS 10)
            set(day 2026-12-1${part})
        else()
            set(day 2026-12-20)
        endif()
        set(line "${day} ${digest} x ${kernel} ${part}/16 1000 passed 60 natively, on a test")
        list(APPEND whole "${line}")
        if(kernel STREQUAL "portable" AND part EQUAL 7)
            list(APPEND holed "2026-12-17 ${digest} x portable 7/16 1000 failed 60 natively, on a test"
                "2026-12-17 ${other_digest} x portable 7/16 1000 passed 60 natively, on a test")
        else()
            list(APPEND holed "${line}")
        endif()
    endforeach()
endforeach()
ledger(whole.txt ${whole})
ledger(holed.txt ${holed})
ledger(empty.txt)

# expect(LEDGER RELEASE PATTERN WHAT): the record from LEDGER matches PATTERN
# (a regular expression over its lines), and with RELEASE the release is
# refused where it does not say every candidate for every kernel.
function(expect ledger release pattern what)
    execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=record -DBUILD=${BUILD} -DNAME=x -DPROOF=top:8
        -DLEDGER=${work}/${ledger} -DRELEASE=${release} -DRECORD=${work}/record.txt
        -P ${SOURCE_DIR}/tools/runner/ledger.cmake RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(READ ${work}/record.txt record)
    # CMake wraps a message's lines where it will.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(NOT record MATCHES "${pattern}")
        string(APPEND failures "\n  ${what}: expected a record matching ${pattern}, got:\n${record}")
    endif()
    if(release AND NOT record MATCHES "not every candidate")
        set(refused NO)
    else()
        set(refused ${release})
    endif()
    if(refused AND (result EQUAL 0 OR NOT output MATCHES "A release ships only kernels proven whole.*x portable"))
        string(APPEND failures "\n  ${what}: expected the release refused, naming x portable; got status ${result}:\n${output}")
    elseif(NOT refused AND NOT result EQUAL 0)
        string(APPEND failures "\n  ${what}: expected to go on; got status ${result}:\n${output}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(every "^( x [a-z0-9]+: every candidate, libprimecount.a ${digest}, proven 2026-12-11 to 2026-12-20: natively, on a test\n)+$")
expect(whole.txt ON "${every}" "every part of every kernel, a release")
expect(holed.txt OFF "x portable: not every candidate, libprimecount.a ${digest}: of 16 parts, only 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16 in the ledger \\(CI proves the top 8 gaps on every run\\)\n"
    "part 7 failed, or passed for other bytes, a development build")
expect(holed.txt ON "x portable: not every candidate" "part 7 failed, or passed for other bytes, a release")
expect(empty.txt ON "^( x [a-z0-9]+: not every candidate, libprimecount.a ${digest}: no part of 16 in the ledger \\(CI proves the top 8 gaps on every run\\)\n)+$"
    "an empty ledger, a release")

if(failures)
    message(FATAL_ERROR "The record of what is proven is wrong:${failures}")
endif()
