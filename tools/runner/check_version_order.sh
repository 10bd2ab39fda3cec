#!/usr/bin/env bash
# VERSION sorts after the last release that CHANGELOG.md names, and, not yet
# released, before the release that it leads to, in dpkg's, rpm's and npm's
# orderings.
# Usage: check_version_order.sh VERSION (from the source)
set -euo pipefail
version=$1
last=$(sed -n 's/^## \([0-9.]*\) (.*/\1/p' CHANGELOG.md | grep -vxF "$version" | head -n 1)
[ -n "$last" ] || { echo "CHANGELOG.md names no release before $version" && exit 1; }
npm_semver=$(npm root -g)/npm/node_modules/semver
pairs=("$last $version")
[[ $version != *~dev ]] || pairs+=("$version ${version%~dev}")
for pair in "${pairs[@]}"; do
    read -r lower higher <<<"$pair"
    echo "$lower < $higher"
    dpkg --compare-versions "$lower" lt "$higher"
    [ "$(rpm --eval "%{lua: print(rpm.vercmp('$lower', '$higher'))}")" = -1 ]
    node -e "process.exit(require('$npm_semver').lt('${lower/\~/-}', '${higher/\~/-}') ? 0 : 1)"
done
