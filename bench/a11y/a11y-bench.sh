#!/usr/bin/env bash
# a11y-bench.sh [BUILD]: velnor-a11y-bench with the accessibility bus off, then on (a D-Bus session
# with at-spi2-core's bus, Qt told to use it, and a reader that listens to every event of the
# window and reads the page's tree as a screen reader does), the figures side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
bench=$build/bench/a11y/velnor-a11y-bench
off=$(mktemp) on=$(mktemp)
trap 'rm -f "$off" "$on"' EXIT
screen=(-s "-screen 0 1280x800x24 -nolisten tcp")

xvfb-run -a "${screen[@]}" env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$bench" >"$off"
dbus-run-session -- bash -c '
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    xvfb-run -a '"'${screen[1]}'"' bash -c "
        \"$0\" > \"$1\" &
        bench=\$!
        /usr/bin/python3 \"$2\" \$bench &
        reader=\$!
        wait \$bench
        kill \$reader 2>/dev/null || true
    "
' "$bench" "$on" "$here/reader.py"

echo "velnor-a11y-bench: the window's longest hold and the total time of each load, bus off | bus on"
paste -d'|' "$off" "$on" | awk -F'|' '{ printf "%-60s | %s\n", $1, substr($2, 29) }'
