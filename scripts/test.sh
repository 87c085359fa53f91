#!/usr/bin/env bash
# Builds Velnor with its tests and runs the whole suite; GUI tests open their windows
# under Xvfb with the real Qt WebEngine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cd "$top/build"
ctest --output-on-failure --timeout 300 --parallel "$(nproc)"
