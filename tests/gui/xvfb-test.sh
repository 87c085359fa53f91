#!/usr/bin/env bash
# xvfb-test.sh WxH COMMAND...: runs a command on an X server of its own, a screen of WxH at 24 bits.
# The server chooses a free display itself and says which (-displayfd), so that the many tests that
# ctest starts at once never take the same number, as `xvfb-run -a` can when two look at once.
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
cleanup() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
# The server writes its display's number once it accepts connections; it ends the line then.
if ! read -r -t 30 number <"$dir/display" || [ -z "$number" ]; then
    cat "$dir/xvfb.log" >&2
    echo "xvfb-test.sh: Xvfb did not start within 30 s" >&2
    exit 2
fi
export DISPLAY=":$number"
unset XAUTHORITY
set +e
"$@"
status=$?
set -e
exit "$status"
