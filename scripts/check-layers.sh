#!/usr/bin/env bash
# Fails when a source of the product includes a header of a folder that its own folder may not
# include: the order of docs/architecture.md, checked the way Chromium's checkdeps checks its
# DEPS files. Run from anywhere; prints each include that runs against the order.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders its sources may include besides its own.
declare -A may=(
    [core]=""
    [state]="core"
    [search]="core"
    [links]="core"
    [system]="core"
    [run]="core system"
    [browser]="core links"
    [viewer]="core search"
    [window]="core state search links system run browser viewer"
    [app]="core state search links system run browser viewer window"
    [check]="core search links"
    [fuzz]="core search links"
)

status=0
for folder in "${!may[@]}"; do
    [ -d "$folder" ] || continue
    while IFS=: read -r file line include; do
        target=${include#*\"}
        target=${target%%/*}
        [ "$target" = "$folder" ] && continue
        case " ${may[$folder]} " in
        *" $target "*) ;;
        *)
            echo "$file:$line: $folder may not include $target/ (${include#\#include })" >&2
            status=1
            ;;
        esac
    done < <(grep -Hn -E '^#include "[a-z]+/' --include='*.h' --include='*.cpp' -r "$folder" || true)
done
# Each library folder is a library of its own and names its dependencies.
for folder in "${!may[@]}"; do
    if [ -d "$folder" ] && [ ! -f "$folder/CMakeLists.txt" ]; then
        echo "$folder: no CMakeLists.txt of its own" >&2
        status=1
    fi
done
if [ "$status" -eq 0 ]; then
    echo "layers: every include follows the order of docs/architecture.md"
fi
exit "$status"
