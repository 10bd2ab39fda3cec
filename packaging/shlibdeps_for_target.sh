#!/usr/bin/env bash
# dpkg-shlibdeps for a cross build's Debian package, as CPack calls it
# (packaging/cpack_project_config.cmake): the dependencies are read from
# Debian's own runtimes for the target architecture, fetched into FOLDER by
# packaging/target_runtimes.sh the first time, never installed on this
# machine.
# Usage: packaging/shlibdeps_for_target.sh DEBIAN_ARCHITECTURE FOLDER DPKG-SHLIBDEPS-ARGUMENT...
set -euo pipefail
architecture=$1 folder=$2
shift 2
if [ ! -f "$folder/versions" ]; then
    "$(dirname "$0")/target_runtimes.sh" "$architecture" "$folder" >&2
fi
package_trees=()
for tree in "$folder"/*/DEBIAN; do
    package_trees+=("-S${tree%/DEBIAN}")
done
# The target's architecture, so that its multiarch folders are searched.
DEB_HOST_ARCH=$architecture exec dpkg-shlibdeps "${package_trees[@]}" "$@"
