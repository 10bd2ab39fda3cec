# CI's checks (PRIMEPI_CI), beside the units of the targets and the release:
# the sources; other native configurations; each target's machine code,
# choice of kernel and hardening; each artifact as a user takes it; and the
# release made again from its source with everything varied, compared byte
# for byte. doc/verification.md#ci says what each proves.
set(checks ${CMAKE_CURRENT_SOURCE_DIR})
set(scratch ${CMAKE_BINARY_DIR}/checks)
file(MAKE_DIRECTORY ${scratch})
set(out ${PRIMEPI_OUT})

# The sources.
unit(format COMMAND ${checks}/check_format.sh)
unit(doc-links COMMAND ${source}/tools/check_doc_links.sh)
unit(kernel-names COMMAND ${source}/tools/check_kernel_names.sh)
unit(clang-tidy-and-cppcheck PROPERTIES COST 90 COMMAND ${checks}/check_analysis.sh ${scratch}/analysis)
unit(readme-and-valgrind PROPERTIES COST 50 COMMAND ${checks}/check_readme.sh)
unit(fuzzing PROPERTIES COST 40 COMMAND ${checks}/check_fuzzing.sh ${scratch}/fuzz)

# The quick suites of other native configurations, less the regeneration of
# the checkpoint table, which the native row's makes.
function(variant name cost)
    unit(${name}/configure SETUP ${name}/configured PROPERTIES COST ${cost}
        COMMAND ${CMAKE_COMMAND} --fresh -S . -B ${scratch}/${name} -DPRIMEPI_WERROR=ON -DPRIMEPI_PRIME_ORACLE=${oracle}
            ${ARGN})
    unit(${name}/build REQUIRES ${name}/configured SETUP ${name}/built PROPERTIES COST ${cost}
        COMMAND ${CMAKE_COMMAND} --build ${scratch}/${name} -j ${jobs})
    unit(${name}/quick REQUIRES ${name}/built oracle PROPERTIES COST ${cost} COMMAND ${CMAKE_CTEST_COMMAND}
        --test-dir ${scratch}/${name} -j ${jobs} -LE exhaustive -E ^checkpoint_table_ --no-tests=error --output-on-failure)
endfunction()
variant(sanitizers 100 -DCMAKE_CXX_COMPILER=clang++ -DPRIMEPI_SANITIZE=ON)
variant(portable-kernel-alone 60 -DPRIMEPI_X86_KERNELS=OFF -DPRIMEPI_BUILD_BENCHMARKS=ON)

