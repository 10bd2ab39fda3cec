# Fails unless the newest version in CHANGELOG.md and in the Debian changelog
# is the project's version: a release names its changes in both. Changes not
# yet released stand above it in CHANGELOG.md, under "## Unreleased".
# Usage: cmake -DSOURCE_DIR=... -DVERSION=... -P check_changelogs.cmake
file(STRINGS ${SOURCE_DIR}/CHANGELOG.md headings REGEX "^## ")
list(REMOVE_ITEM headings "## Unreleased")
list(GET headings 0 newest)
if(NOT newest MATCHES "^## ${VERSION} \\(")
    message(FATAL_ERROR "CHANGELOG.md's newest entry is '${newest}', not version ${VERSION}")
endif()
file(STRINGS ${SOURCE_DIR}/packaging/changelog entries REGEX "^primepi \\(")
list(GET entries 0 newest)
if(NOT newest MATCHES "^primepi \\(${VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog's newest entry is '${newest}', not version ${VERSION}")
endif()
