#!/usr/bin/env python3
"""A small GTK dialog for proving that the screen reader speaks at all: Orca reads its title and
text when it takes the focus. It closes on Enter (its one button), or by itself after 60 s."""
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

dialog = Gtk.MessageDialog(title="Proba Orca", message_type=Gtk.MessageType.INFO,
                           buttons=Gtk.ButtonsType.OK, text="Cititorul de ecran vorbeste")
dialog.connect("response", lambda *_: Gtk.main_quit())
dialog.connect("destroy", lambda *_: Gtk.main_quit())
GLib.timeout_add_seconds(60, Gtk.main_quit)
dialog.show_all()
Gtk.main()