# Without GoogleTest: a notice, the program, and a ctest that finds no tests,
# which fails.
set(no_gtest ${scratch}/without-gtest)
unit(without-gtest/configure SETUP without-gtest/configured
    PROPERTIES PASS_REGULAR_EXPRESSION "GoogleTest not found: building without the tests"
    COMMAND ${CMAKE_COMMAND} --fresh -S . -B ${no_gtest} -DPRIMEPI_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
unit(without-gtest/build REQUIRES without-gtest/configured SETUP without-gtest/built
    COMMAND ${CMAKE_COMMAND} --build ${no_gtest} -j ${jobs} --target primepi)
unit(without-gtest/ctest-fails REQUIRES without-gtest/built PROPERTIES PASS_REGULAR_EXPRESSION "No tests were found"
    COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${no_gtest} --no-tests=error)

# A 32-bit system on a 64-bit kernel, whose processor CMake is told: the
# packages still follow the compiler.
primepi_cpack_generators("${PRIMEPI_armhf_release}" generators)
# (The pattern's . stands for the list's ;, which would split it.)
string(REPLACE ";" "." generators "${generators}")
unit(armhf-on-arm64 PROPERTIES PASS_REGULAR_EXPRESSION "-- Packages of armhf: ${generators}\n"
    COMMAND ${CMAKE_COMMAND} --fresh -S . -B ${scratch}/armhf-on-arm64 --toolchain ${source}/cmake/linux-cross.cmake
        -DPRIMEPI_CROSS_TARGET=${PRIMEPI_armhf_triplet} -DCMAKE_SYSTEM_PROCESSOR=aarch64 -DPRIMEPI_STATIC=ON
        -DPRIMEPI_BUILD_TESTS=OFF)

# The kernel that this processor runs: the fastest of the table's
# (fastest first) whose flag of /proc/cpuinfo it has (each kernel's file
# names its flag), or else the portable one.
file(STRINGS ${source}/primecount/src/kernels/kernel_table.hpp kernel_rows REGEX "batch_kernel{\"")
string(REGEX MATCHALL "batch_kernel{\"[a-z0-9]+\"" kernels "${kernel_rows}")
list(TRANSFORM kernels REPLACE "batch_kernel{\"([a-z0-9]+)\"" "\\1")
if(NOT "portable" IN_LIST kernels)
    message(FATAL_ERROR "No kernel rows read from primecount/src/kernels/kernel_table.hpp")
endif()
file(READ /proc/cpuinfo cpuinfo)
string(REGEX MATCH "\nflags[^:]*:[^\n]*" cpu_flags "${cpuinfo}")
set(kernel_here portable)
set(lacked)
set(flags)
foreach(kernel IN LISTS kernels)
    file(STRINGS ${source}/primecount/src/kernels/${kernel}.cpp flag REGEX "^// flag: ")
    list(APPEND flags ${flag})
    if(flag MATCHES "^// flag: (.+)$")
        if(cpu_flags MATCHES " ${CMAKE_MATCH_1}( |$)")
            if(kernel_here STREQUAL "portable")
                set(kernel_here ${kernel})
            endif()
        else()
            list(APPEND lacked ${kernel})
        endif()
    endif()
endforeach()
if(NOT flags)
    message(FATAL_ERROR "No kernel's file names its processor flag (// flag: ...)")
endif()
list(JOIN lacked ", " lacked)
if(NOT lacked)
    set(lacked "none")
endif()
message(STATUS "This processor's kernel: ${kernel_here}; the kernels that it lacks, not proven here: ${lacked}")
file(WRITE ${CMAKE_BINARY_DIR}/unproven-kernels.txt "This processor lacks, so no build proves here: ${lacked}\n")

set(debs)
set(rpms)
set(vectorised_units 0)
foreach(name IN LISTS names)
    set(folder ${PRIMEPI_BUILD_PREFIX}${name})
    set(runs ${PRIMEPI_${name}_runs})
    primepi_run_command(${name} run)
    set(suffix)
    set(wine_lock)
    if(runs STREQUAL "wine")
        # Wine's programs of one build share its prefix, and its session,
        # which the quick suite and the proof end when they end.
        set(run env WINEDEBUG=-all WINEPREFIX=${folder}/wine wine)
        set(suffix .exe)
        set(wine_lock RESOURCE_LOCK ${folder}/wine)
        set_tests_properties(${name}/quick PROPERTIES RESOURCE_LOCK ${folder}/wine)
        if(TEST ${name}/proof)
            set_tests_properties(${name}/proof PROPERTIES RESOURCE_LOCK ${folder}/wine)
        endif()
    endif()

    # The vector instructions that each kernel's file says the compiler must
    # make of it for this target.
    if(PRIMEPI_${name}_triplet STREQUAL "-")
        set(objdump llvm-objdump)
    elseif(PRIMEPI_${name}_toolchain STREQUAL "-")
        set(objdump objdump)
    else()
        set(objdump ${PRIMEPI_${name}_triplet}-objdump)
    endif()
    foreach(kernel IN LISTS kernels)
        file(STRINGS ${source}/primecount/src/kernels/${kernel}.cpp expectations REGEX "^// vectorised: ${name} ")
        set(index 0)
        foreach(expectation IN LISTS expectations)
            string(REGEX REPLACE "^// vectorised: ${name} " "" pattern "${expectation}")
            math(EXPR index "${index} + 1")
            math(EXPR vectorised_units "${vectorised_units} + 1")
            unit(${name}/vectorised/${kernel}-${index} REQUIRES ${name}/built COMMAND ${checks}/check_instructions.sh
                ${objdump} ${folder}/primecount/libprimecount.a remove_divisible_${kernel} ${pattern})
        endforeach()
    endforeach()

    # The counter's choice of kernel, and a count, on each processor that the
    # row names.
    string(REPLACE "," ";" choices "${PRIMEPI_${name}_choice}")
    list(REMOVE_ITEM choices -)
    foreach(choice IN LISTS choices)
        if(choice STREQUAL "here")
            set(model here)
            set(kernel ${kernel_here})
            set(on ${run})
        else()
            string(REPLACE "=" ";" choice "${choice}")
            list(GET choice 0 model)
            list(GET choice 1 kernel)
            primepi_run_command(${name} on ${model})
            unit(${name}/count-on/${model} REQUIRES ${name}/built
                COMMAND ${checks}/check_count.sh 4292870130 203185752 ${on} ${folder}/primepi)
        endif()
        unit(${name}/kernel-on/${model} REQUIRES ${name}/built
            PROPERTIES PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\." ${wine_lock}
            COMMAND env PRIMEPI_EXPECTED_KERNEL=${kernel} ${on} ${folder}/tests/primecount_tests${suffix}
                --gtest_filter=batch_count_test.runs_the_fastest_kernel_that_the_processor_has)
    endforeach()

    # Hardening: a Linux program's, as its way of linking allows; the Windows
    # program's, and its sources as built for Windows.
    if(runs STREQUAL "wine")
        unit(${name}/hardening REQUIRES ${name}/built COMMAND ${checks}/check_windows_program.sh ${folder})
        unit(${name}/clang-tidy COMMAND ${checks}/check_windows_sources.sh ${scratch}/${name}-sources
            ${source}/cmake/${PRIMEPI_${name}_toolchain}.cmake)
    elseif(PRIMEPI_${name}_static MATCHES "^static")
        unit(${name}/hardening REQUIRES ${name}/built
            COMMAND ${source}/tools/check_hardening.sh ${folder} ${PRIMEPI_${name}_static})
    endif()

    # Each of its files, as a user takes it.
    release_files(${name} files)
    foreach(file IN LISTS files)
        set(alone ${run})
        if(file MATCHES "\\.(deb|rpm|tar\\.gz)$")
            primepi_qemu(${name} alone)
        endif()
        unit(${name}/artifact/${file} REQUIRES release/summed PROPERTIES ${wine_lock}
            COMMAND ${checks}/check_artifact.sh ${out}/${file} ${version} ${PRIMEPI_${name}_static} ${folder} ${alone})
        if(file MATCHES "\\.deb$")
            list(APPEND debs ${out}/${file})
        elseif(file MATCHES "\\.rpm$")
            list(APPEND rpms ${out}/${file})
        endif()
    endforeach()

    # A Debian package that refuses older processors refuses those that the
    # row names, and names the archive of the row that serves them.
    if(PRIMEPI_${name}_refuses MATCHES "^(.*)=(.*)$")
        unit(${name}/refuses-older REQUIRES release/summed
            COMMAND ${checks}/check_preinst.sh ${out}/primepi_${version}_${PRIMEPI_${name}_debian}.deb
                ${CMAKE_MATCH_1} primepi-${version}-${PRIMEPI_${CMAKE_MATCH_2}_archive}.tar.gz
                armv5tel armv6l armv7l armv8l aarch64 i686 x86_64 mips mips64 ppc64le riscv64 s390x)
    endif()
endforeach()

if(vectorised_units EQUAL 0)
    message(FATAL_ERROR "No kernel's file says what vector instructions the compiler must make of it (// vectorised: ...)")
endif()

# The packages as Debian's and Fedora's tools see them: lintian, and rpmlint
# (packaging/rpmlint.toml says why the missing signature and the static
# program are no faults; doc/install.md, why each warning left is none).
unit(lintian REQUIRES release/summed COMMAND lintian --pedantic --info --fail-on error,warning ${debs})
unit(rpmlint REQUIRES release/summed COMMAND rpmlint -c packaging/rpmlint.toml ${rpms})

# The release's refusals: on another system, on another processor, with no
# key to sign with, and from a source tree with a file added.
set(refused ${scratch}/refused)
file(WRITE ${scratch}/os-release "ID=ubuntu\nVERSION_ID=\"22.04\"\n")
unit(release/refuses-another-system COMMAND ${checks}/check_refusal.sh "on Debian 12, not on ubuntu 22.04" ${refused}
    unshare --mount sh -c "mount --bind ${scratch}/os-release /etc/os-release && exec tools/release.sh ${refused}")
file(WRITE ${scratch}/arm64-dpkg/dpkg "#!/bin/sh\necho arm64\n")
file(CHMOD ${scratch}/arm64-dpkg/dpkg PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
unit(release/refuses-another-processor COMMAND ${checks}/check_refusal.sh "on an amd64 (x86-64) host, not arm64"
    ${refused} env PATH=${scratch}/arm64-dpkg:$ENV{PATH} tools/release.sh ${refused})
unit(release/refuses-an-unknown-key COMMAND ${checks}/check_refusal.sh "gpg has no secret key NOSUCHKEY" ${refused}
    env GNUPGHOME=${scratch}/no-gnupg tools/release.sh --sign NOSUCHKEY ${refused})
set(added ${scratch}/added)
unit(release/refuses-an-added-file REQUIRES release/source COMMAND sh -c
    "rm -rf '${added}' && mkdir '${added}' && tar -xzf '${out}/primepi-${version}.tar.gz' -C '${added}' && touch '${added}/primepi-${version}/added.txt' && exec '${checks}/check_refusal.sh' 'the tree holds other files than its source tarball did' '${refused}' '${added}/primepi-${version}/tools/release.sh' '${refused}'")

# The release again, from its source tarball, with everything varied; the two
# compared.
set(second ${scratch}/second-release)
unit(release/second REQUIRES release/source SETUP release/second PROPERTIES COST 80
    COMMAND ${checks}/second_release.sh ${out}/primepi-${version}.tar.gz ${second})
unit(release/compare REQUIRES release/summed release/second
    COMMAND ${checks}/compare_releases.sh ${out} ${second}/second ${PRIMEPI_COMMIT} ${version} ${second}/gnupg)
unit(release/version-order COMMAND ${checks}/check_version_order.sh ${version})
