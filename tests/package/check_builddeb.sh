#!/usr/bin/env bash
# packaging/build-deb.sh runs as many build jobs as it is told: -j, else
# CMAKE_BUILD_PARALLEL_LEVEL, else one per processor; and it configures neither tests nor
# benchmarks. CMake and CPack are stood in for by stubs that note how the build was asked for, so no
# package is built.
#   check_builddeb.sh <source-dir>
set -euo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$tmp/bin"
cat >"$tmp/bin/cmake" <<'STUB'
#!/bin/sh
if [ "$1" = "--build" ]; then
    printf '%s\n' "$@" >"$STUB_NOTES/build-args"
else
    printf '%s\n' "$@" >"$STUB_NOTES/configure-args"
fi
# The configure step makes the build folder, as CMake's does.
while [ $# -gt 1 ]; do
    [ "$1" = "-B" ] && mkdir -p "$2"
    shift
done
STUB
cat >"$tmp/bin/cpack" <<'STUB'
#!/bin/sh
touch velnor_0_stub.deb
STUB
chmod +x "$tmp/bin/cmake" "$tmp/bin/cpack"
export STUB_NOTES=$tmp

# The job count the build was asked for, or the script's exit status when it refused; the
# first argument sets or unsets CMAKE_BUILD_PARALLEL_LEVEL, as env does.
jobs_of() {
    rm -f "$tmp/build-args"
    local status=0 level=$1
    shift
    env "$level" PATH="$tmp/bin:$PATH" "$@" >"$tmp/out.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "exit $status"
        return
    fi
    sed -n '/^--parallel$/{n;p;}' "$tmp/build-args"
}

script="$source_dir/packaging/build-deb.sh"
out="$tmp/deb"
cases=(
    "3|--unset=CMAKE_BUILD_PARALLEL_LEVEL bash $script -j 3 $out"
    "5|--unset=CMAKE_BUILD_PARALLEL_LEVEL bash $script -j5 $out"
    "2|CMAKE_BUILD_PARALLEL_LEVEL=2 bash $script $out"
    "4|CMAKE_BUILD_PARALLEL_LEVEL=2 bash $script -j 4 $out"
    "$(nproc)|--unset=CMAKE_BUILD_PARALLEL_LEVEL bash $script $out"
    "exit 2|--unset=CMAKE_BUILD_PARALLEL_LEVEL bash $script -j 0 $out"
    "exit 2|--unset=CMAKE_BUILD_PARALLEL_LEVEL bash $script -j many $out"
)
for c in "${cases[@]}"; do
    expected=${c%%|*}
    read -r -a command <<<"${c#*|}"
    got=$(jobs_of "${command[@]}")
    [ "$got" = "$expected" ] || fail "'${c#*|}': $got, not $expected ($(cat "$tmp/out.log"))"
done
# The package's build has no tests and no benchmarks.
for option in -DVELNOR_BUILD_TESTS=OFF -DVELNOR_BUILD_BENCH=OFF; do
    grep -qxF -- "$option" "$tmp/configure-args" || fail "configured without $option: $(tr '\n' ' ' <"$tmp/configure-args")"
done
# The folder given is still where the package goes.
[ -f "$out/velnor_0_stub.deb" ] || fail "no package in the folder given"
echo "build-deb.sh: ${#cases[@]} cases"
