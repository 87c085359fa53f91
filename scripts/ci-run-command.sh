#!/usr/bin/env bash
# Runs the README's run command for a machine without a display, exactly as the README gives it,
# and checks that the program it starts maps its window with the program's title and shows the
# bundled course's home page; then ends the program. VELNOR_START_TIMEOUT bounds each wait once the
# program has started (seconds); the build before it is bounded by VELNOR_BUILD_TIMEOUT (1800).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What this check itself runs before the command's own set-up has installed anything.
scripts/ensure-packages.sh xvfb xauth xdotool x11-utils procps

# The command in backticks on the README's line that gives the one under Xvfb.
# shellcheck disable=SC2016 # the backticks are the README's, not a command
command=$(grep -o '`xvfb-run [^`]*scripts/run.sh`' README.md | head -n 1 | tr -d '`')
[ -n "$command" ] || fail "README.md gives no xvfb-run command for scripts/run.sh"
echo "README's run command: $command"

tmp=$(mktemp -d)
runner_pid=
velnor_pid=
cleanup() {
    if [ -n "$velnor_pid" ]; then kill "$velnor_pid" 2>/dev/null || true; fi
    if [ -n "$runner_pid" ]; then
        timeout 20 tail --pid="$runner_pid" -f /dev/null || kill "$runner_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# The browser's profile lands in the temporary folder; the DevTools endpoint lets the check see
# what the browser shows without touching the program.
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache"
port=$((20000 + RANDOM % 30000))
export QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$port"

# The command's words as the README writes them, its quotes undone by eval; exec, so that the job's
# process is xvfb-run's.
eval "exec $command" >"$tmp/run.log" 2>&1 &
runner_pid=$!

# xvfb-run starts the command as its child once its server is up; run.sh builds, then becomes the
# program (exec), so the child's process is the program's, on the child's display.
env_of() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | sed -n "s/^$2=//p"; }
# The child that xvfb-run starts with the server's display set.
command_child() {
    local pid
    for pid in $(ps -o pid= --ppid "$runner_pid"); do
        if [ -n "$(env_of "$pid" DISPLAY)" ]; then
            echo "$pid"
            return
        fi
    done
}
deadline=$((SECONDS + 30))
until velnor_pid=$(command_child) && [ -n "$velnor_pid" ]; do
    kill -0 "$runner_pid" 2>/dev/null || { cat "$tmp/run.log" >&2; fail "the command ended before starting run.sh"; }
    ((SECONDS < deadline)) || fail "xvfb-run started no command within 30 s"
    sleep 0.1
done
DISPLAY=$(env_of "$velnor_pid" DISPLAY) XAUTHORITY=$(env_of "$velnor_pid" XAUTHORITY)
export DISPLAY XAUTHORITY

# The build comes first: the window's wait covers it.
VELNOR_WINDOW_TIMEOUT=${VELNOR_BUILD_TIMEOUT:-1800} \
    "$top/scripts/check-started-window.sh" "$velnor_pid" "$port" "$top/build/course" || {
    tail -n 40 "$tmp/run.log" >&2
    exit 1
}
program=$top/build/app/velnor
[ "$(readlink -f "/proc/$velnor_pid/exe")" = "$program" ] || fail "run.sh started $(readlink -f "/proc/$velnor_pid/exe"), not $program"
[ "$(readlink "/proc/$velnor_pid/cwd")" = "$top/build/course" ] ||
    fail "the program's current directory is $(readlink "/proc/$velnor_pid/cwd"), not build/course"

# Ended as a session ends it; xvfb-run then ends its server and itself.
kill "$velnor_pid"
timeout 20 tail --pid="$velnor_pid" -f /dev/null || fail "the program did not end within 20 s of SIGTERM"
velnor_pid=
timeout 20 tail --pid="$runner_pid" -f /dev/null || fail "xvfb-run did not end after the program"
runner_pid=
echo "the README's run command starts the program, its window and home page shown"
