#!/usr/bin/env bash
# check-started-window.sh PID PORT COURSE: the program started as process PID on the display in
# DISPLAY maps its window with the program's title, and the browser (its DevTools endpoint on
# 127.0.0.1:PORT, QTWEBENGINE_REMOTE_DEBUGGING) shows the home page of the course folder COURSE.
# Each wait is bounded: the window's by VELNOR_WINDOW_TIMEOUT seconds, the page's by
# VELNOR_START_TIMEOUT (both 60 unless set). Ends nothing: the caller ends the program.
set -euo pipefail
pid=$1 port=$2 course=$3
bound=${VELNOR_START_TIMEOUT:-60}
# The window's caption, and after it the application's display name, as Qt titles a window.
window_title="Velnor - FCIM QZ-417 Rusu"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# xdotool's --sync search waits for the X server to report a mapped window of the process
# (_NET_WM_PID), however long the program takes to build and start; the wait ends early when the
# process ends.
window_bound=${VELNOR_WINDOW_TIMEOUT:-$bound}
found=$(mktemp)
trap 'rm -f "$found"' EXIT
timeout "$window_bound" xdotool search --sync --onlyvisible --pid "$pid" --name '^Velnor - ' >"$found" &
search=$!
tail --pid="$pid" -f /dev/null &
ended=$!
wait -n "$search" "$ended" || true
if kill -0 "$search" 2>/dev/null; then
    kill "$search" "$ended" 2>/dev/null || true
    fail "process $pid ended before its window mapped"
fi
kill "$ended" 2>/dev/null || true
window=$(head -n 1 "$found")
[ -n "$window" ] || fail "no window of process $pid mapped within $window_bound s"
[ "$(xdotool getwindowname "$window")" = "$window_title" ] ||
    fail "the window's title is '$(xdotool getwindowname "$window")', not '$window_title'"
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "the window $window is not viewable"
echo "window mapped: $window, '$window_title'"

home=$course/info/txHome.htm
page_title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:Ip' "$home" | head -n 1)
[ -n "$page_title" ] || fail "the home page $home has no title"
home_url="file://${course// /%20}/info/txHome.htm"

# The DevTools list of pages; the server keeps the connection open, so read just the body that
# its header announces.
devtools_pages() {
    local line length=0
    exec 3<>"/dev/tcp/127.0.0.1/$port" || return 1
    printf 'GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:%s\r\n\r\n' "$port" >&3
    while IFS= read -r -t 5 line <&3 && [ "${line%$'\r'}" != "" ]; do
        if [[ ${line,,} =~ ^content-length:\ *([0-9]+) ]]; then
            length=${BASH_REMATCH[1]}
        fi
    done
    timeout 5 head -c "$length" <&3 || true
    exec 3<&-
}
# The endpoint tells no event of its own: its list is read again until the page is there.
deadline=$((SECONDS + bound))
while :; do
    pages=$(devtools_pages 2>/dev/null || true)
    if grep -qF "\"url\": \"$home_url\"" <<<"$pages" && grep -qF "\"title\": \"$page_title\"" <<<"$pages"; then
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended before the home page loaded"
    if ((SECONDS > deadline)); then
        printf '%s\n' "$pages" >&2
        fail "the home page $home_url (title '$page_title') did not load"
    fi
    sleep 0.5
done
echo "home page loaded: $home_url, '$page_title'"
