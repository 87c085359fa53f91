#!/usr/bin/env bash
# orca-journey.sh VELNOR COURSE: a blind student's journey through Velnor with the screen reader
# Orca, by real keys (XTest, through the window system), each step checked against what Orca says
# (its debug file). Run inside orca-session.sh (scripts/ci-orca.sh does both). First Orca is proven
# to speak at all, on a small GTK dialog; then Velnor starts on COURSE (the bundled course) and is
# walked: the menu, a lesson read by lines in the reading view, F6, the page's find, a search with hits, a source hit in the viewer, a
# search without a hit, the exit; then, on a copy of the course, the program's message in place of
# a page that is not there. Prints the transcript of what Orca said, step by step.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
velnor=$1
course=$2
# shellcheck source=tests/a11y/orca-speech.sh
source "$here/orca-speech.sh"
speech_open

velnor_pid=
dialog_pid=
finish() {
    local status=$?
    if [ -n "$dialog_pid" ]; then kill "$dialog_pid" 2>/dev/null || true; fi
    if [ -n "$velnor_pid" ]; then kill "$velnor_pid" 2>/dev/null || true; fi
    speech_close
    echo "--- what Orca said:"
    cat "$ORCA_TRANSCRIPT"
    exit "$status"
}
trap finish EXIT

# keys KEY...: each key pressed and released through XTest, to the window that has the focus.
keys() {
    xdotool key --delay 60 "$@"
}

# An event a step waits for comes within this many seconds on a busy machine.
bound=20

step "Orca starts"
expect_speech 30 "^Screen reader on"

step "Orca speaks a GTK dialog"
/usr/bin/python3 "$here/orca-dialog.py" &
dialog_pid=$!
expect_speech "$bound" "^Cititorul de ecran vorbeste"
keys Return
timeout "$bound" tail --pid="$dialog_pid" -f /dev/null
dialog_pid=

step "Velnor starts, the home page loaded"
(cd "$course" && exec "$velnor") >"$ORCA_SESSION_DIR/velnor.log" 2>&1 &
velnor_pid=$!
SPEECH_WATCHED_PID=$velnor_pid
expect_speech 60 "^Velnor push button"
expect_speech "$bound" "^notification Velnor - Limbajul de programare C si C\+\+"

step "Menu: Down to Tutorial, Enter: the page loaded, its text in the reading view"
keys Down
expect_speech "$bound" "^Tutorial push button"
keys Return
expect_speech "$bound" "^notification Tutorial - Cuprins"
expect_speech "$bound" "^Textul lectiei: Tutorial - Cuprins label"

step "F6 to the page, F6 to the menu, F6 to the reading view"
keys F6
expect_speech "$bound" "^notification Pagina cursului: Tutorial - Cuprins"
keys F6
expect_speech "$bound" "^Sectiunile cursului panel"
keys F6
expect_speech "$bound" "^Textul lectiei: Tutorial - Cuprins label"

# tab_to TEXT: Tab in the page until Orca says TEXT (a link), within 12 stops; each Tab waits for
# the link it reaches.
tab_to() {
    local tabs=0
    until [ "$speech_text" = "$1" ]; do
        ((++tabs <= 12)) || speech_fail "no \"$1\" within 12 stops of Tab"
        keys Tab
        expect_speech "$bound" " link\\.$"
    done
}

# A lesson link followed from the reading view: its eighth link is the fourth lesson's (Orca says
# only "tab" for a link of the view). Followed in the page instead, the page that goes takes the
# object Orca last read with it, and Orca 43 then says nothing of the reading view's focus.
step "Lesson link: in the reading view, Tab to the fourth lesson, Enter"
for _ in 1 2 3 4 5 6 7 8; do
    keys Tab
    expect_speech "$bound" "^tab"
done
keys Return
expect_speech "$bound" "^notification Lectia 4: Intrari si iesiri: printf/scanf si iostream"

# down_to REGEX: Down in the reading view until Orca reads a line matching REGEX, within 6 lines.
down_to() {
    local lines=0
    until [[ $speech_text =~ $1 ]]; do
        ((++lines <= 6)) || speech_fail "no line /$1/ within 6 lines of Down"
        keys Down
        expect_speech "$bound" "."
    done
}

step "The lesson read by lines: Down to its first heading, Down to its first paragraph"
down_to "^Titlu nivel 1: Lectia 4\\. Intrari si iesiri"
down_to "^Doua feluri de a vorbi cu utilizatorul"

