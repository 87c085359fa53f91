#!/usr/bin/env bash
# ci-sanitize.sh SANITIZERS TARGETS [CTEST ARGS...]: builds TARGETS (comma-separated) into build-asan/ or build-tsan/ with
# VELNOR_SANITIZE=SANITIZERS (address,undefined or thread) and runs the tests ctest selects
# there. Only TARGET and what it needs are built; the tests stop at the first report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sanitizers=$1 target=$2
shift 2
"$top/scripts/ensure-packages.sh" cmake g++ make libasan8 libubsan1 libtsan2
case $sanitizers in
    *thread*) dir="$top/build-tsan" ;;
    *) dir="$top/build-asan" ;;
esac
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_SANITIZE="$sanitizers" "${launcher[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target ${target//,/ }
cd "$dir"
ctest --output-on-failure --timeout 600 --parallel "$(nproc)" --no-tests=error "$@"
