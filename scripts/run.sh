#!/usr/bin/env bash
# Builds Velnor if needed and starts it on the bundled course: the program reads the
# course from its current directory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Set-up comes first: it also installs Xvfb, which the message below points to.
"$top/scripts/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "velnor: nu exista niciun ecran pe care sa se deschida fereastra; porniti programul cu Xvfb: xvfb-run -a -s '-screen 0 1280x800x24' $0" >&2
    exit 1
fi
cd "$top/build/course"
exec "$top/build/app/velnor"
