# orca-speech.sh, sourced: what a test inside orca-session.sh waits on. Orca's debug file is read
# as it grows, a line at a time (tail -F), and each spoken text is written to the transcript
# ($ORCA_TRANSCRIPT, or the session's folder) under the step it was said in.
# shellcheck shell=bash

speech_fd=
speech_step=start
speech_tail_pid=
ORCA_TRANSCRIPT=${ORCA_TRANSCRIPT:-$ORCA_SESSION_DIR/transcript.txt}

speech_open() {
    exec {speech_fd}< <(exec tail -n +1 -F "$ORCA_DEBUG_FILE" 2>/dev/null)
    speech_tail_pid=$!
}

speech_close() {
    if [ -n "$speech_tail_pid" ]; then kill "$speech_tail_pid" 2>/dev/null || true; fi
    speech_tail_pid=
}

# step NAME: the spoken texts from here on are the step NAME's.
step() {
    speech_step=$1
    printf '== %s\n' "$1" >>"$ORCA_TRANSCRIPT"
}

speech_fail() {
    echo "FAIL [$speech_step]: $*" >&2
    # Where Orca and the program stand, for the debug file kept.
    if [ -n "${ORCA_PID:-}" ]; then kill -USR1 "$ORCA_PID" 2>/dev/null || true; fi
    if [ -n "${SPEECH_WATCHED_PID:-}" ] && command -v gdb >/dev/null; then
        timeout 60 gdb -p "$SPEECH_WATCHED_PID" -batch -ex "thread apply all bt 30" >"$ORCA_SESSION_DIR/velnor-stacks.log" 2>&1 || true
    fi
    echo "--- spoken so far:" >&2
    cat "$ORCA_TRANSCRIPT" >&2
    exit 1
}

# expect_speech SECONDS REGEX: reads spoken texts until one matches REGEX (bash's =~, extended),
# within SECONDS; fails the test otherwise. Texts read on the way are passed over (and kept in
# the transcript). The matching text is left in speech_text.
speech_text=
expect_speech() {
    local bound=$1 pattern=$2 deadline line remaining
    deadline=$((SECONDS + bound))
    while :; do
        remaining=$((deadline - SECONDS))
        ((remaining > 0)) || speech_fail "nothing spoken matched /$pattern/ within ${bound} s"
        if ! IFS= read -r -t "$remaining" -u "$speech_fd" line; then
            speech_fail "nothing spoken matched /$pattern/ within ${bound} s"
        fi
        [[ $line == *"SPEECH OUTPUT: '"* ]] || continue
        speech_text=${line#*SPEECH OUTPUT: \'}
        # The text ends at its closing quote; the voice's settings may follow it.
        speech_text=$(sed -E "s/'( ?voice=[a-z]+| ?\{.*\})?[[:space:]]*\$//" <<<"$speech_text")
        printf '%s\n' "$speech_text" >>"$ORCA_TRANSCRIPT"
        if [[ $speech_text =~ $pattern ]]; then
            return 0
        fi
    done
}
