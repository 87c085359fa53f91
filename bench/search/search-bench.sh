#!/usr/bin/env bash
# Velnor's tree search side by side with its literal baseline, ripgrep and grep, in one
# run with a warm cache, on two real trees from Debian's packages: the Linux kernel
# source (unpacked once into a cache folder) and the cppreference HTML pages. For a word
# found nowhere and for a common word it prints each tool's wall time and peak memory,
# the ratios against Velnor's targets, and compares Velnor's hits with grep's, giving
# the rule behind every difference. Velnor and ripgrep run with all the threads they take by
# themselves, on two cores (velnor-2 under taskset -c 0,1, rg-2 the same with -j2) and with one thread
# each (velnor-1, rg-1); the threads Velnor used are printed. On the kernel source it also times both
# from a cold cache (every file dropped from the page cache with posix_fadvise(DONTNEED) before each
# run), and the shown-text search of the cppreference pages ("Doar textul paginilor", velnor-text).
# Last (unless VIEWER=0), it times the viewer on a 50 MB file, a 200 MB one and files of one line
# of 150 MB and 1 GiB, and keys typed near the top of a source of 10 million lines: the kernel's
# code, and lines that no comment closes (each key within 50 ms).
#
# usage: search-bench.sh [BUILD-DIR]   (default: the repository's build/)
# environment: VELNOR_BENCH_CACHE (default ~/.cache/velnor-bench), RUNS (default 5; three
#              times as many on the smaller cppreference tree),
#              ABSENT_WORD, COMMON_WORD (default spin_lock_irqsave in the kernel, include in
#              cppreference), VIEWER_MAX_S (default 120), VIEWER (0: no viewer figures)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
if [ ! -e "$build/CMakeCache.txt" ]; then
    echo "search-bench: $build is no configured build folder; run scripts/setup.sh first" >&2
    exit 2
fi
build=$(cd "$build" && pwd)
cache=${VELNOR_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velnor-bench}
runs=${RUNS:-5}
absent_word=${ABSENT_WORD:-velnorAbsentWord}
common_word=${COMMON_WORD:-}
export LC_ALL=C

# --- what the benchmark needs -----------------------------------------------------------
packages=(linux-source-6.1 cppreference-doc-en-html ripgrep time bc)
"$top/scripts/ensure-packages.sh" "${packages[@]}"

kernel=$cache/linux-source-6.1
if [ ! -e "$kernel/.unpacked" ]; then
    echo "unpacking the kernel source into $cache (once)" >&2
    rm -rf "$kernel"
    mkdir -p "$cache"
    tar -xJf /usr/src/linux-source-6.1.tar.xz -C "$cache"
    touch "$kernel/.unpacked"
fi
cppref=/usr/share/cppreference/doc/html

cmake --build "$build" --target velnor-search-bench velnor-viewer-bench >&2
search_bench=$build/bench/search/velnor-search-bench
viewer_bench=$build/bench/search/velnor-viewer-bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- measuring --------------------------------------------------------------------------
# run_once NAME CMD...: runs CMD once with its output in $work/NAME.out, adds its wall time
# to walls[NAME] and its processor time (user + system) to cpus[NAME], and keeps the
# largest peak resident set in peaks[NAME] (KiB). Processor time shows the work done
# whatever else the machine runs meanwhile.
declare -A walls=() cpus=() peaks=()
run_once() {
    local name=$1
    shift
    local start end kib user sys
    # The shell's own clock: reading it starts no process, which would add its time to a short run.
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$@" >"$work/$name.out" 2>"$work/$name.err" || true
    end=$EPOCHREALTIME
    walls[$name]+="$(echo "$end - $start" | bc) "
    read -r kib user sys < <(tail -n 1 "$work/rss")
    cpus[$name]+="$(echo "$user + $sys" | bc) "
    if ((kib > ${peaks[$name]:-0})); then peaks[$name]=$kib; fi
}

