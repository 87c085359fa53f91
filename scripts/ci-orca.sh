#!/usr/bin/env bash
# The CI stage that runs the screen reader itself: Orca, speaking through speech-dispatcher and
# espeak-ng, in a desktop session of its own (tests/a11y/orca-session.sh), first on a GTK dialog,
# then on Velnor through a student's journey by real keys, each step checked against what Orca
# says (tests/a11y/orca-journey.sh). Builds the program first when it is not built. On failure,
# Orca's debug file, the transcript and the program's stacks are kept in build/orca-journey/.
# VELNOR_BUILD_TYPE as in scripts/test.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
keep=$top/build/orca-journey
rm -rf "$keep"
status=0
ORCA_KEEP=$keep timeout 180 "$top/tests/a11y/orca-session.sh" \
    bash "$top/tests/a11y/orca-journey.sh" "$top/build/app/velnor" "$top/build/course" || status=$?
if [ "$status" -eq 0 ]; then
    rm -rf "$keep"
    echo "the Orca journey passed"
else
    echo "the Orca journey failed ($status); Orca's debug file and the transcript are in $keep" >&2
fi
exit "$status"
