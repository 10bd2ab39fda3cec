# The release's own units, beside each target's packages: the source
# tarball, the build record and SHA256SUMS, all in PRIMEPI_OUT.
set(out ${PRIMEPI_OUT})
if(NOT PRIMEPI_COMMIT)
    message(FATAL_ERROR "The release needs PRIMEPI_COMMIT, the commit that the source is")
endif()
set(tarball primepi-${version}.tar.gz)
set(record primepi-${version}.buildinfo)
unit(release/source SETUP release/source
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/source_tarball.sh ${out}/${tarball} ${version} ${PRIMEPI_COMMIT})

# Each target's compiler, strip and static runtimes, read from its build, and
# what the ledger of whole proofs holds of its counting library's bytes; then
# the record of them all. A release commit ships only kernels proven for every
# candidate; a development build says what it lacks, and goes on.
set(build_folders)
set(packed)
set(recorded)
set(release_commit OFF)
if(NOT version MATCHES "~dev")
    set(release_commit ON)
endif()
foreach(name IN LISTS names)
    list(APPEND build_folders ${PRIMEPI_BUILD_PREFIX}${name})
    list(APPEND packed ${name}/packed)
    list(APPEND recorded ${name}/recorded ${name}/proven)
    unit(${name}/record REQUIRES ${name}/configured SETUP ${name}/recorded
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/build_record.sh toolchain ${PRIMEPI_BUILD_PREFIX}${name})
    unit(${name}/proven REQUIRES ${name}/built SETUP ${name}/proven
        COMMAND ${CMAKE_COMMAND} -DMODE=record -DBUILD=${PRIMEPI_BUILD_PREFIX}${name} -DNAME=${name}
            -DPROOF=${PRIMEPI_${name}_proof} -DLEDGER=${PRIMEPI_LEDGER} -DRELEASE=${release_commit}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/ledger.cmake)
endforeach()
unit(release/record REQUIRES ${recorded} SETUP release/recorded
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/build_record.sh record ${out}/${record} ${version} ${PRIMEPI_COMMIT} ${build_folders})

# The source of the glibc that the Linux programs hold, beside them.
set(linked_glibc)
set(glibc_source_unit)
foreach(name IN LISTS names)
    if(NOT PRIMEPI_${name}_static STREQUAL "-")
        list(APPEND linked_glibc ${name})
    endif()
endforeach()
if(linked_glibc)
    set(glibc_source primepi-${version}-glibc-source.tar)
    list(TRANSFORM linked_glibc APPEND /configured OUTPUT_VARIABLE configured)
    list(TRANSFORM linked_glibc PREPEND ${PRIMEPI_BUILD_PREFIX} OUTPUT_VARIABLE glibc_builds)
    unit(release/glibc-source REQUIRES ${configured} SETUP release/glibc-source
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/glibc_source.sh ${out}/${glibc_source} ${version} ${glibc_builds})
    list(APPEND all_files ${glibc_source})
    set(glibc_source_unit release/glibc-source)
endif()
list(APPEND all_files ${tarball} ${record})
string(REPLACE ";" "," all_files "${all_files}")
unit(release/sums REQUIRES release/source release/recorded ${glibc_source_unit} ${packed} SETUP release/summed
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFILES=${all_files} -P ${CMAKE_CURRENT_SOURCE_DIR}/sums.cmake)
