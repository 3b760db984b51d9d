"""Reading a running program through the desktop's accessibility bus (AT-SPI), as a screen
reader does: finding the program, walking its tree, pressing its controls, typing keys and
hearing what it announces. Used by the accessibility test and by the keyboard walk.

Needs Debian's python3-pyatspi and a session bus with the AT-SPI bus on it (dbus-run-session
starts both: the AT-SPI bus is started on demand)."""

import os
import subprocess
import time

import pyatspi
from gi.repository import GLib

# Keys as X key symbols, the names the keyboard walk and the tests use.
KEYSYMS = {
    "Tab": 0xFF09,
    "Return": 0xFF0D,
    "Escape": 0xFF1B,
    "space": 0x0020,
    "Down": 0xFF54,
    "Up": 0xFF52,
    "Left": 0xFF51,
    "Right": 0xFF53,
    "Page_Up": 0xFF55,
    "Page_Down": 0xFF56,
    "F12": 0xFFC9,
}
# X modifier masks, held while a key is typed.
MODIFIERS = {"Shift": 1 << 0, "Control": 1 << 2}

# States a screen reader speaks, in the order it speaks them.
SPOKEN_STATES = [
    (pyatspi.STATE_CHECKED, "checked"),
    (pyatspi.STATE_PRESSED, "pressed"),
    (pyatspi.STATE_SELECTED, "selected"),
    (pyatspi.STATE_EXPANDED, "expanded"),
]


def pump(seconds=0.0):
    """Lets the bus deliver what is waiting (events, replies) for this long."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, timeout=20.0, what="condition"):
    """Pumps the bus until condition() answers something true, and answers it."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Exception:  # an object that went away while it was read
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError("timed out waiting for " + what)
        pump(0.05)


def role(node):
    return node.getRoleName()


def states(node):
    return set(node.getState().getStates())


def is_showing(node):
    return pyatspi.STATE_SHOWING in states(node)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node, showing_only=True):
    """The node and everything below it, depth first; hidden parts are passed over."""
    if showing_only and not is_showing(node):
        return
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child, showing_only)


def describe(node):
    """What a screen reader says of a node: its name, role, spoken states and description."""
    words = [repr(node.name), role(node)]
    node_states = states(node)
    for state, word in SPOKEN_STATES:
        if state in node_states:
            words.append(word)
    if pyatspi.STATE_CHECKABLE in node_states and pyatspi.STATE_CHECKED not in node_states:
        words.append("not checked")
    if pyatspi.STATE_ENABLED not in node_states:
        words.append("unavailable")
    value = value_text(node)
    if value:
        words.append(value)
    if node.description and node.description != node.name:
        words.append("— " + repr(node.description))
    return " ".join(words)


def value_text(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return ""
    return "value %g of %g" % (value.currentValue, value.maximumValue)


def find(root, role_name=None, name=None, showing_only=True):
    """The first node below root with this role and name (either may be left out)."""
    for node in walk(root, showing_only):
        if role_name is not None and role(node) != role_name:
            continue
        if name is not None and node.name != name:
            continue
        return node
    return None


def press(node):
    """Runs the control's press (or, for a page tab, switch) action, as a screen reader does."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "Toggle", "toggle", "SetFocus"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise AssertionError("%s has no press action (%s)" % (describe(node), names))


def type_key(key, modifiers=()):
    """Types one key on the X display, with the modifiers held (locked) around it."""
    mask = 0
    for modifier in modifiers:
        mask |= MODIFIERS[modifier]
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)
    if mask:
        pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)
    pump(0.1)


class Program:
    """The program, started with Qt's accessibility on, and its node on the bus."""

    def __init__(self, argv, env, cwd=None):
        env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen(argv, env=env, cwd=cwd)
        self.app = wait_for(self._find_app, 60, "the program on the accessibility bus")

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        if self.process.poll() is not None:
            raise SystemExit("the program ended with %s" % self.process.returncode)
        return None

    def windows(self):
        """The program's windows that stand in the tree, shown or not."""
        return [w for w in children(self.app) if w is not None]

    def window(self, name=None, role_name=None, timeout=20.0):
        """A shown window of the program with this title (or role), once it is there."""

        def shown():
            for w in self.windows():
                if is_showing(w) and (name is None or w.name == name) and (
                    role_name is None or role(w) == role_name
                ):
                    return w
            return None

        return wait_for(shown, timeout, "the window %r" % (name or role_name))

    def focused(self):
        """The control that has the keyboard focus, or None."""
        for w in self.windows():
            if not is_showing(w):
                continue
            for node in walk(w):
                if pyatspi.STATE_FOCUSED in states(node):
                    return node
        return None

    def end(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the program did not end")


def make_settings(folder, lines):
    """Writes the settings file the program reads beside itself."""
    with open(os.path.join(folder, "Rondeka.ini"), "wb") as f:
        f.write(("[Rondeka]\r\n" + "".join(line + "\r\n" for line in lines)).encode("utf-8"))
