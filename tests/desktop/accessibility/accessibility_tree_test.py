"""The program as a screen reader meets it: started with Qt's accessibility on, read through the
AT-SPI bus in the desktop's language (LANG), every window is opened by pressing controls as a
screen reader does, and each is checked: every control a user acts on has a name in that
language that is not an internal identifier and a role from the expected set; the toolbar's
buttons are push buttons named by their tooltips; windows are frames or dialogs with their
titles, and leave the tree once closed; pausing and a new file are announced.

    accessibility_tree_test.py PROGRAM MEDIA_DIR TS_FILE
Run inside dbus-run-session, on an X display."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

import pyatspi

from atspi_reading import (
    Program,
    children,
    describe,
    find,
    is_showing,
    make_settings,
    press,
    pump,
    role,
    states,
    wait_for,
    walk,
)

# Roles of the controls a user acts on: each needs a name.
ACTIONABLE = {
    "push button",
    "toggle button",
    "check box",
    "radio button",
    "page tab",
    "combo box",
    "slider",
    "text",
    "entry",
    "list",
    "list item",
    "tree",
    "tree table",
    "table cell",
}
# Every role the windows may show.
EXPECTED_ROLES = ACTIONABLE | {
    "frame",
    "dialog",
    "panel",
    "filler",
    "label",
    "tool bar",
    "separator",
    "page tab list",
    "layered pane",
    "image",
    "progress bar",
    "scroll bar",
    "table",
    "table row",
    "column header",
}
# The program's own identifiers, which no name may be.
INTERNAL_NAMES = {
    "OpenDir", "PreFile", "hidari", "migi", "NextFile", "Replay", "Pause", "Temae", "ShowList",
    "Config", "Exit", "Drive1", "Dir1", "chkContinue", "Command1", "Command2", "lstFileList",
    "cmdAddExt", "Label1_0", "Label1_1", "frmMain", "frmConfig", "frmDirSel", "frmSeek",
    "frmFileListView", "frmAddExt",
}
JAPANESE = re.compile("[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")
TIME = re.compile(r"^\d\d:\d\d / \d\d:\d\d$")
RUNNING = re.compile(r"^00:0[1-9] / ")


class Texts:
    """The program's texts in the test's language, from its translation file."""

    def __init__(self, ts_file, english):
        self.english = english
        self.table = {}
        for context in ElementTree.parse(ts_file).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                self.table[(name, message.findtext("source"))] = message.findtext("translation")

    def __call__(self, context, japanese):
        return self.table[(context, japanese)] if self.english else japanese

    def shown(self, text):
        """Whether text is one of the program's texts in this language (in English, "Pause"
        is the pause button's tooltip as well as its key)."""
        return text in (self.table.values() if self.english else (k[1] for k in self.table))


class Checker:
    def __init__(self, texts):
        self.texts = texts
        self.faults = []

    def fault(self, text):
        print("FAULT:", text)
        self.faults.append(text)

    def window(self, window, what):
        """Checks a shown window and everything shown in it."""
        print("--", what, ":", describe(window))
        if role(window) not in ("frame", "dialog"):
            self.fault("%s is a %s, not a frame or dialog" % (what, role(window)))
        if not window.name:
            self.fault("%s has no title" % what)
        for node in walk(window):
            self.node(node, what)

    def node(self, node, what):
        where = "%s: %s" % (what, describe(node))
        node_role = role(node)
        if node_role not in EXPECTED_ROLES:
            self.fault("unexpected role in " + where)
        if node_role in ACTIONABLE:
            if not node.name.strip():
                self.fault("no name in " + where)
            if node.name in INTERNAL_NAMES and not self.texts.shown(node.name):
                self.fault("an internal identifier as name in " + where)
        parent = node.parent
        if parent is not None and role(parent) == "tool bar" and node_role == "check box":
            self.fault("a toolbar button read as a check box: " + where)
        if self.texts.english:
            for text in (node.name, node.description):
                if JAPANESE.search(text or ""):
                    self.fault("Japanese text in English: " + where)

    def gone(self, program, title, what):
        """The window has left the tree (shown or hidden)."""
        try:
            wait_for(lambda: all(w.name != title for w in program.windows()), 10, what + " gone")
        except AssertionError:
            self.fault("%s still stands in the tree after it closed" % what)


