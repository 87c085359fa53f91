#!/usr/bin/env bash
# scripts/check-layers.sh on small trees laid out by the table of docs/architecture.md: one file
# per case added to an otherwise clean tree, and whether the check passes or names the fault.
#   check_layers_test.sh <source-dir>
set -euo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A tree with every folder of the table, each with its CMakeLists.txt and one header, and
# tests' own sub-folders.
clean_tree() {
    rm -rf "$tmp/tree"
    mkdir -p "$tmp/tree/docs"
    cp "$source_dir/docs/architecture.md" "$tmp/tree/docs/"
    local folder
    for folder in $(sed -n '/^## Who may include whom/,/^## /p' "$source_dir/docs/architecture.md" |
        sed -n 's/^| \([a-z]*\) |.*/\1/p' | grep -vx folder); do
        mkdir -p "$tmp/tree/$folder"
        touch "$tmp/tree/$folder/CMakeLists.txt" "$tmp/tree/$folder/$folder.h"
    done
    mkdir -p "$tmp/tree/tests/unit" "$tmp/tree/tests/gui"
    touch "$tmp/tree/tests/gui/guitest.h"
    printf '#include "core/core.h"\n' >"$tmp/tree/search/search.cpp"
}

# file|its include line|expected: "pass", or a text the check must print
cases=(
    'search/a.cpp|#include "core/core.h"|pass'
    'search/a.cpp|#include "search.h"|pass'
    'core/a.cpp|#include "search/search.h"|core may not include search/'
    'links/a.h|#  include "viewer/viewer.h"|links may not include viewer/'
    'app/a.cpp|#include "window/window.h"|pass'
    'check/a.cpp|#include "window/window.h"|check may not include window/'
    'fuzz/a.cpp|#include "links/links.h"|pass'
    'fuzz/a.cpp|#include "window/window.h"|fuzz may not include window/'
    'fuzz/a.cpp|#include <viewer/viewer.h>|fuzz may not include viewer/'
    'fuzz/a.cpp|#include "core/nosuch.h"|core/nosuch.h is no file of the tree'
    'tests/unit/a_test.cpp|#include "window/window.h"|pass'
    'tests/unit/a_test.cpp|#include "gui/guitest.h"|pass'
    'tests/unit/a_test.cpp|#include "gui/nosuch.h"|gui/nosuch.h is no file of the tree'
    'tests/unit/a_test.cpp|#include "a_test.moc"|pass'
    'bench/search/a.cpp|#include "check/check.h"|pass'
    'bench/search/a.cpp|#include "../../core/core.h"|pass'
    'bench/search/a.cpp|#include "gui/guitest.h"|gui/guitest.h is no file of the tree'
    'window/a.cpp|#include <QWidget>|pass'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$c"
    clean_tree
    mkdir -p "$(dirname "$tmp/tree/$file")"
    printf '%s\n' "$line" >"$tmp/tree/$file"
    status=0
    bash "$source_dir/scripts/check-layers.sh" "$tmp/tree" >"$tmp/out" 2>&1 || status=$?
    if [ "$expected" = pass ]; then
        [ "$status" -eq 0 ] || fail "$file with '$line' failed: $(cat "$tmp/out")"
    else
        [ "$status" -ne 0 ] || fail "$file with '$line' passed"
        grep -qF "$file:1: $expected" "$tmp/out" || fail "$file with '$line': $(cat "$tmp/out"), not '$expected'"
    fi
done

# A folder of the table without its CMakeLists.txt.
clean_tree
rm "$tmp/tree/viewer/CMakeLists.txt"
if bash "$source_dir/scripts/check-layers.sh" "$tmp/tree" >"$tmp/out" 2>&1; then
    fail "a folder without CMakeLists.txt passed"
fi
grep -qF "viewer: no CMakeLists.txt of its own" "$tmp/out" || fail "no CMakeLists.txt: $(cat "$tmp/out")"
echo "check-layers.sh: $((${#cases[@]} + 1)) cases"
