#!/usr/bin/env bash
# orca-session.sh COMMAND...: runs COMMAND in a desktop session of its own with the screen reader
# Orca running, as a blind student's desktop has it: an X server (Xvfb) with a window manager
# (openbox), a D-Bus session with the accessibility bus, speech-dispatcher speaking through
# espeak-ng to a null audio output, and Orca writing what it says to a debug file. Every setting
# (Orca's, speech-dispatcher's, the ScreenReaderEnabled that the accessibility bus keeps in the
# user's settings) lives in a folder of the session's own, removed after it, so that no other test
# meets a screen reader it did not ask for. COMMAND sees ORCA_DEBUG_FILE (Orca's debug file, each
# spoken text on a line "SPEECH OUTPUT: '...'") and ORCA_SESSION_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ORCA_SESSION_STAGE:-}" ]; then
    # Outermost: the folder, then an X server, a D-Bus session on it and its window manager.
    dir=$(mktemp -d)
    # ORCA_KEEP, when set, is a folder that keeps Orca's debug file and the transcript afterwards.
    keep() {
        if [ -n "${ORCA_KEEP:-}" ]; then
            mkdir -p "$ORCA_KEEP"
            cp "$dir"/orca-debug.out "$dir"/transcript.txt "$dir"/*.log "$ORCA_KEEP"/ 2>/dev/null || true
        fi
        rm -rf "$dir"
    }
    trap keep EXIT
    mkdir -m 700 "$dir/runtime"
    export ORCA_SESSION_DIR=$dir ORCA_SESSION_STAGE=inner
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache \
        XDG_RUNTIME_DIR=$dir/runtime
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    set +e
    bash "$here/../gui/xvfb-test.sh" "${ORCA_SCREEN:-1280x1024}" \
        dbus-run-session -- bash "$here/../gui/wm-run.sh" bash "$0" "$@"
    status=$?
    set -e
    exit "$status"
fi

dir=$ORCA_SESSION_DIR
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT
fail() {
    echo "orca-session.sh: $*" >&2
    exit 2
}

# speech-dispatcher reads this folder's settings: espeak-ng, its audio to libao's null driver.
# (Through ALSA's null device instead, Orca stopped answering for good in 3 journeys of 12.)
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
LogLevel 3
LogDir "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "libao"
Timeout 0
CONF
printf 'default_driver=null\n' >"$HOME/.libao"
spd-say -w "proba" || fail "speech-dispatcher does not speak"

# The accessibility bus, and the screen reader's mark on it that programs read (kept by the launcher
# in this session's settings).
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null ||
    fail "the accessibility bus does not start"

# Orca's own settings: its debug file written a line at a time, so that a reader sees each spoken
# text as soon as it is said (Orca keeps the file buffered otherwise).
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import faulthandler
import signal
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
    # What it says and the events it meets (INFO), without the finer detail that slows it down.
    debug.debugLevel = debug.LEVEL_INFO
    # Where Orca stands, into the debug file, when a test that waits for it in vain asks (SIGUSR1).
    faulthandler.register(signal.SIGUSR1, file=debug.debugFile, all_threads=True)
PY
export ORCA_DEBUG_FILE=$dir/orca-debug.out
orca --replace --debug-file="$ORCA_DEBUG_FILE" >"$dir/orca.log" 2>&1 &
pids+=($!)
export ORCA_PID=$!

"$@"
