#!/usr/bin/env bash
# a11y-bench.sh [BUILD]: velnor-a11y-bench with the accessibility bus off, then on (a D-Bus session
# with at-spi2-core's bus, Qt told to use it, and a reader that listens to every event of the
# window and reads each loaded page's tree as a screen reader does), the figures side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
bench=$build/bench/a11y/velnor-a11y-bench

if [ "${2:-}" = --with-reader ]; then
    # Inside the D-Bus session and the X server: the benchmark, and the reader beside it.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    "$bench" >"$3" &
    pid=$!
    /usr/bin/python3 "$here/reader.py" "$pid" &
    reader=$!
    wait "$pid"
    kill "$reader" 2>/dev/null || true
    exit 0
fi

off=$(mktemp) on=$(mktemp)
# The window keeps the student's place: in folders of the run's own, never the user's.
state=$(mktemp -d)
trap 'rm -rf "$off" "$on" "$state"' EXIT
export XDG_STATE_HOME=$state/state XDG_DATA_HOME=$state/data
screen='-screen 0 1280x800x24 -nolisten tcp'
xvfb-run -a -s "$screen" env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$bench" >"$off"
dbus-run-session -- xvfb-run -a -s "$screen" bash "$0" "$build" --with-reader "$on"

echo "velnor-a11y-bench: each load's total time and the window's longest hold, bus off | bus on"
paste -d'|' "$off" "$on" | awk -F'|' '{ printf "%-53s | %s\n", $1, substr($2, 30) }'
