#!/usr/bin/env bash
# Fails when a tracked C++ file of ours is not formatted as .clang-format says, and lists
# each one. Uses Debian 12's clang-format 14, the version the files are formatted with.
# The course's example sources are left out: students read them as their authors wrote them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/ensure-packages.sh" clang-format-14 git
cd "$top"
mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' ':!:course/*')
bad=()
for f in "${files[@]}"; do
    if ! clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1; then
        bad+=("$f")
    fi
done
if ((${#bad[@]})); then
    echo "velnor: not formatted by .clang-format (clang-format-14 -i FILE):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "velnor: ${#files[@]} C++ files formatted as .clang-format says"
