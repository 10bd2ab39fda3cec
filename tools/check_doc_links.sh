#!/usr/bin/env bash
# Fails unless every relative link in README.md and doc/*.md resolves, to a
# file or folder of the tree and, where it names one, to a heading of that
# file; and unless every path that they name in backquotes is in the tree.
# A backquoted path is a word of letters, digits and ._-/ with a slash in it,
# not absolute and not in a build folder, that starts with a folder of the
# tree's top or ends with a file name that has a dot (a benchmark's name such
# as `slowest_walk_by/avx2` does neither); it is in the tree when it is a
# tracked path, or the end of one (`src/tables.hpp`). Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t tracked < <(git ls-files)
top_folders=$(printf '%s\n' "${tracked[@]}" | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u)
# Every tracked file and every folder above one, each as "/path".
paths=$(printf '%s\n' "${tracked[@]}" | awk -F/ '{ p = ""; for (i = 1; i <= NF; i++) { p = p "/" $i; print p } }' | sort -u)

# The anchors of a Markdown file's headings, as GitHub makes them: lower case,
# punctuation dropped but for - and _, spaces turned into -.
anchors() {
    sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

for doc in README.md doc/*.md; do
    folder=$(dirname "$doc")
    # Links: ](target), less those to other sites.
    while read -r target; do
        case "$target" in http://* | https://* | mailto:*) continue ;; esac
        file=${target%%#*} anchor=
        [[ $target == *#* ]] && anchor=${target#*#}
        resolved=$doc
        if [ -n "$file" ]; then
            resolved=$(realpath -m --relative-to=. "$folder/$file")
            if ! grep -qxF "/$resolved" <<<"$paths"; then
                fail "$doc: link to $target: no $resolved in the tree"
                continue
            fi
        fi
        if [ -n "$anchor" ] && ! anchors "$resolved" | grep -qxF "$anchor"; then
            fail "$doc: link to $target: no heading #$anchor in $resolved"
        fi
    done < <(grep -o '](\([^)]*\))' "$doc" | sed 's/^](\(.*\))$/\1/')
    # Paths in backquotes.
    while read -r path; do
        case "$path" in /* | build* | ./build* | ../*) continue ;; esac
        last=${path%/}
        last=${last##*/}
        grep -qxF "${path%%/*}" <<<"$top_folders" || [[ $last == *.* ]] || continue
        if ! grep -qE "/${path%/}\$" <<<"$paths"; then
            fail "$doc: \`$path\` is not in the tree"
        fi
    done < <(grep -o '`[A-Za-z0-9_./-]*/[A-Za-z0-9_./-]*`' "$doc" | tr -d '`')
done

if [ "$failures" -ne 0 ]; then
    echo "$failures broken links or paths" >&2
    exit 1
fi
echo "every link and backquoted path in README.md and doc/ resolves"
