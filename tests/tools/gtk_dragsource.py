#!/usr/bin/env python3
"""A native X11 drag source as a Linux file manager is one, for the scenarios.

gtk_dragsource.py X Y FILE...

Shows a small GTK 3 window at root position X,Y that offers FILE... (Unix
paths) as text/uri-list of file:// URIs, allowing copy and move as a file
manager does. The drag itself is made from outside with real pointer input.
It prints, one line each, flushed:
  ready X Y W H       the window is up: its area on the screen
  data                the target asked for the dragged data
  delete              the target told it to delete its files (a move)
  failed RESULT       the drag failed (GTK's GtkDragResult name)
  end SUCCEEDED ACTION  the drag is over: 1 the target took the drop, 0 it
                      did not; the action it was told (copy, move, none ...)
  suggested ACTION    the action the source itself proposed (move while
                      Shift is held, as a file manager does)
and exits after the drag's end, or after 60 s with "timeout" (exit 3).
"""
import os
import sys
import urllib.parse

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402

ACTIONS = {Gdk.DragAction.COPY: "copy", Gdk.DragAction.MOVE: "move", Gdk.DragAction.LINK: "link",
           Gdk.DragAction.ASK: "ask", Gdk.DragAction.PRIVATE: "private"}


def say(*words):
    # One write a line: the scenario reads the file while it grows.
    sys.stdout.write(" ".join(str(w) for w in words) + "\n")
    sys.stdout.flush()


def action_name(action):
    names = [name for flag, name in ACTIONS.items() if action & flag]
    return "+".join(names) if names else "none"


def main():
    if len(sys.argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    x, y = int(sys.argv[1]), int(sys.argv[2])
    uris = ["file://" + urllib.parse.quote(os.path.abspath(p).encode()) for p in sys.argv[3:]]

    window = Gtk.Window(title="slotwell test drag source")
    window.set_default_size(120, 90)
    window.move(x, y)
    box = Gtk.EventBox()
    box.add(Gtk.Label(label="drag me"))
    window.add(box)
    target = Gtk.TargetEntry.new("text/uri-list", 0, 0)
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [target], Gdk.DragAction.COPY | Gdk.DragAction.MOVE)

    def on_get(_widget, _context, data, _info, _time):
        say("data")
        data.set_uris(uris)

    def on_delete(_widget, _context):
        say("delete")

    failed = []

    def on_failed(_widget, _context, result):
        failed.append(result)
        say("failed", result.value_nick)
        return True  # no snap-back animation to wait for

    def on_end(_widget, context):
        # GTK's own flag stays set when no target took part at all.
        succeeded = Gdk.drag_drop_succeeded(context) and not failed
        say("end", 1 if succeeded else 0, action_name(context.get_selected_action()))
        say("suggested", action_name(context.get_suggested_action()))
        GLib.timeout_add(200, Gtk.main_quit)

    def on_mapped(*_):
        ox, oy = box.get_window().get_origin()[1:]
        alloc = box.get_allocation()
        say("ready", ox, oy, alloc.width, alloc.height)
        return False

    timed_out = []

    def on_timeout():
        say("timeout")
        timed_out.append(True)
        Gtk.main_quit()

    box.connect("drag-data-get", on_get)
    box.connect("drag-data-delete", on_delete)
    box.connect("drag-failed", on_failed)
    box.connect("drag-end", on_end)
    window.connect("map-event", lambda *_: GLib.idle_add(on_mapped))
    window.connect("destroy", Gtk.main_quit)
    GLib.timeout_add_seconds(60, on_timeout)
    window.show_all()
    Gtk.main()
    return 3 if timed_out else 0


if __name__ == "__main__":
    sys.exit(main())