class Announcements:
    """The events a screen reader hears: checked (pressed) states and names that change."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(
            self.hear, "object:state-changed:checked", "object:property-change:accessible-name"
        )

    def hear(self, event):
        self.heard.append((event.type, event.source.name, event.detail1))

    def of(self, kind, name=None):
        return [h for h in self.heard if h[0].startswith(kind) and (name is None or h[1] == name)]


class SleepingShare:
    """A share inside the searched tree (the project's slow FUSE file system) that stops
    answering on request, as a server that went away: a search that reaches it waits there until
    it is cancelled, however fast the rest of the tree is read."""

    def __init__(self, helper, source, mount_point, control):
        self.mount_point, self.control = mount_point, control
        os.mkdir(mount_point)
        self.process = subprocess.Popen([helper, "--hang-while", control, source, mount_point])
        end = time.monotonic() + 10
        while not os.path.ismount(mount_point):
            if self.process.poll() is not None or time.monotonic() > end:
                self.close()
                raise RuntimeError("the slow file system was not mounted")
            time.sleep(0.05)

    def stop_answering(self):
        open(self.control, "w").close()

    def holds_a_request(self):
        return os.path.exists(self.control + ".held")

    def close(self):
        if os.path.exists(self.control):
            os.remove(self.control)
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        # A mount left over (a request still open on it) goes before its folder is removed.
        if os.path.ismount(self.mount_point):
            for unmount in (["fusermount3", "-u", "-z"], ["umount", "-l"]):
                if subprocess.run(unmount + [self.mount_point], stderr=subprocess.DEVNULL).returncode == 0:
                    break


def main():
    program_file, media, ts_file, slow_fs = sys.argv[1:5]
    language = os.environ.get("LANG", "")
    texts = Texts(ts_file, english=language.startswith("en"))
    check = Checker(texts)
    work = tempfile.mkdtemp()
    cleanups = [work]
    shares = []
    try:
        run(program_file, media, work, texts, check, cleanups, slow_fs, shares)
    finally:
        for share in shares:
            share.close()
        for folder in cleanups:
            shutil.rmtree(folder, ignore_errors=True)
    if check.faults:
        print("%d faults" % len(check.faults))
        return 1
    print("no faults (%s)" % language)
    return 0


def run(program_file, media, work, texts, check, cleanups, slow_fs, shares):
    shutil.copy(program_file, os.path.join(work, "rondeka"))
    clips = os.path.join(work, "clips")
    os.mkdir(clips)
    for clip in ("long.avi", "halves.avi"):
        shutil.copy(os.path.join(media, clip), clips)
    # The folder searched: some folders, and a share that stops answering once the search
    # starts, so that the search is still running while its dialog is read and cancelled.
    tree = tempfile.mkdtemp(dir="/dev/shm" if os.path.isdir("/dev/shm") else work)
    cleanups.append(tree)
    for i in range(200):
        os.makedirs(os.path.join(tree, "d%d" % (i // 10), "e%d" % i))
    share_source = os.path.join(work, "share")
    os.makedirs(os.path.join(share_source, "inner"))
    share = SleepingShare(slow_fs, share_source, os.path.join(tree, "share"),
                          os.path.join(work, "share-asleep"))
    shares.append(share)
    make_settings(
        work,
        # Each file plays over and over: the program acts on pause and the like only while a
        # file plays, not while the next one loads.
        ["repeat=1", "showdisplay=True", "showtracker=True", "kaifolder=True",
         "dirpath=" + tree + "/"],
    )
    os.mkdir(os.path.join(work, "runtime"))
    env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               RONDEKA_AUDIO_OUTPUT="null")
    program = Program([os.path.join(work, "rondeka"), clips], env)
    heard = Announcements()
    toolbar = lambda tip: texts("ToolbarModel", tip)

    # The main window, playing the first file.
    main = program.window(role_name="frame")
    wait_for(lambda: find(main, "slider") and TIME.match(find(main, "slider").description),
             what="the position bar's time")
    check.window(main, "main window")
    buttons = [b for b in children(find(main, "tool bar")) if role(b) == "push button"]
    shown_tips = [b.name for b in buttons if is_showing(b)]
    expected_tips = [toolbar(t) for t in (
        "ここからはじめます(再生リスト作成)", "前へ(\"PageUp\"または\"-\")", "巻戻し(\"SHIFT\")",
        "早送り(\"CTRL\")", "次へ(\"PageDown\"または\"+\")", "リプレイ(\"BackSpace\")", "ポーズ",
        "常に手前に表示", "再生リストを表示", "設定", "終了")]
    if shown_tips != expected_tips:
        check.fault("the toolbar's buttons are named %s, not %s" % (shown_tips, expected_tips))
    for b in buttons:
        if b.description != b.name:
            check.fault("the tooltip is not the description of " + describe(b))
    if find(main, "panel", texts("MainWindow", "再生画面")) is None:
        check.fault("the media area is not a panel named as such")
    if find(main, "slider", texts("MediaComponent", "再生位置")) is None:
        check.fault("the position bar is not a slider named as such")

    # Pausing shows and tells the pause button pressed; resuming takes it back. The button acts
    # once the file runs (the time moves), not while it opens.
    wait_for(lambda: RUNNING.match(find(main, "slider").description), what="the file running")
    pause = find(main, "push button", toolbar("ポーズ"))
    for pressed in (True, False):
        press(pause)
        try:
            # Checked once the file has paused (pressed alone is also the click's moment).
            wait_for(lambda: (pyatspi.STATE_CHECKED in states(pause)) == pressed, 10,
                     "the pause button checked=%s" % pressed)
            if (pyatspi.STATE_PRESSED in states(pause)) != pressed:
                check.fault("the pause button's pressed state is not its checked state")
        except AssertionError as failure:
            check.fault(str(failure))
    if len(heard.of("object:state-changed:checked", toolbar("ポーズ"))) < 2:
        check.fault("pausing and resuming were not announced: %s" % heard.heard)

    # A new file renames the main window, and says so.
    first_title = main.name
    press(find(main, "push button", toolbar("次へ(\"PageDown\"または\"+\")")))
    try:
        wait_for(lambda: main.name != first_title, 10, "the next file's title")
        wait_for(lambda: heard.of("object:property-change:accessible-name", main.name), 5,
                 "the new title announced")
    except AssertionError as failure:
        check.fault(str(failure))

    # The play list window.
    press(find(main, "push button", toolbar("再生リストを表示")))
    play_list_title = texts("FileListWindow", "再生リスト")
    play_list = program.window(play_list_title)
    wait_for(lambda: find(play_list, "list item"), what="the play list's lines")
    check.window(play_list, "play list window")
    show_list = find(main, "push button", toolbar("再生リストを表示"))
    if pyatspi.STATE_PRESSED not in states(show_list):
        check.fault("the play list window's button does not show pressed while it is open")

    # The settings dialog, each of its pages, and the extensions dialog it opens.
    press(find(main, "push button", toolbar("設定")))
    settings_title = texts("ConfigDialog", "設定")
    settings = program.window(settings_title, "dialog")
    pages = [t for t in walk(settings) if role(t) == "page tab"]
    if len(pages) != 6:
        check.fault("the settings dialog shows %d page tabs" % len(pages))
    # Qt tells no tab as selected: the current one is the focused one (the tabs have the focus).
    for page in pages + pages[:1]:
        press(page)
        wait_for(lambda: pyatspi.STATE_FOCUSED in states(page), 10, "page " + page.name)
        pump(0.2)
        check.window(settings, "settings dialog, page " + page.name)
    press(find(settings, "push button", texts("ConfigDialog", "その他の拡張子")))
    extensions_title = texts("AddExtDialog", "拡張子の追加と削除")
    extensions = program.window(extensions_title, "dialog")
    check.window(extensions, "extensions dialog")
    press(find(extensions, "push button", texts("AddExtDialog", "キャンセル")))
    check.gone(program, extensions_title, "the extensions dialog")
    press(find(settings, "push button", texts("ConfigDialog", "キャンセル")))
    check.gone(program, settings_title, "the settings dialog")

    # The folder dialog (which closes the play list window), and the search it starts.
    press(find(main, "push button", toolbar("ここからはじめます(再生リスト作成)")))
    folder_title = texts("FolderDialog", "フォルダの選択")
    folder = program.window(folder_title, "dialog")
    check.window(folder, "folder dialog")
    check.gone(program, play_list_title, "the play list window")
    share.stop_answering()
    press(find(folder, "push button", texts("FolderDialog", "検索開始")))
    progress = wait_for(
        lambda: next((w for w in program.windows() if is_showing(w) and role(w) == "dialog"
                      and w.name != folder_title), None), 30, "the search progress dialog")
    wait_for(share.holds_a_request, 30, "the search waiting on the share")
    progress_title = progress.name
    check.window(progress, "search progress dialog")
    print("-- cancelling the search")
    press(find(progress, "push button", texts("SearchProgressDialog", "キャンセル")))
    check.gone(program, progress_title, "the search progress dialog")
    check.gone(program, folder_title, "the folder dialog")
    wait_for(lambda: pyatspi.STATE_ENABLED in states(main), 10, "the main window enabled")
    # Cancelled, not finished: no message that nothing was found.
    if any(role(w) in ("dialog", "alert") and is_showing(w) for w in program.windows()):
        check.fault("a dialog is open after the search was cancelled")
    share.close()

    print("-- leaving")
    press(find(main, "push button", toolbar("終了")))
    status = program.end()
    if status != 0:
        check.fault("the program ended with %d" % status)


if __name__ == "__main__":
    sys.exit(main())
