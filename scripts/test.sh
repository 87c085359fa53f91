#!/usr/bin/env bash
# Builds Velnor with its tests and runs the whole suite; GUI tests open their windows
# under Xvfb with the real Qt WebEngine. VELNOR_BUILD_TYPE sets the build type (RelWithDebInfo
# unless set; CI builds Release).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cd "$top/build"
ctest --output-on-failure --timeout 300 --parallel "$(nproc)"