median() { printf '%s\n' $1 | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

ratio() { echo "scale=2; $1 / $2" | bc | sed 's/^\./0./'; }

# velnor_only and grep_only: the hits one tool lists and the other does not, each with
# the rule of ours that explains it, or UNEXPLAINED.
explain_differences() {
    local tree=$1 name=$2
    sort -u "$work/$name-velnor.out" >"$work/v.sorted"
    sort -u "$work/$name-grep.out" >"$work/g.sorted"
    comm -23 "$work/v.sorted" "$work/g.sorted" >"$work/velnor_only"
    comm -13 "$work/v.sorted" "$work/g.sorted" >"$work/grep_only"
    local path rel reason
    while IFS= read -r path; do
        rel=${path#"$tree"/}
        if [ -L "$path" ]; then
            reason="a link to a file: Velnor reads it, grep -r skips links"
        elif [[ $rel != */* && $rel =~ \.[hH] ]]; then
            reason="a .h/.H file in the start folder: a marker there only"
        else
            reason=UNEXPLAINED
        fi
        printf '    Velnor only: %s (%s)\n' "$rel" "$reason"
    done <"$work/velnor_only"
    while IFS= read -r path; do
        rel=${path#"$tree"/}
        if [[ /$rel =~ /\.[^/]*/ ]]; then
            reason="inside a hidden folder, which Velnor does not enter"
        elif [ ! -f "$path" ] || [ ! -r "$path" ]; then
            reason="not a readable regular file"
        else
            reason=UNEXPLAINED
        fi
        printf '    grep only: %s (%s)\n' "$rel" "$reason"
    done <"$work/grep_only"
    if [ ! -s "$work/velnor_only" ] && [ ! -s "$work/grep_only" ]; then
        echo "    the same $(wc -l <"$work/v.sorted") files"
    fi
}

failed=0
check() { # check LABEL VALUE LIMIT
    local verdict=met
    if [ "$(echo "$2 > $3" | bc)" -eq 1 ]; then
        verdict="NOT MET"
    fi
    printf '  %-58s %6s  (target <= %s)  %s\n' "$1" "$2" "$3" "$verdict"
}

# The speed targets hold on the kernel's source; on the cppreference pages (a few folders of large
# pages, where each tool's start is a good part of its time) the ratios are shown beside them, the
# window's own targets holding there (window-search-bench.sh).
speed() { # speed TREE LABEL VALUE LIMIT
    if [ "$1" = kernel ]; then
        check "$2" "$3" "$4"
    else
        printf '  %-58s %6s  (shown only)\n' "$2" "$3"
    fi
}

load() { cut -d' ' -f1-3 /proc/loadavg; }
printf 'Velnor tree search, median wall and processor time of %s runs (%s on cppreference), warm cache, %s cores, load average %s\n' \
    "$runs" "$((3 * runs))" "$(nproc)" "$(load)"
printf '  kernel: %s (%s files)\n  cppreference: %s (%s files)\n\n' "$kernel" \
    "$(find "$kernel" -type f | wc -l)" "$cppref" "$(find "$cppref" -type f | wc -l)"

"$search_bench" "$cppref" "$absent_word" 2>"$work/threads" >/dev/null
printf '  Velnor used %s threads; the process may use %s cores\n\n' \
    "$(grep -o '[0-9]* threads' "$work/threads" | cut -d' ' -f1)" "$(nproc)"

# Warm the page cache: every tool reads the same files.
rg -l -F -uuu -g '*.htm*' -g '*.[cC]*' -- "$absent_word" "$kernel" "$cppref" >/dev/null || true

printf '%-13s %-22s %-9s %9s %8s %10s %7s\n' tree word tool "wall s" "cpu s" "peak MiB" hits
tools=(velnor velnor-2 velnor-1 baseline rg rg-2 rg-1 grep)
summary=()
for tree_name in kernel cppreference; do
    if [ "$tree_name" = kernel ]; then tree=$kernel; else tree=$cppref; fi
    for kind in absent common; do
        if [ "$kind" = absent ]; then
            word=$absent_word
        elif [ -n "$common_word" ]; then
            word=$common_word
        elif [ "$tree_name" = kernel ]; then
            word=spin_lock_irqsave
        else
            word=include
        fi
        name=$tree_name-$kind
        # The tools take turns, run after run, so that a change in the machine's load
        # falls on all of them alike.
        # The small tree's runs are short and its medians noisy: it gets three times as many.
        tree_runs=$runs
        if [ "$tree_name" = cppreference ]; then tree_runs=$((3 * runs)); fi
        for ((run = 0; run < tree_runs; run++)); do
            run_once "$name-velnor" "$search_bench" "$tree" "$word"
            run_once "$name-velnor-2" taskset -c 0,1 "$search_bench" "$tree" "$word"
            run_once "$name-velnor-1" "$search_bench" --threads 0 "$tree" "$word"
            run_once "$name-baseline" "$search_bench" --baseline "$tree" "$word"
            run_once "$name-rg" rg -l -F -uuu -g '*.htm*' -g '*.[cC]*' -- "$word" "$tree"
            run_once "$name-rg-2" taskset -c 0,1 rg -j2 -l -F -uuu -g '*.htm*' -g '*.[cC]*' -- "$word" "$tree"
            run_once "$name-rg-1" rg -j1 -l -F -uuu -g '*.htm*' -g '*.[cC]*' -- "$word" "$tree"
            run_once "$name-grep" grep -rlF --include='*.htm*' --include='*.[cC]*' -- "$word" "$tree"
        done
        declare -A wall=() rss=()
        for tool in "${tools[@]}"; do
            wall[$tool]=$(median "${walls[$name-$tool]}")
            rss[$tool]=$(echo "scale=1; ${peaks[$name-$tool]} / 1024" | bc)
            printf '%-13s %-22s %-9s %9.3f %8.2f %10s %7s\n' "$tree_name" "$word" "$tool" "${wall[$tool]}" \
                "$(median "${cpus[$name-$tool]}")" "${rss[$tool]}" "$(wc -l <"$work/$name-$tool.out")"
        done
        summary+=("$(speed "$tree_name" "$tree_name, $kind word: Velnor / ripgrep, all threads" \
            "$(ratio "${wall[velnor]}" "${wall[rg]}")" 0.5)")
        summary+=("$(speed "$tree_name" "$tree_name, $kind word: Velnor / ripgrep, two cores each" \
            "$(ratio "${wall[velnor-2]}" "${wall[rg-2]}")" 1.0)")
        summary+=("$(speed "$tree_name" "$tree_name, $kind word: Velnor / ripgrep, one thread each" \
            "$(ratio "${wall[velnor-1]}" "${wall[rg-1]}")" 1.0)")
        if [ "$kind" = absent ]; then
            summary+=("$(speed "$tree_name" "$tree_name, word found nowhere: Velnor / ripgrep (the earlier bar)" \
                "$(ratio "${wall[velnor]}" "${wall[rg]}")" 0.9)")
        else
            faster=${wall[rg]}
            if [ "$(echo "${wall[grep]} < $faster" | bc)" -eq 1 ]; then faster=${wall[grep]}; fi
            summary+=("$(speed "$tree_name" "$tree_name, common word: Velnor / faster of ripgrep and grep" \
                "$(ratio "${wall[velnor]}" "$faster")" 1.0)")
        fi
        summary+=("$(check "$tree_name, $kind word: Velnor peak memory, MiB" "${rss[velnor]}" 64)")
        summary+=("  hits of $tree_name, $kind word, Velnor against grep:")
        summary+=("$(explain_differences "$tree" "$name")")
    done
done

# From a cold cache: the kernel, the word found nowhere, every file dropped before each run.
cold_runs=${COLD_RUNS:-3}
for ((run = 0; run < cold_runs; run++)); do
    "$search_bench" --drop-cache "$kernel"
    run_once cold-velnor "$search_bench" "$kernel" "$absent_word"
    "$search_bench" --drop-cache "$kernel"
    run_once cold-rg rg -l -F -uuu -g '*.htm*' -g '*.[cC]*' -- "$absent_word" "$kernel"
done
cold_velnor=$(median "${walls[cold-velnor]}")
cold_rg=$(median "${walls[cold-rg]}")
printf '%-13s %-22s %-9s %9.3f %8.2f %10s\n' kernel-cold "$absent_word" velnor "$cold_velnor" \
    "$(median "${cpus[cold-velnor]}")" "$(echo "scale=1; ${peaks[cold-velnor]} / 1024" | bc)"
printf '%-13s %-22s %-9s %9.3f %8.2f %10s\n' kernel-cold "$absent_word" rg "$cold_rg" \
    "$(median "${cpus[cold-rg]}")" "$(echo "scale=1; ${peaks[cold-rg]} / 1024" | bc)"
summary+=("$(check "kernel, cold cache, word found nowhere: Velnor / ripgrep" "$(ratio "$cold_velnor" "$cold_rg")" 1.0)")

# The pages' shown text ("Doar textul paginilor"): all cores and two.
for ((run = 0; run < 3 * runs; run++)); do
    run_once text-velnor "$search_bench" --page-text "$cppref" std::vector
    run_once text-velnor-2 taskset -c 0,1 "$search_bench" --page-text "$cppref" std::vector
done
for tool in velnor velnor-2; do
    printf '%-13s %-22s %-9s %9.3f %8.2f %10s %7s\n' cppref-text std::vector "$tool" "$(median "${walls[text-$tool]}")" \
        "$(median "${cpus[text-$tool]}")" "$(echo "scale=1; ${peaks[text-$tool]} / 1024" | bc)" \
        "$(wc -l <"$work/text-$tool.out")"
done

print_targets() {
    echo
    echo "Targets, ratios measured in this run (load average now $(load)):"
    printf '%s\n' "${summary[@]}"
    if printf '%s\n' "${summary[@]}" | grep -q 'NOT MET\|UNEXPLAINED'; then failed=1; fi
}
if [ "${VIEWER:-1}" = 0 ]; then
    print_targets
    exit $failed
fi

# The viewer: a 50 MB source file with CR LF line ends, read as opening a hit reads it.
big=$cache/viewer-50MB.c
if [ ! -e "$big" ]; then
    # head ends the pipe early on purpose.
    (
        set +o pipefail
        find "$kernel/drivers" -name '*.c' -print0 | xargs -0 cat 2>/dev/null | sed 's/$/\r/' |
            head -c 52428800 >"$big.tmp"
    )
    mv "$big.tmp" "$big"
fi
"$viewer_bench" "$big" >"$work/viewer" 2>&1 || true
viewer_hold=$(grep -o 'slice by slice.*window held at most [0-9]* ms' "$work/viewer" | grep -o '[0-9]* ms$' | cut -d' ' -f1)
viewer_line=$(cat "$work/viewer")
# The code viewer (line numbers, colours) against the plain edit it replaced, on the 50 MB source
# and on the bundled course's largest source.
largest=$(find "$top/course" -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -printf '%s %p\n' |
    sort -n | tail -1 | cut -d' ' -f2-)
"$viewer_bench" "$largest" >"$work/viewer-small" 2>&1 || true
# Editing a large source: "/*" and two BackSpaces on line 3 of 10 million lines of the kernel's
# drivers, and of 10 million short lines that no "*/" follows (the comment runs to the end).
lines10m=$cache/viewer-10M-lines.c
if [ ! -e "$lines10m" ]; then
    (
        set +o pipefail
        find "$kernel/drivers" -name '*.c' -print0 | xargs -0 cat 2>/dev/null | head -n 10000000 >"$lines10m.tmp"
    )
    mv "$lines10m.tmp" "$lines10m"
fi
yes 'int x = 1; // unu' | head -n 10000000 >"$work/open-comment-10M.c"
edit_lines=()
for file in "$lines10m" "$work/open-comment-10M.c"; do
    edit_lines+=("$(VELNOR_VIEWER_BENCH_EDIT_ONLY=1 "$viewer_bench" "$file" 2>&1 | grep '^viewer:' || true)")
done
code_ratio() { # code_ratio FILE WHAT: the code viewer's ratio to the plain edit for WHAT
    grep -o "$2 [^(]*([0-9.]*x)" "$1" | grep -o '[0-9.]*x' | tr -d x
}

# Files no course should hold, opened all the same: 200 MB of code, and one line of 150 MB and of
# 1 GiB (holes: NUL bytes, as truncate makes them). A fill still going after VIEWER_MAX_S seconds
# (default 120) is stopped and its progress shown.
viewer_max=${VIEWER_MAX_S:-120}
big200=$cache/viewer-200MB.c
if [ ! -e "$big200" ]; then
    for _ in 1 2 3 4; do cat "$big"; done >"$big200.tmp"
    mv "$big200.tmp" "$big200"
fi
truncate -s 150M "$work/one-line-150MB.c"
truncate -s 1G "$work/one-line-1GiB.c"
extra_viewer=()
for file in "$big200" "$work/one-line-150MB.c" "$work/one-line-1GiB.c"; do
    extra_viewer+=("$(VELNOR_VIEWER_BENCH_MAX_S=$viewer_max "$viewer_bench" "$file" 2>&1 | grep '^viewer:' || true)")
done

print_targets
echo
echo "Viewer, $(du -h "$big" | cut -f1) file:"
echo "$viewer_line"
viewer_check=$(check "viewer: 50 MB file, longest hold of the window, ms" "${viewer_hold:-9999}" 100)
echo "$viewer_check"
if grep -q 'NOT MET' <<<"$viewer_check"; then failed=1; fi
code_checks=(
    "$(check "code viewer/plain edit, 50 MB: first lines" "$(code_ratio "$work/viewer" 'first lines')" 1.2)"
    "$(check "code viewer/plain edit, 50 MB: longest hold" "$(code_ratio "$work/viewer" 'longest hold')" 1.2)"
    "$(check "code viewer/plain edit, 50 MB: peak memory" "$(code_ratio "$work/viewer" 'peak memory')" 1.3)"
)
printf '%s\n' "${code_checks[@]}"
if printf '%s\n' "${code_checks[@]}" | grep -q 'NOT MET'; then failed=1; fi
echo
echo "Viewer, the course's largest source, $largest:"
grep '^viewer:' "$work/viewer-small"
echo
echo "Viewer, files no course should hold:"
printf '%s\n' "${extra_viewer[@]}"
echo
echo "Viewer, keys typed on line 3 of 10 million lines (kernel code, then a comment left open):"
printf '%s\n' "${edit_lines[@]}"
slowest_key=$(printf '%s\n' "${edit_lines[@]}" | grep -o 'answered (handled and painted) in [0-9.]* ms' |
    grep -o '[0-9.]* ms' | cut -d' ' -f1 | sort -n | tail -1)
key_check=$(check "viewer: a key in a 10-million-line source, ms" "${slowest_key:-9999}" 50)
echo "$key_check"
if grep -q 'NOT MET' <<<"$key_check"; then failed=1; fi
exit $failed
