#!/usr/bin/env bash
# VERSION sorts after the last release that CHANGELOG.md names and after the
# version of the commit before this one, and, not yet released, before the
# release that it leads to, in dpkg's, rpm's and npm's orderings.
# Usage: check_version_order.sh VERSION (from the source, a clone)
set -euo pipefail
version=$1
last=$(sed -n 's/^## \([0-9.]*\) (.*/\1/p' CHANGELOG.md | grep -vxF "$version" | head -n 1)
[ -n "$last" ] || { echo "CHANGELOG.md names no release before $version" && exit 1; }
# The version that a build of the commit before this one carries, made by
# that commit's own sources.
parent=$(mktemp -d)
trap 'git worktree remove --force "$parent"' EXIT
git worktree add --quiet --detach "$parent" HEAD~1
previous=$(cmake -P "$parent/packaging/version.cmake")
npm_semver=$(npm root -g)/npm/node_modules/semver
pairs=("$last $version" "$previous $version")
[[ $version != *~dev* ]] || pairs+=("$version ${version%%~dev*}")
for pair in "${pairs[@]}"; do
    read -r lower higher <<<"$pair"
    echo "$lower < $higher"
    dpkg --compare-versions "$lower" lt "$higher"
    [ "$(rpm --eval "%{lua: print(rpm.vercmp('$lower', '$higher'))}")" = -1 ]
    node -e "process.exit(require('$npm_semver').lt('${lower/\~/-}', '${higher/\~/-}') ? 0 : 1)"
done
