#!/usr/bin/python3
# What GLib, whose list of applications the GNOME and XFCE menus show, makes of desktop
# entries. Usage: glib_menu.py OPENED ID...
# For each entry id, one line of JSON: whether the list holds it, its name, whether a menu
# shows it, its categories and icon, and the arguments that launching it handed to xdg-open.
# The xdg-open first on PATH must be a stand-in that writes its arguments, each ended by NUL,
# into the file OPENED (made in one step, by a rename).
import json
import os
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio  # noqa: E402

opened = sys.argv[1]
listed = {app.get_id(): app for app in Gio.AppInfo.get_all()}
for entry_id in sys.argv[2:]:
    app = listed.get(entry_id)
    result = {"id": entry_id, "listed": app is not None}
    if app is not None:
        icon = app.get_icon()
        result.update(
            name=app.get_name(),
            shown=app.should_show(),
            categories=app.get_categories(),
            icon=icon.to_string() if icon else None,
        )
        app.launch([], None)
        deadline = time.monotonic() + 10
        while not os.path.exists(opened) and time.monotonic() < deadline:
            time.sleep(0.01)
        if os.path.exists(opened):
            with open(opened, "rb") as handed:
                words = handed.read().split(b"\0")[:-1]
            os.remove(opened)
            result["arguments"] = [word.decode("utf-8", "replace") for word in words]
    print(json.dumps(result), flush=True)