step "Find in the page: F6 to the page, Ctrl+F, printf, Enter, F3, Shift+F3"
keys F6
expect_speech "$bound" "^notification Pagina cursului: Lectia 4"
keys ctrl+f
xdotool type --delay 60 printf
expect_speech "$bound" "^notification 1 din [0-9]+"
total=$(sed -E 's/^notification 1 din ([0-9]+).*/\1/' <<<"$speech_text")
keys Return
expect_speech "$bound" "^notification 2 din $total"
keys F3
expect_speech "$bound" "^notification 3 din $total"
keys shift+F3
expect_speech "$bound" "^notification 2 din $total"
keys Escape

step "Search with hits: Tab in the page to the lesson's printf link, Enter"
speech_text=
tab_to "printf link."
keys Return
expect_speech "$bound" "^notification [0-9]+ (de )?fisiere contin cuvantul"

step "The hits read below the course folder, a page's with its title: Down to the first, Down"
keys Down
expect_speech "$bound" "^info/txHome\\.htm, Velnor - Limbajul de programare C si C\\+\\+"
keys Down
expect_speech "$bound" "^info/txSearch\\.htm, Cautare in c"

step "A source hit read in the viewer: End, Enter, F3"
keys End
expect_speech "$bound" "^progs/ex14_malloc\\.c"
keys Return
expect_speech "$bound" "^Fisierul progs/ex14_malloc\\.c"
expect_speech "$bound" "^notification 1 din [0-9]+"
total=$(sed -E 's/^notification 1 din ([0-9]+).*/\1/' <<<"$speech_text")
keys F3
expect_speech "$bound" "^notification 2 din $total"

step "Back to the list: Esc, Esc"
keys Escape Escape
expect_speech "$bound" "^Fisiere gasite"

step "The search box read whole: Tab"
keys Tab
expect_speech "$bound" "^Cuvantul cautat text"
expect_speech "$bound" "^printf selected"

step "Search without a hit: a new word, Enter"
keys ctrl+a
xdotool type --delay 60 zzqqxx
keys Return
expect_speech "$bound" "Nu au fost gasite documente sa contina 'zzqqxx'"

step "Exit: F6 to the menu, End, Enter"
keys F6
expect_speech "$bound" "^Sectiunile cursului panel"
keys End
expect_speech "$bound" "^Iesire push button"
keys Return
timeout "$bound" tail --pid="$velnor_pid" -f /dev/null || speech_fail "Velnor did not end"
velnor_pid=

step "The program's message in a page's place: a link to a page that is not there"
# The same course, its home page a link to a missing page.
broken=$ORCA_SESSION_DIR/course
cp -r "$course" "$broken"
printf '%s\n' '<html><head><title>Acasa</title></head><body><p><a href="txHome.htm">Acasa</a> <a href="lipsa.htm">Pagina lipsa</a></p></body></html>' \
    >"$broken/info/txHome.htm"
(cd "$broken" && exec "$velnor") >"$ORCA_SESSION_DIR/velnor-message.log" 2>&1 &
velnor_pid=$!
SPEECH_WATCHED_PID=$velnor_pid
expect_speech 60 "^notification Acasa"
keys F6
expect_speech "$bound" "^Textul lectiei: Acasa label"
keys F6
expect_speech "$bound" "^notification Pagina cursului: Acasa"
# Its second link (the first Tab may be said as the page's document alone).
keys Tab Tab
expect_speech "$bound" "^Pagina lipsa link"
keys Return
expect_speech "$bound" "^notification Mesaj Velnor: Pagina nu poate fi afisata\\. Fisierul .*lipsa\\.htm nu poate fi deschis\\."
kill "$velnor_pid"
timeout "$bound" tail --pid="$velnor_pid" -f /dev/null || speech_fail "Velnor did not end"
velnor_pid=

step "A stranger's notice: a sandboxed frame of the home page says something"
# Its home page holds a sandboxed frame, a stranger to the program, whose alert becomes a notice.
printf '%s\n' '<html><head><title>Acasa</title></head><body><p>Cadrul de mai jos vorbeste.</p><iframe sandbox="allow-scripts allow-modals" srcdoc="<script>alert(&quot;Salut din cadru&quot;)</script>"></iframe></body></html>' \
    >"$broken/info/txHome.htm"
(cd "$broken" && exec "$velnor") >"$ORCA_SESSION_DIR/velnor-notice.log" 2>&1 &
velnor_pid=$!
SPEECH_WATCHED_PID=$velnor_pid
expect_speech 60 "^notification Mesajul paginii"
expect_speech "$bound" "^Pagina unui cadru izolat: Salut din cadru"
kill "$velnor_pid"
timeout "$bound" tail --pid="$velnor_pid" -f /dev/null || speech_fail "Velnor did not end"
velnor_pid=
