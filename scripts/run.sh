#!/usr/bin/env bash
# Builds Velnor if needed and starts it on the bundled course: the program reads the
# course from its current directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Said before the build, which takes minutes on a fresh machine.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "velnor: no display to open the window on; run it under Xvfb: xvfb-run -a -s '-screen 0 1280x800x24' $0" >&2
    exit 1
fi
"$top/scripts/setup.sh"
cd "$top/build/course"
exec "$top/build/velnor"
