#!/usr/bin/env bash
# Builds the Debian package velnor_<version>_<arch>.deb in build-deb/ (or the folder
# given), with Debian's own compiler and linker flags (hardening included). The build's
# Debian packages are the ones scripts/setup.sh installs.
#
#   packaging/build-deb.sh [-j JOBS] [FOLDER]
#
# The build runs JOBS jobs at once: -j, else CMAKE_BUILD_PARALLEL_LEVEL (CMake's own
# variable for it), else one per processor.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
while getopts "j:" option; do
    case $option in
    j) jobs=$OPTARG ;;
    *)
        echo "usage: $0 [-j JOBS] [FOLDER]" >&2
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
jobs=${jobs:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "velnor: the job count must be a whole number above 0, not '$jobs'" >&2
    exit 2
fi
out=$(realpath -m "${1:-$top/build-deb}")

for tool in cmake g++ dpkg-buildflags dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null; then
        echo "velnor: $tool is missing; run scripts/setup.sh first" >&2
        exit 1
    fi
done

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
# Warnings stay warnings here: a newer compiler's new warning must not break the package. Neither
# tests nor benchmarks go into it.
cmake -S "$top" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_BUILD_TESTS=OFF -DVELNOR_BUILD_BENCH=OFF \
    -DVELNOR_WERROR=OFF \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$out" --parallel "$jobs"
(cd "$out" && cpack -G DEB)
ls "$out"/velnor_*.deb
