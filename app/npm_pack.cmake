# Packs the npm package's folder into its tarball as npm packs one, each file
# under package/, and as the release makes its other archives, with GNU tar
# and gzip: the files in order of name, owned by root, dated by the changelog,
# readable by all, primepi.js alone executable. So the bytes are the same
# whatever npm, if any, is installed.
# Usage: cmake -DPROGRAM=primepi.js -DFOLDER=... -DTAR=tar -DGZIP=gzip -DDATE=SECONDS -DTARBALL=... -P npm_pack.cmake
get_filename_component(program_dir ${PROGRAM} DIRECTORY)
file(COPY_FILE ${PROGRAM} ${FOLDER}/primepi.js)
file(COPY_FILE ${program_dir}/primepi.wasm ${FOLDER}/primepi.wasm)
file(CHMOD ${FOLDER}/primepi.js PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${FOLDER}/LICENSE ${FOLDER}/NOTICE ${FOLDER}/README.md ${FOLDER}/package.json ${FOLDER}/primepi.1 ${FOLDER}/primepi.wasm
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(
    COMMAND ${TAR} --create --format=ustar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@${DATE}
        --transform=s,^,package/, --directory ${FOLDER} LICENSE NOTICE README.md package.json primepi.1 primepi.js primepi.wasm
    COMMAND ${GZIP} -9 -n
    OUTPUT_FILE ${TARBALL}
    COMMAND_ERROR_IS_FATAL ANY)
