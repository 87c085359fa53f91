#!/usr/bin/env bash
# ci-fuzz.sh [SECONDS]: builds every target of the tree (the program, the checker, the tests, the
# benchmarks and the libFuzzer targets of fuzz/) into build-fuzz/ with clang 14, so that code
# only GCC accepts is caught, and runs each fuzz target for SECONDS (30 by default) from its seed
# corpus. Fails on any finding: a
# crash, a sanitizer report, a broken property, a timeout or running out of memory. What a
# run learns stays in build-fuzz/; the input of a finding is printed and kept in
# build-fuzz/findings/, to go into fuzz/corpus/<target>/ with its fix.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
"$top/scripts/ensure-packages.sh" cmake make clang-14 libclang-rt-14-dev
dir="$top/build-fuzz"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_FUZZ=ON \
    "${launcher[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"

mkdir -p "$dir/findings"
failed=()
for seeds in "$top"/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    learned="$dir/learned/$name"
    mkdir -p "$learned"
    echo "velnor: fuzz_$name for ${seconds}s from $(find "$seeds" -type f | wc -l) seeds"
    # New inputs go to the first folder; the seeds are only read.
    if ! ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$name-" "$learned" "$seeds" 2>"$dir/fuzz_$name.log"; then
        failed+=("$name")
        tail -n 60 "$dir/fuzz_$name.log" >&2
    fi
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
        "$dir/fuzz_$name.log" || true
done
if ((${#failed[@]})); then
    echo "velnor: fuzz findings in: ${failed[*]} (inputs in $dir/findings/)" >&2
    exit 1
fi
