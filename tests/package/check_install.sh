#!/usr/bin/env bash
# Checks of what `cmake --install` puts on a machine, each run on a fresh install
# into a temporary prefix whose name holds a space:
#   check_install.sh desktop-entry <build-dir>  the desktop entry is valid and names
#                                               the installed program, course and icons
#   check_install.sh metainfo <build-dir>       the AppStream metainfo is valid and
#                                               matches the desktop entry
#   check_install.sh checker <build-dir>        the installed course checker, its manual
#                                               page and the course format pass; the
#                                               installed course has no error or warning
#   check_install.sh docs <build-dir> <source>  the keyboard guide is installed as written,
#                                               and the manual page lists every key of
#                                               the README's table of keys
#   check_install.sh start <build-dir>          the program, started the way a desktop
#                                               starts the installed entry, maps its
#                                               window and shows the home page (run
#                                               under xvfb-run)
set -euo pipefail

mode=$1
build=$2
app_id=io.github.velnor.Velnor

tmp=$(mktemp -d)
cleanup() {
    if [ -n "${velnor_pid:-}" ] && kill "$velnor_pid" 2>/dev/null; then
        for _ in $(seq 50); do
            kill -0 "$velnor_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$velnor_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$tmp/velnor prefix"
"${CMAKE_COMMAND:-cmake}" --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
    cat "$tmp/install.log" >&2
    fail "cmake --install into a temporary prefix"
}
entry="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
course="$prefix/share/velnor/course"
# The runner that a student's compiled program runs under, where the installed program looks for it.
[ -x "$prefix/libexec/velnor/velnor-runner" ] || fail "velnor-runner is not installed in libexec/velnor"

# The value of a key of the [Desktop Entry] group, string escapes undone.
entry_value() {
    local line
    line=$(sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$entry" | head -n 1)
    printf '%b' "${line//\\s/ }"
}

# Our own texts are ASCII: Romanian without diacritics.
no_diacritics() {
    if LC_ALL=C grep -n '[^[:print:][:space:]]' "$1"; then
        fail "$1 holds characters outside ASCII"
    fi
}

case $mode in
desktop-entry)
    [ -f "$entry" ] || fail "no desktop entry at $entry"
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    no_diacritics "$entry"
    [ "$(entry_value Path)" = "$course" ] || fail "Path is '$(entry_value Path)', not the installed course $course"
    [ -f "$course/info/txHome.htm" ] || fail "the installed course has no info/txHome.htm"
    [ "$(entry_value Exec)" = "\"$prefix/bin/velnor\"" ] || fail "Exec is '$(entry_value Exec)', not the installed program"
    [ -x "$prefix/bin/velnor" ] || fail "no installed program"
    [ "$(entry_value Icon)" = "$app_id" ] || fail "Icon is not $app_id"
    for size in 16 32 48 64 128 256; do
        icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        [ -f "$icon" ] || fail "no ${size}x${size} icon"
        file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a ${size}x${size} PNG"
    done
    if readelf -d "$prefix/bin/velnor" | grep -Ei 'RPATH|RUNPATH'; then
        fail "the installed program carries a run-time library path"
    fi
    ;;
metainfo)
    [ -f "$metainfo" ] || fail "no metainfo at $metainfo"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net $metainfo"
    no_diacritics "$metainfo"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q '<summary xml:lang="ro">' "$metainfo" || fail "no Romanian summary"
    grep -q '<image>https://.*/docs/screenshot.png</image>' "$metainfo" || fail "no screenshot"
    [ -f "$entry" ] || fail "the launchable desktop entry is not installed"
    ;;
checker)
    [ -x "$prefix/bin/velnor-check" ] || fail "no installed velnor-check"
    [ -f "$prefix/share/man/man1/velnor-check.1.gz" ] || fail "no manual page for velnor-check"
    [ -f "$prefix/share/doc/velnor/course-format.md" ] || fail "no course-format.md"
    out=$(cd "$course" && "$prefix/bin/velnor-check") || fail "velnor-check on the installed course: $out"
    last=$(tail -n 1 <<<"$out")
    [[ $last == *": 0 erori, 0 avertismente" ]] || fail "the installed course: $out"
    if grep -E ': (eroare|avertisment): ' <<<"$out"; then
        fail "the installed course has findings"
    fi
    ;;
docs)
    source_dir=${3:?the source folder}
    guide="$prefix/share/doc/velnor/keyboard.md"
    [ -f "$guide" ] || fail "no keyboard.md in $prefix/share/doc/velnor"
    cmp -s "$guide" "$source_dir/docs/keyboard.md" || fail "the installed keyboard.md is not docs/keyboard.md"
    page="$prefix/share/man/man1/velnor.1.gz"
    [ -f "$page" ] || fail "no manual page for velnor"
    # The page as man shows it, without hyphenation or justification, its KEYS section alone.
    keys=$(zcat "$page" | sed '1i .nh\n.ad l' | groff -man -Tutf8 -P-cbou 2>/dev/null |
        sed -n '/^KEYS/,/^[A-Z]/p')
    [ -n "$keys" ] || fail "the manual page has no KEYS section"
    # The keys column of the README's table: every row's keys stand in the page, as one line.
    checked=0
    while IFS= read -r key; do
        grep -qF -- "$key" <<<"$keys" || fail "the manual page's KEYS do not list '$key'"
        checked=$((checked + 1))
    done < <(sed -n '/^## Keys/,/^## /p' "$source_dir/README.md" | awk -F'|' '/^\| / && !/^\| Key/ {
        gsub(/^ +| +$/, "", $2); print $2 }')
    [ "$checked" -gt 10 ] || fail "the README's table of keys was not read ($checked rows)"
    echo "keyboard.md installed; the manual page lists the keys of $checked rows"
    ;;
start)
    [ -n "${DISPLAY:-}" ] || fail "run under xvfb-run"

    # A private home, so the browser's profile lands in the temporary folder.
    export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" \
        XDG_CACHE_HOME="$tmp/home/.cache"
    mkdir -p "$HOME"
    # The DevTools endpoint lets the test see what the browser shows without touching
    # the program.
    port=$((20000 + RANDOM % 30000))
    export QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$port"

    # Start it as a desktop does: GLib's launcher reads Exec and Path from the entry.
    (cd / && gio launch "$entry") || fail "gio launch $entry"

    # The program's process: the one running the installed file.
    program=$(readlink -f "$prefix/bin/velnor")
    for _ in $(seq 50); do
        exe=$(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$program" -print -quit 2>/dev/null || true)
        if [ -n "$exe" ]; then
            velnor_pid=${exe#/proc/}
            velnor_pid=${velnor_pid%/exe}
            break
        fi
        sleep 0.1
    done
    [ -n "${velnor_pid:-}" ] || fail "the program did not start"
    [ "$(readlink "/proc/$velnor_pid/cwd")" = "$(readlink -f "$course")" ] ||
        fail "the program's current directory is $(readlink "/proc/$velnor_pid/cwd"), not the course"

    # Its window maps, titled, and the browser shows the entry's course's home page.
    "$(dirname "$0")/../../scripts/check-started-window.sh" "$velnor_pid" "$port" "$(entry_value Path)" ||
        fail "the started entry's window or home page"
    ;;
*)
    fail "unknown check $mode"
    ;;
esac
