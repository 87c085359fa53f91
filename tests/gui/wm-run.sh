#!/usr/bin/env bash
# wm-run.sh COMMAND...: runs a command on the display in DISPLAY with a window manager on it
# (Debian's openbox), as on a desktop, and ends the window manager after it. The command starts
# once the manager has told the display it runs (_NET_SUPPORTING_WM_CHECK on the root window).
set -euo pipefail
[ -n "${DISPLAY:-}" ] || { echo "wm-run.sh: no DISPLAY" >&2; exit 2; }

config=$(mktemp -d) # its log
openbox --sm-disable >"$config/openbox.log" 2>&1 &
wm=$!
cleanup() {
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$config"
}
trap cleanup EXIT

# xprop -spy prints the root window's properties at once and again at each change (a line at a
# time through stdbuf: a pipe would hold its output); the manager's check window shows there once
# it runs. (Spying on that one atom sees nothing while the atom does not exist yet.)
found=
exec 3< <(exec timeout 20 stdbuf -oL xprop -root -spy 2>/dev/null)
spy=$!
while IFS= read -r line <&3; do
    if [[ $line == "_NET_SUPPORTING_WM_CHECK(WINDOW): window id"* ]]; then
        found=1
        break
    fi
done
kill "$spy" 2>/dev/null || true
exec 3<&-
if [ -z "$found" ]; then
    cat "$config/openbox.log" >&2
    echo "wm-run.sh: openbox did not start within 20 s" >&2
    exit 2
fi
"$@"
