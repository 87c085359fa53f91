#!/usr/bin/env python3
"""Prints the accessibility tree of one process as a screen reader reads it off the AT-SPI bus.

bustree.py PID [SECONDS]: waits up to SECONDS (30) for the process to appear on the bus, then
prints one JSON object a line for each object of its tree, depth first: its path of child indexes,
role name, name, description, states (focusable, focused, showing), its actions and, for text,
the first characters of its text. Objects inside a web document are printed as well.
"""
import json
import sys
import time

import pyatspi


def find_app(pid, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def describe(obj, path):
    states = obj.getState()
    row = {
        "path": path,
        "role": obj.getRoleName(),
        "name": obj.name or "",
        "description": obj.description or "",
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "showing": states.contains(pyatspi.STATE_SHOWING),
    }
    try:
        action = obj.queryAction()
        row["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        row["actions"] = []
    try:
        text = obj.queryText()
        row["text"] = text.getText(0, min(text.characterCount, 200))
    except NotImplementedError:
        pass
    return row


def walk(obj, path, out, depth=0):
    if obj is None or depth > 60:
        return
    out.write(json.dumps(describe(obj, path), ensure_ascii=True) + "\n")
    for i in range(obj.childCount):
        walk(obj.getChildAtIndex(i), path + [i], out, depth + 1)


def main():
    pid = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    app = find_app(pid, seconds)
    if app is None:
        sys.stderr.write("bustree: no application of process %d on the accessibility bus\n" % pid)
        return 2
    walk(app, [], sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
