#!/usr/bin/env python3
"""reader.py PID: listens to every object event of one process on the accessibility bus, as a
screen reader does, and reads the tree below each focused object and each document that loads."""
import sys

import pyatspi

pid = int(sys.argv[1])
seen = [0]


def read(obj, depth=0):
    if obj is None or depth > 40:
        return
    seen[0] += 1
    _ = (obj.name, obj.getRoleName())
    for i in range(obj.childCount):
        read(obj.getChildAtIndex(i), depth + 1)


def on_event(event):
    try:
        if event.host_application is None or event.host_application.get_process_id() != pid:
            return
        if event.type.startswith("object:state-changed:focused") and event.detail1:
            _ = (event.source.name, event.source.getRoleName())
        elif event.type.startswith("document:load-complete"):
            read(event.source)
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_event, "object", "document", "focus")
pyatspi.Registry.start()
