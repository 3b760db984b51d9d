"""Walks the program by keyboard alone and prints what a screen reader user hears at each step:
for every key, the control that takes the focus (its name, role, states and description) and
the windows that open. A tool for looking at the program as such a user does, not a test.

    keyboard_walk.py PROGRAM MEDIA_DIR [WORK_DIR]
Run through with_accessibility_bus.sh, on an X display with a window manager
(tests/ui/windowmanager/with-openbox.sh), so that a window that opens takes the keyboard.
With WORK_DIR, a picture of the screen is kept there after each window's walk (ImageMagick's
import)."""

import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

from atspi_reading import Program, describe, make_settings, pump, role, type_key


class Listener:
    """Prints what is announced: the focus moving, windows opening, states and names changing."""

    def __init__(self):
        self.last = None
        pyatspi.Registry.registerEventListener(
            self.hear,
            "object:state-changed:focused",
            "window:activate",
            "object:state-changed:pressed",
            "object:state-changed:checked",
            "object:property-change:accessible-name",
        )

    def hear(self, event):
        try:
            if event.type.startswith("object:state-changed:focused") and not event.detail1:
                return
            # The time panel's text changes every second; a screen reader says it only when
            # asked. A window's new title it says.
            if event.type.startswith("object:property-change") and role(event.source) not in (
                "frame", "dialog"):
                return
            said = describe(event.source)
        except Exception:
            return
        kind = {
            "window:activate": "window",
            "object:state-changed:focused": "focus",
            "object:state-changed:pressed": "now",
            "object:state-changed:checked": "now",
            "object:property-change:accessible-name": "renamed",
        }.get(event.type.rstrip(":"), event.type)
        line = "    %-7s %s" % (kind, said)
        if line != self.last:
            print(line)
            self.last = line


def keys(sequence):
    """Types each key of the sequence ("Tab", "Control+Tab", "Shift+Tab"...) and prints it."""
    for key in sequence:
        *modifiers, name = key.split("+")
        print("  [%s]" % key)
        type_key(name, modifiers)
        pump(0.4)


def picture(folder, name):
    if folder and shutil.which("import"):
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")],
                       check=False)


def main():
    program_file, media = sys.argv[1:3]
    pictures = sys.argv[3] if len(sys.argv) > 3 else None
    work = tempfile.mkdtemp()
    shutil.copy(program_file, os.path.join(work, "rondeka"))
    clips = os.path.join(work, "clips")
    os.mkdir(clips)
    # Each file plays over and over (the shortcuts act only while one plays, not while the
    # next one loads), in name order.
    for name in ("a.avi", "b.avi", "c.avi"):
        shutil.copy(os.path.join(media, "long.avi"), os.path.join(clips, name))
    make_settings(work, ["repeat=1", "jyunjyo=6", "showdisplay=True", "showtracker=True"])
    os.mkdir(os.path.join(work, "runtime"))
    env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               RONDEKA_AUDIO_OUTPUT="null")
    listener = Listener()
    program = Program([os.path.join(work, "rondeka"), clips], env)
    pump(2)
    print("start: focus on", describe(program.focused()) if program.focused() else None)

    print("The main window: Tab round the window, Shift+Tab back")
    keys(["Tab"] * 12 + ["Shift+Tab"] * 2)
    picture(pictures, "main-focus")
    print("Space on the pause button, twice")
    keys(["Shift+Tab"] * 3 + ["space"])
    pump(1)
    keys(["space"])
    pump(1)
    print("Enter on the settings button")
    keys(["Tab"] * 3 + ["Return"])
    pump(1.5)
    print("The settings dialog: Tab through the first page, then page by page")
    keys(["Tab"] * 21)
    picture(pictures, "settings-focus")
    for _ in range(5):
        keys(["Control+Tab", "Tab", "Tab", "Tab"])
    keys(["Control+Shift+Tab", "Control+Page_Up", "Control+Page_Down"])
    print("Escape closes it as its Cancel does")
    keys(["Escape"])
    pump(1.5)
    print("F12 (on the settings button) opens the play list window; Down moves, Enter plays")
    keys(["F12"])
    pump(1.5)
    keys(["Down", "Down"])
    picture(pictures, "play-list-focus")
    keys(["Return"])
    pump(1.5)
    print("F12 closes it; the keys are back in the main window")
    keys(["F12"])
    pump(1)
    keys(["Tab"])
    program.process.terminate()
    program.end()
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
