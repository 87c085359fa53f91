#!/usr/bin/env bash
# window-search-bench.sh [BUILD-DIR]: the search in the real window (velnor-window-search-bench) on
# Debian's cppreference pages as the course, under Xvfb: from the Enter key to the list painted with
# its rows' titles and lines, "Doar textul paginilor" unticked and ticked, on every core the process
# may use and then on two (taskset -c 0,1). Prints the figures side by side with the targets: the
# list within 0.1 s, within 0.2 s with the page text, on all cores and on two.
# environment: RUNS (default 7), WORDS (default "printf std::vector velnorAbsentWord")
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
"$top/scripts/ensure-packages.sh" cppreference-doc-en-html xvfb util-linux bc
cmake --build "$build" --target velnor-window-search-bench >&2
bench=$build/bench/search/velnor-window-search-bench
cppref=/usr/share/cppreference/doc/html
read -r -a words <<<"${WORDS:-printf std::vector velnorAbsentWord}"
export RUNS=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window keeps the student's place: in folders of the run's own, never the user's.
export XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data
screen='-screen 0 1280x800x24 -nolisten tcp'

echo "Search in the window, cppreference as the course ($(find "$cppref" -name '*.htm*' | wc -l) pages), $RUNS runs each, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for cores in all 2; do
    if [ "$cores" = all ]; then
        xvfb-run -a -s "$screen" "$bench" "$cppref" "${words[@]}" >"$work/$cores" 2>/dev/null
    else
        xvfb-run -a -s "$screen" taskset -c 0,1 "$bench" "$cppref" "${words[@]}" >"$work/$cores" 2>/dev/null
    fi
    echo
    echo "cores: $cores"
    cat "$work/$cores"
done

echo
echo "Targets (median, Enter to the list painted):"
failed=0
for cores in all 2; do
    while read -r word text hits median _ _ _ threads; do
        limit=100
        if [ "$text" = bifat ]; then limit=200; fi
        verdict=met
        if [ "$(echo "$median > $limit" | bc)" -eq 1 ]; then verdict="NOT MET"; failed=1; fi
        printf '  %-5s cores (%2s threads) %-20s %-8s %8s ms  (target <= %s ms)  %s\n' "$cores" "$threads" "$word" \
            "$text" "$median" "$limit" "$verdict"
    done < <(tail -n +2 "$work/$cores")
done
exit $failed
