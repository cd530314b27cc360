#!/usr/bin/python3
"""Drives the program with random user actions on an X server and reports every fault it sees.

Usage (tools/monkey.sh builds the AddressSanitizer program and gives it an X server of its own
with a window manager; run it, not this file, unless you have both):
    tools/monkey.py --program build-asan/bin/trivix [--minutes 30] [--seed N] [--log-dir DIR]
                    [--stop-on-fault] [--skip answer-paste ...] [--restart-every 200 500]
                    [--lang en_US.UTF-8] [--scale 2]

What it does, as a person would: clicks every button, fish (left and right), spin arrow, factor
field and grid cell of the main window at the places of its layout; types into the grid and the
fields (digits, signs, separators, fractions good and broken, letters, Cyrillic, Tab, arrows,
Enter, F2, Delete, Backspace, Esc, Ctrl+Z, Ctrl+Shift+Z, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A,
Shift+arrows); turns exact fractions and the practice mode on and off (Ctrl+D, Ctrl+Shift+P,
the settings) and checks steps (Ctrl+Enter, "Проверить шаг"); opens the exercise window
(Ctrl+E, the menu) and plays with it; opens the menus by
mouse and from the keyboard (Alt alone, F10, the arrows, Enter, Space, Esc, a click away) and
the context menus and picks from them; opens the journal (Ctrl+J, the menu) and presses its
buttons and keys; opens the settings, the font dialogs, About and the help box and plays with
them; saves the answer, the matrix and the journal to hostile paths (a FIFO whose reader is
slow, a FIFO without a reader, a folder, a symlink loop, a symlink to /dev/full, a missing
folder, names too long, other drive letters), and the journal also under the name its dialog
offers and with a filter chosen for a name without ending; resizes and maximises the main
window and changes the screen's size while the program runs (RandR, on the nested X server
tools/monkey.sh starts); and sets the clipboard and the primary selection from outside to
small TSV, garbage, binary bytes, a huge TSV and lines of megabytes, through owners that stay,
that serve exactly one or two requests and exit (xclip -loops), before pasting with Ctrl+V, the
middle button or a context menu. Every message box and window it opens is closed again as a
person closes it: its buttons, Enter, Esc or the title bar's close button. Windows are told
apart by their role (WM_WINDOW_ROLE, the program's object names), never by their captions, so
that every language is driven alike; the menu bar's places are known for each language.

Every few hundred actions (--restart-every) it ends the program as a person does (the close
button, "Выход" clicked, or F10 and Enter) and starts it again, each start with a locale of
its own (Russian, English, C, German, Ukrainian, LANGUAGE naming the other language, a decimal
separator from another locale through LC_NUMERIC; each made with localedef for the run), a
screen size and Qt scale (QT_SCALE_FACTOR 1, 1.5 or 2), and exact fractions and the practice
mode on or off (the program's settings file). At the end every LaTeX file the program saved (each version once,
copied into the log folder as it appeared) is compiled with pdflatex.

Every file the program writes stays in a scratch folder (its home folder there, "C:\\"), except
through the links to /dev/full and /dev/null the driver itself puts in that folder. Nothing
else of the machine is named as a path.

What it detects:
- the program's end (a crash by a signal, or an exit nobody asked for): the run restarts the
  program and goes on, unless --stop-on-fault;
- any AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report on its standard error
  (the leak check runs at each end of the program, every restart and the end of the run);
- a saved LaTeX file that pdflatex does not make a PDF of;
- a freeze of the window over one second. The probe is the window manager's own liveness test,
  _NET_WM_PING: a thread on a connection of its own sends the main window a WM_PROTOCOLS client
  message every 100 ms, and the program's X event handling (in the GUI thread, as every
  event of the program) sends it back to the root window, where the thread sees it. The time
  from sending to the answer is how long the program's event loop did not run; a modal window's
  event loop answers too, so an open dialog is no freeze. The driver sends no input while the
  window does not answer, so the freeze is put on the action before it. A second into a freeze
  it takes the GUI thread's stack with gdb (when gdb is there; the time that takes is not
  counted), which says where the program spends the freeze. A freeze of over --hang-seconds
  counts as a hang: the program is ended and started again.

At the end it prints a summary (actions, program starts and restarts, the starts by locale and
language, by screen and scale and by exact fractions, crashes, sanitizer reports, freezes, the
longest answer time, the saved .tex files and how many compiled) and, for each fault, the actions before it (they are also in the log
folder, with each run's standard error), and exits 1 if there was any fault.
"""

import argparse
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

try:
    from Xlib import X, display, error, protocol
except ImportError:
    sys.exit("monkey: python3-xlib is missing (tools/deps.sh python3-xlib)")

# The program's windows by their role (WM_WINDOW_ROLE: the object name, or the class of a window
# without one), the same in every language; their captions are only written into the log.
MAIN_ROLE = "Form1"
JOURNAL_ROLE = "JournalWindow"
SETTINGS_ROLE = "Form3"
EXERCISE_ROLE = "ExerciseWindow"
FILE_DIALOG_ROLE = "QFileDialog"
MESSAGE_BOX_ROLE = "QMessageBox"
MENU_BAR = 19  # the menu bar's height: layout places are below it in the main window
FREEZE = 1.0
ACTION_SECONDS = 20  # an action of the driver's that takes longer is cut off (its X connection renewed)


class ActionTimeout(Exception):
    pass


def _action_timed_out(*_):
    raise ActionTimeout()


signal.signal(signal.SIGALRM, _action_timed_out)

# The main window's controls: (name, left, top, width, height) in its layout, below the menu.
BUTTONS = [
    ("swap rows", 242, 10, 126, 17), ("swap columns", 448, 10, 129, 17), ("reset all", 632, 8, 137, 33),
    ("oyster", 965, 3, 37, 35), ("save answer", 272, 288, 20, 20), ("answer into matrix", 48, 318, 217, 21),
    ("compute", 16, 367, 825, 25), ("save matrix", 368, 40, 20, 20), ("pick factors", 318, 314, 69, 19),
    ("recycle bin", 830, 310, 36, 39), ("!reset!", 873, 21, 47, 16), ("star", 877, 43, 40, 40),
    ("divide", 877, 309, 40, 40), ("combine rows", 952, 255, 35, 23),
    ("check step", 849, 367, 156, 25), ("show right values", 849, 393, 156, 17),  # in the practice mode
]
FISH = [("fish %d" % (k + 1), 397 + 62 * k, 305, 56, 45) for k in range(7)]
SPINS = [
    ("a", 40, 19, 41, 24), ("b", 148, 19, 41, 24), ("men1", 211, 8, 30, 24), ("men2", 371, 8, 30, 24),
    ("menstolb1", 419, 8, 30, 24), ("menstolb2", 579, 8, 30, 24), ("sl1", 952, 101, 35, 24),
    ("sl2", 951, 208, 35, 24),
]
YM_TOPS = [99, 125, 151, 176, 200, 225, 249, 274]
FIELDS = ([("y%d" % k, 328, 127 + 25 * (k - 2), 41, 23) for k in range(2, 9)] +
          [("ym%d" % (k + 1), 872, YM_TOPS[k], 50, 23) for k in range(8)] + [("ymn", 944, 147, 48, 23)])
MEMO = ("answer", 8, 64, 305, 249)
GRID_LEFT, GRID_TOP, CELL_W, CELL_H = 388, 73, 50, 24
# The middles of the menu bar's first items in each language: "Выход" (Exit, which ends the
# program at once: clicked only to end a run), the settings, the journal, the exercise and "?";
# in the practice mode "Проверить шаг" follows, which the keyboard reaches (Left from "Выход").
MENU_ITEMS = ("exit", "settings", "journal", "exercise", "?")
MENU_PLACES = {"ru": (26, 90, 156, 222, 270), "en": (20, 67, 123, 186, 232)}

# The save windows' controls in their client areas: drive field, OK, cancel.
SAVE_WINDOWS = {
    "Form2": {"drive": (24, 45), "ok": (83, 76), "cancel": (179, 76)},  # the answer's
    "Form5": {"drive": (8, 39), "ok": (67, 70), "cancel": (171, 70)},  # the matrix's
}

GRID_KEYS = (["%d" % d for d in range(10)] * 3 + ["minus", "comma", "period", "e", "E", "plus", "space"] +
             ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Return", "KP_Enter", "F2", "Delete",
              "BackSpace", "Escape", "Home", "End", "shift+Right", "shift+Down", "shift+Left",
              "ctrl+z", "ctrl+z", "ctrl+shift+z", "ctrl+y", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+v",
              "ctrl+a", "a", "x"])
TYPED = ["0", "1", "-1", "12", "0,5", "0.5", "1e308", "-1e4932", "1e-4950", "3,3e-4940", "7e4931",
         "99999999999999999999", "abc", "1,2,3", "--5", "1e", ",", "", "0x10", "NaN", "inf",
         "Пример", "½", "１２", "1 000", "1\u00a0000", "😀", "\u202e12"]
# Fractions, which cells and factor fields take with exact fractions on (and refuse with them off):
# good ones, ones longer than a factor field's limit, and broken ones.
FRACTIONS = ["1/3", "-2/3", "1,5/4", "1.5/4", "3 / 6", "-12/13", "-123/45", "22/7", "0/5", "-0/7", "+3/4",
             "-1/-2", "5/0", "1/", "/2", "1//2", "1/2/3", "1e300/1e-300", "1/1e308", "1e4000/1e4000",
             "3/22" + "0" * 30, "1" * 30 + "/7", "2/3e-4940", "1,5e3/7,25"]

# What a start may be given: the locale (its decimal separator, and its language unless LANGUAGE
# names another), the screen's size in pixels and Qt's scale. The program speaks English where
# the locale or LANGUAGE asks for it, Russian otherwise.
LOCALES = [
    {"LANG": "ru_RU.UTF-8"}, {"LANG": "ru_RU.UTF-8"}, {"LANG": "en_US.UTF-8"}, {"LANG": "en_US.UTF-8"},
    {"LANG": "C.UTF-8"}, {"LANG": "de_DE.UTF-8"}, {"LANG": "uk_UA.UTF-8"},
    {"LANG": "en_US.UTF-8", "LANGUAGE": "ru"}, {"LANG": "ru_RU.UTF-8", "LANGUAGE": "en"},
    {"LC_ALL": "ru_RU.UTF-8", "LANGUAGE": "en:ru"}, {"LANG": "en_US.UTF-8", "LC_NUMERIC": "ru_RU.UTF-8"},
    {"LANG": "ru_RU.UTF-8", "LC_NUMERIC": "en_US.UTF-8"},
]
LOCALE_SOURCES = ("ru_RU", "en_US", "de_DE", "uk_UA")  # made with localedef for the run
SCREENS = [(1280, 1024)] * 4 + [(1600, 1200), (1152, 864), (1024, 768), (800, 600)]
SCALES = [1] * 6 + [1.5, 2]
# The sizes the screen may change to while the program runs (the nested server offers these).
LIVE_SCREENS = [(1280, 1024), (1600, 1200), (1400, 1050), (1024, 768), (800, 600), (640, 480)]


class Fault:
    def __init__(self, kind, detail, actions, run, stack=None):
        self.kind, self.detail, self.actions, self.run, self.stack = kind, detail, list(actions), run, stack


def own_frames(stack, count=5):
    """The frames of the program's own code in a gdb backtrace or a sanitizer report:
    "function (file:line)"."""
    frames = []
    for line in (stack or "").splitlines():
        m = (re.match(r"#\d+\s+(?:0x[0-9a-f]+ in )?(.+?) \(.*\) at (\S+):(\d+)$", line.strip()) or
             re.match(r"#\d+ 0x[0-9a-f]+ in (.+?)(?:\(.*\))? (/\S+?):(\d+)(?::\d+)?$", line.strip()))
        if m and not m.group(2).startswith("/usr/") and "sanitizer" not in m.group(2):
            frames.append("%s (%s:%s)" % (m.group(1), os.path.basename(m.group(2)), m.group(3)))
    return frames[:count]


class Probe(threading.Thread):
    """Pings the main window (_NET_WM_PING) every 100 ms on its own X connection."""

    def __init__(self, window_id, context):
        super().__init__(daemon=True)
        self.context = context  # the driver's last actions
        self.d = display.Display()
        self.d.set_error_handler(lambda *_: None)  # a ping to a window that has just gone
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.window = self.d.create_resource_object("window", window_id)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping = self.d.intern_atom("_NET_WM_PING")
        self.lock = threading.Lock()
        self.serial = 0x5A000000
        self.sent = None  # (serial, time) of the ping not yet answered
        self.paused = 0.0  # how long the driver held the program stopped since then
        self.stack = None  # the GUI thread's stack taken while the ping waited
        self.longest = 0.0
        self.answers = 0
        self.freezes = []  # (seconds, the actions before it)
        self.stopping = False

    def waiting_for(self):
        with self.lock:
            return 0.0 if self.sent is None else time.monotonic() - self.sent[1] - self.paused

    def run(self):
        fd = self.d.fileno()
        next_ping = time.monotonic()
        while not self.stopping:
            now = time.monotonic()
            with self.lock:
                due = self.sent is None and now >= next_ping
            if due:
                self.serial += 1
                event = protocol.event.ClientMessage(window=self.window, client_type=self.protocols,
                                                     data=(32, [self.ping, self.serial, self.window.id, 0, 0]))
                try:
                    self.window.send_event(event, event_mask=0)
                    self.d.flush()
                except (error.XError, OSError):
                    return
                with self.lock:
                    self.sent = (self.serial, time.monotonic())
            try:
                select.select([fd], [], [], 0.02)
                while self.d.pending_events():
                    event = self.d.next_event()
                    if event.type != X.ClientMessage or event.client_type != self.protocols:
                        continue
                    values = event.data[1]
                    with self.lock:
                        if self.sent and values[0] == self.ping and values[1] == self.sent[0]:
                            took = time.monotonic() - self.sent[1] - self.paused
                            self.answers += 1
                            self.longest = max(self.longest, took)
                            if took > FREEZE:
                                # The driver sends nothing while the window does not answer, so
                                # the last action it sent is the one the freeze follows.
                                self.freezes.append((took, self.context(), self.stack))
                            self.sent = None
                            self.paused = 0.0
                            self.stack = None
                            next_ping = time.monotonic() + 0.1
            except (error.XError, OSError, error.ConnectionClosedError):
                return

    def stop(self):
        self.stopping = True
        self.join(timeout=2)
        try:
            self.d.close()
        except Exception:
            pass


class Scratch:
    """The scratch folder: the program's home ("C:\\"), its start folder, and the hostile targets."""

    def __init__(self, program):
        self.top = tempfile.mkdtemp(prefix="trivix-monkey-")
        self.home = os.path.join(self.top, "home")
        self.bin = os.path.join(self.top, "run", "bin")
        self.locales = os.path.join(self.top, "locales")
        for folder in (self.home, self.bin, os.path.join(self.top, "xdg"), self.locales):
            os.makedirs(folder)
        # The locales a start may name, made here for the program alone (LOCPATH), so that its
        # C library formats and reads numbers as in that locale, whatever the machine has.
        for name in LOCALE_SOURCES:
            subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(self.locales, name + ".UTF-8")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.chmod(os.path.join(self.top, "xdg"), 0o700)
        cursor = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "Skull.ani")
        if os.path.exists(cursor):
            shutil.copy(cursor, os.path.join(self.top, "run", "Skull.ani"))
        h = self.home
        os.mkfifo(os.path.join(h, "slow.fifo"))
        os.mkfifo(os.path.join(h, "slow.tex"))
        os.mkfifo(os.path.join(h, "deaf.fifo"))  # no reader ever
        os.mkdir(os.path.join(h, "folder.txt"))
        os.mkdir(os.path.join(h, "folder.tex"))
        os.symlink("loop.txt", os.path.join(h, "loop.txt"))
        os.symlink("loop.tex", os.path.join(h, "loop.tex"))
        os.symlink("/dev/full", os.path.join(h, "full.txt"))
        os.symlink("/dev/full", os.path.join(h, "full.tex"))
        os.symlink("/dev/null", os.path.join(h, "null.txt"))
        os.symlink("missing/none", os.path.join(h, "dangling.txt"))
        self.stop = False
        # A reader that takes 4 KiB every half second from the slow FIFOs, as a slow pipe does.
        for name in ("slow.fifo", "slow.tex"):
            threading.Thread(target=self._slow_reader, args=(os.path.join(h, name),), daemon=True).start()

    def _slow_reader(self, path):
        while not self.stop:
            try:
                fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
            except OSError:
                return
            try:
                while not self.stop:
                    time.sleep(0.5)
                    try:
                        os.read(fd, 4096)
                    except BlockingIOError:
                        pass
            finally:
                os.close(fd)

    # The three fields of a save window: (drive, name, extension); they join as drive:\name.ext.
    def save_paths(self, skip):
        long_name = "n" * 300
        deep = "\\".join(["d" * 200] * 30)
        return [p for p in self.all_save_paths(long_name, deep) if not ("slow-fifo" in skip and p[1] == "slow")]

    @staticmethod
    def all_save_paths(long_name, deep):
        return [
            ("C", "slow", "fifo"), ("C", "deaf", "fifo"), ("C", "folder", "txt"), ("C", "loop", "txt"),
            ("C", "full", "txt"), ("C", "null", "txt"), ("C", "dangling", "txt"), ("C", "missing\\x", "txt"),
            ("C", long_name, "txt"), ("C", deep, "txt"), ("C", "2", "txt"), ("c", "ответ", "txt"),
            ("C", "", ""), ("C", "a", "b\\"), ("Q", "2", "txt"), ("", "2", "txt"), ("CC", "2", "txt"),
            ("Z", "dev\\", "\\full"), ("Z", "dev\\", "\\null"), ("Z", "proc\\self\\", "\\status"),
            ("C", "😀", "txt"), ("C", "a\u202eb", "txt"), ("C", "sp ace ", " txt"),
        ]

    def journal_paths(self, skip):
        h = self.home
        return [p for p in self.all_journal_paths(h) if not ("slow-fifo" in skip and "slow" in p)]

    @staticmethod
    def all_journal_paths(h):
        return [os.path.join(h, n) for n in ("slow.tex", "deaf.fifo", "folder.tex", "loop.tex", "full.tex",
                                            "missing/x.tex", "n" * 300 + ".tex", "journal", "journal.txt",
                                            "дневник.tex", "null.txt")] + [h, ""]

    def remove(self):
        self.stop = True
        shutil.rmtree(self.top, ignore_errors=True)


class Monkey:
    def __init__(self, args):
        self.args = args
        self.random = random.Random(args.seed)
        self.d = None
        self.connect()
        self.scratch = Scratch(args.program)
        self.log = open(os.path.join(args.log_dir, "actions.log"), "w", encoding="utf-8")
        self.recent = []
        self.actions = 0
        self.starts = 0
        self.faults = []
        self.owners = []  # xclip processes that own a selection
        self.proc = None
        self.probe = None
        self.longest = 0.0
        self.freezes = []
        self.dialog_steps = {}
        self.stacks = 0
        self.driver_stalls = 0
        self.driver_seen = {}
        self.main = None
        self.main_geometry = (0, 0, 0, 0)
        self.scale = 1
        self.lang = "ru"
        self.start_kinds = []  # (locale, language, screen, scale, exact fractions) of each start
        self.restarts = 0
        self.resized = None
        self.screen_back = None
        self.restart_at = 0
        self.saved = []  # (copy, name, run, language) of each LaTeX file saved, each version once
        self.saved_seen = set()
        self.saved_texts = set()
        self.compiled = 0

    # ---- X helpers -------------------------------------------------------------------------
    def connect(self):
        """The driver's own X connection, anew after an action that did not end in time."""
        if self.d is not None:
            try:
                self.d.close()
            except Exception:
                pass
        self.d = display.Display()
        self.d.set_error_handler(lambda *_: None)  # windows go away between two requests
        self.root = self.d.screen().root
        self.atoms = {name: self.d.intern_atom(name) for name in
                      ("_NET_CLIENT_LIST", "_NET_WM_PID", "_NET_WM_NAME", "UTF8_STRING", "WM_PROTOCOLS",
                       "WM_DELETE_WINDOW", "_NET_ACTIVE_WINDOW")}
        self.menu_kinds = {self.d.intern_atom("_NET_WM_WINDOW_TYPE_" + kind)
                           for kind in ("POPUP_MENU", "DROPDOWN_MENU", "COMBO", "MENU")}
        if getattr(self, "main", None) is not None:
            self.main = self.d.create_resource_object("window", self.main.id)

    def prop(self, window, name, kind=X.AnyPropertyType):
        try:
            p = window.get_full_property(self.atoms[name] if name in self.atoms else self.d.intern_atom(name), kind)
        except (error.XError, error.BadWindow):
            return None
        return p.value if p else None

    def title(self, window):
        value = self.prop(window, "_NET_WM_NAME", self.atoms["UTF8_STRING"])
        if value is None:
            return ""
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def role(self, window):
        value = self.prop(window, "WM_WINDOW_ROLE")
        if value is None:
            return ""
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def geometry(self, window):
        try:
            g = window.get_geometry()
            t = window.translate_coords(self.root, 0, 0)
            return (-t.x, -t.y, g.width, g.height)
        except (error.XError, error.BadWindow, AttributeError):
            return None

    def windows(self):
        """The program's windows: [(window, role, geometry)], main window first, the others in
        the order shown. The window manager's list first; should it leave the program's
        windows out (seen: openbox's list empty while the windows stay on screen), the
        program's mapped top-level windows, found through the tree."""
        ids = self.prop(self.root, "_NET_CLIENT_LIST") or []
        found = self.own_windows(self.d.create_resource_object("window", wid) for wid in ids)
        if not found and self.proc is not None:
            self.driver_note("no window of the program in the window manager's list: the windows are looked for in the tree")
            found = self.own_windows(self.top_level_windows())
        found.sort(key=lambda item: item[1] != MAIN_ROLE)
        return found

    def own_windows(self, windows):
        found = []
        for w in windows:
            pid = self.prop(w, "_NET_WM_PID")
            if not pid or self.proc is None or pid[0] != self.proc.pid:
                continue
            g = self.geometry(w)
            if g:
                found.append((w, self.role(w), g))
        return found

    def top_level_windows(self):
        """Mapped clients: children of the root, or of the frames the window manager made."""
        try:
            children = self.root.query_tree().children
        except error.XError:
            return []
        clients = []
        for w in children:
            try:
                a = w.get_attributes()
                if a.override_redirect or a.map_state != X.IsViewable:
                    continue
                if self.prop(w, "WM_STATE") is not None or self.prop(w, "_NET_WM_PID") is not None:
                    clients.append(w)
                else:
                    clients.extend(c for c in w.query_tree().children if self.prop(c, "_NET_WM_PID") is not None)
            except (error.XError, error.BadWindow):
                continue
        return clients

    def popups(self):
        """Mapped override-redirect windows (menus, tool tips, combo box lists) of some size."""
        found = []
        try:
            children = self.root.query_tree().children
        except error.XError:
            return found
        for w in children:
            try:
                a = w.get_attributes()
                if not a.override_redirect or a.map_state != X.IsViewable:
                    continue
                kinds = self.prop(w, "_NET_WM_WINDOW_TYPE") or []
                if any(k in self.menu_kinds for k in kinds):
                    g = w.get_geometry()
                    found.append((w, (g.x, g.y, g.width, g.height)))
            except (error.XError, error.BadWindow):
                continue
        return found

    def close_window(self, w):
        """The title bar's close button: WM_DELETE_WINDOW, as the window manager sends it."""
        event = protocol.event.ClientMessage(window=w, client_type=self.atoms["WM_PROTOCOLS"],
                                             data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
        try:
            w.send_event(event, event_mask=0)
            self.d.flush()
        except error.XError:
            pass

    # ---- input -----------------------------------------------------------------------------
    def xdotool(self, *words):
        try:
            subprocess.run(["xdotool", *words], timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass

    def click_main(self, x, y, button=1, repeat=1):
        """A click on a place of the main window, where it is within the window and the screen: a
        window made smaller, or a screen smaller than the window, leaves places out (a click
        there would land on the desktop, whose menu would then hold the pointer)."""
        gx, gy, width, height = self.main_geometry
        screen = self.root.get_geometry()
        if not (gx <= x < gx + width and gy <= y < gy + height and 0 <= x < screen.width and 0 <= y < screen.height):
            self.driver_note("a place outside the main window or the screen is left out")
            return False
        self.click(x, y, button=button, repeat=repeat)
        return True

    def click(self, x, y, button=1, repeat=1):
        self.xdotool("mousemove", str(int(x)), str(int(y)), "click", "--repeat", str(repeat), "--delay", "60", str(button))

    def keys(self, *names):
        self.xdotool("key", "--delay", "15", *names)

    def type_text(self, text):
        """Types a short text; a long one is pasted, as nobody types 300 letters."""
        if len(text) > 40:
            self.own_selection("clipboard", text.encode("utf-8"), 0)
            self.keys("ctrl+v")
        elif text:
            self.xdotool("type", "--delay", "8", "--", text)

    def own_selection(self, selection, data, loops, target=None):
        """xclip in the foreground owns the selection; an owner that stays leaves at the next."""
        for owner in self.owners:
            if owner.poll() is None and "-loops" not in owner.args:
                owner.terminate()
        self.owners = [o for o in self.owners if o.poll() is None]
        command = ["xclip", "-quiet", "-selection", selection, "-i"]
        if loops:
            command += ["-loops", str(loops)]
        if target:
            command += ["-t", target]
        owner = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            owner.stdin.write(data)
            owner.stdin.close()
        except BrokenPipeError:
            pass
        self.owners.append(owner)
        time.sleep(0.1)  # it reads its input whole before it takes the selection

    def driver_note(self, text):
        """What the driver itself met (not a fault of the program, nor an action), written once
        in every 100 times."""
        seen = self.driver_seen.get(text, 0)
        self.driver_seen[text] = seen + 1
        if seen % 100 == 0:
            self.note("driver: %s (%d time(s))" % (text, seen + 1), action=False)

    def note(self, text, action=True):
        if action:
            self.actions += 1
        line = "%6d %8.2f %s" % (self.actions, time.monotonic() - self.t0, text)
        self.log.write(line + "\n")
        self.log.flush()
        self.recent.append(line)
        del self.recent[:-30]

    # ---- the program -----------------------------------------------------------------------
    def start(self):
        self.starts += 1
        self.stderr_path = os.path.join(self.args.log_dir, "run-%d.stderr" % self.starts)
        self.stderr = open(self.stderr_path, "wb")
        self.stderr_seen = 0
        x = self.scratch.top
        rnd = self.random
        # Each start in a locale, on a screen, at a scale and with exact fractions on or off of
        # its own; the first in the defaults of the options given.
        first = self.starts == 1
        locale = {"LANG": self.args.lang} if first and self.args.lang else rnd.choice(LOCALES)
        screen = SCREENS[0] if first else rnd.choice(SCREENS)
        self.scale = self.args.scale if first else rnd.choice(SCALES)
        exact = rnd.random() < 0.5
        practice = rnd.random() < 0.3
        self.set_screen(*screen)
        self.start_screen = screen
        self.exact_setting(exact, practice)
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        env.update(locale)
        env.update(HOME=self.scratch.home, XDG_RUNTIME_DIR=os.path.join(x, "xdg"),
                   XDG_CONFIG_HOME=os.path.join(x, "config"), XDG_DATA_HOME=os.path.join(x, "data"),
                   XDG_STATE_HOME=os.path.join(x, "state"), XDG_CACHE_HOME=os.path.join(x, "cache"),
                   LOCPATH=self.scratch.locales, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(self.scale),
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:disable_coredump=1",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1",
                   LSAN_OPTIONS="suppressions=%s:print_suppressions=0" % self.args.suppressions)
        self.proc = subprocess.Popen([os.path.abspath(self.args.program)], cwd=self.scratch.bin, env=env,
                                     stdout=self.stderr, stderr=self.stderr, stdin=subprocess.DEVNULL)
        self.resized = None
        self.screen_back = None
        self.restart_at = self.actions + rnd.randint(*self.args.restart_every)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and self.proc.poll() is None:
            ws = self.windows()
            if ws and ws[0][1] == MAIN_ROLE:
                self.main = ws[0][0]
                time.sleep(0.5)
                self.main_geometry = self.geometry(self.main) or ws[0][2]
                self.natural_size = self.main_geometry[2:]
                # The language the program speaks, from its caption: Cyrillic or not.
                self.lang = "ru" if re.search("[\u0400-\u04ff]", self.title(self.main)) else "en"
                self.probe = Probe(self.main.id, lambda: list(self.recent[-4:]))
                self.probe.start()
                where = " ".join("%s=%s" % item for item in sorted(locale.items()))
                self.start_kinds.append((where, self.lang, screen, self.scale, exact))
                self.note("start %d (pid %d): %s, speaks %s, screen %d x %d, scale %s, exact fractions %s, "
                          "practice %s" % (self.starts, self.proc.pid, where, self.lang, screen[0], screen[1],
                                           self.scale, "on" if exact else "off", "on" if practice else "off"))
                return True
            time.sleep(0.2)
        self.fault("start", "the main window did not show within 60 s" if self.proc.poll() is None
                   else "the program ended at start with %s" % self.proc.returncode)
        self.end_program(kill=True)
        self.proc = None
        return False

    def end_program(self, kill=False):
        if self.probe:
            self.probe.stop()
            self.longest = max(self.longest, self.probe.longest)
            self.freezes.extend(self.probe.freezes)
            self.probe = None
        if self.proc and self.proc.poll() is None and kill:
            self.proc.kill()
        if self.proc:
            try:
                self.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.stderr.close()
        self.check_stderr()
        self.attach_reports()

    def fault(self, kind, detail, stack=None):
        self.faults.append(Fault(kind, detail, self.recent, self.starts, stack))
        print("monkey: FAULT %s: %s (run %d, after action %d)" % (kind, detail, self.starts, self.actions), flush=True)

    def check_stderr(self):
        # Only whole lines: a report is written a piece at a time.
        try:
            with open(self.stderr_path, "rb") as f:
                f.seek(self.stderr_seen)
                data = f.read()
        except OSError:
            return
        data = data[: data.rfind(b"\n") + 1]
        start = self.stderr_seen
        self.stderr_seen += len(data)
        text = data.decode("utf-8", "replace")
        for m in re.finditer(r"(ERROR: (?:Address|Leak)Sanitizer[^\n]*|[^\n]*runtime error:[^\n]*|"
                             r"SUMMARY: UndefinedBehaviorSanitizer[^\n]*)", text):
            self.fault("sanitizer", m.group(1).strip() + " (see %s)" % os.path.basename(self.stderr_path))
            self.faults[-1].report_at = (self.stderr_path, start + len(text[: m.end()].encode("utf-8")))

    def attach_reports(self):
        """Once the program has ended its reports are whole: each sanitizer fault gets its frames."""
        for f in self.faults:
            where = getattr(f, "report_at", None)
            if where and f.stack is None:
                with open(where[0], "rb") as stream:
                    stream.seek(where[1])
                    f.stack = stream.read(20000).decode("utf-8", "replace")

    def alive(self):
        """False after noting how the program ended."""
        code = self.proc.poll()
        if code is None:
            return True
        if self.probe:
            self.probe.stop()
            self.longest = max(self.longest, self.probe.longest)
            self.freezes.extend(self.probe.freezes)
            self.probe = None
        how = "signal %s" % signal.Signals(-code).name if code < 0 else "exit code %d" % code
        self.stderr.close()
        self.check_stderr()
        self.attach_reports()
        self.fault("end", "the program ended (%s)" % how)
        return False

    def stack(self):
        """The GUI thread's stack, through gdb (the program stands still meanwhile)."""
        if not shutil.which("gdb"):
            return None
        try:
            out = subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-nx", "-ex", "thread apply 1 bt 60"],
                                 timeout=60, capture_output=True, text=True, errors="replace").stdout
        except subprocess.TimeoutExpired:
            return None
        self.stacks += 1
        with open(os.path.join(self.args.log_dir, "stack-%d.txt" % self.stacks), "w") as f:
            f.write("\n".join(self.recent[-4:]) + "\n\n" + out)
        return out

    def wait_for_answer(self):
        """No input while the window does not answer; a hang ends the program. A second into a
        freeze the GUI thread's stack is taken once; the time that takes is not counted."""
        taken = False
        while self.probe and self.proc.poll() is None:
            waited = self.probe.waiting_for()
            if waited < 0.3:
                return True
            if waited > FREEZE and not taken:
                taken = True
                began = time.monotonic()
                stack = self.stack()
                with self.probe.lock:
                    self.probe.paused += time.monotonic() - began
                    self.probe.stack = stack
            if waited > self.args.hang_seconds:
                self.fault("hang", "the window did not answer for %.0f s" % waited, self.probe.stack)
                self.end_program(kill=True)
                return False
            time.sleep(0.05)
        return True

    # ---- actions ---------------------------------------------------------------------------
    def at(self, x, y):
        """A place of the main window's layout on the screen, at the start's scale."""
        gx, gy, _, _ = self.main_geometry
        return gx + round(self.scale * x), gy + round(self.scale * (MENU_BAR + y))

    def in_rect(self, rect, inset=3):
        _, x, y, w, h = rect
        return self.at(self.random.randint(x + inset, x + max(inset, w - inset)),
                       self.random.randint(y + inset, y + max(inset, h - inset)))

    def centre(self, rect):
        _, x, y, w, h = rect
        return self.at(x + w // 2, y + h // 2)

    def cell(self, c, r):
        return self.at(GRID_LEFT + CELL_W * c + CELL_W // 2, GRID_TOP + CELL_H * r + CELL_H // 2)

    def number_text(self):
        rnd = self.random
        if rnd.random() < 0.2:
            if rnd.random() < 0.5:
                return rnd.choice(FRACTIONS)
            return "%s%d%s/%s%d" % (rnd.choice(["", "-"]), rnd.randint(0, 999), rnd.choice(["", ",5", ".25"]),
                                    rnd.choice(["", " "]), rnd.randint(1, 99))
        if rnd.random() < 0.4:
            return rnd.choice(TYPED)
        text = rnd.choice(["", "-"]) + "".join(rnd.choice("0123456789") for _ in range(rnd.randint(1, 6)))
        if rnd.random() < 0.4:
            text += rnd.choice(",.") + "".join(rnd.choice("0123456789") for _ in range(rnd.randint(1, 4)))
        return text

    def act_button(self):
        rect = self.random.choice(BUTTONS + FISH)
        button = 3 if rect in FISH and self.random.random() < 0.3 else 1
        self.note("click %s%s" % (rect[0], " (right)" if button == 3 else ""))
        self.click_main(*self.in_rect(rect), button=button)

    def act_save(self):
        rect = self.random.choice([r for r in BUTTONS if r[0].startswith("save")])
        self.note("click %s" % rect[0])
        self.click_main(*self.centre(rect))

    def act_spin(self):
        name, x, y, w, h = self.random.choice(SPINS)
        how = self.random.choice(["up", "down", "wheel up", "wheel down", "type"])
        self.note("spin %s %s" % (name, how))
        if how == "up":
            self.click_main(*self.at(x + w - 6, y + 6), repeat=self.random.randint(1, 3))
        elif how == "down":
            self.click_main(*self.at(x + w - 6, y + h - 6), repeat=self.random.randint(1, 3))
        elif how.startswith("wheel"):
            self.click_main(*self.at(x + w // 3, y + h // 2), button=4 if how == "wheel up" else 5)
        else:
            self.click_main(*self.at(x + w // 3, y + h // 2))
            self.keys("ctrl+a")
            self.type_text(self.random.choice(["3", "9", "0", "x", "-1", "8"]))
            self.keys(self.random.choice(["Return", "Tab", "Up", "Down"]))

    def act_grid(self):
        rnd = self.random
        c, r = rnd.randint(0, 8), rnd.randint(0, 8)
        how = rnd.choice(["click", "click", "keys", "keys", "keys", "type", "type"] +
                         ([] if "double-click" in self.args.skip else ["double"]))
        if how == "click":
            self.note("grid click (%d, %d)" % (c, r))
            self.click_main(*self.cell(c, r))
        elif how == "double":
            self.note("grid double click (%d, %d)" % (c, r))
            self.click_main(*self.cell(c, r), repeat=2)
        elif how == "keys":
            keys = [rnd.choice(GRID_KEYS) for _ in range(rnd.randint(1, 6))]
            if "answer-paste" in self.args.skip and "ctrl+v" in keys:
                self.note("grid click (%d, %d)" % (c, r))  # the answer window may have the focus
                self.click_main(*self.cell(c, r))
            self.note("grid keys %s" % " ".join(keys))
            self.keys(*keys)
        else:
            text = self.number_text()
            end = rnd.choice(["Return", "Tab", "Down", "Escape", "ctrl+z", ""])
            self.note("grid type %r at (%d, %d) then %s" % (text, c, r, end or "nothing"))
            self.click_main(*self.cell(c, r))
            if rnd.random() < 0.3:
                self.keys("F2")
            self.type_text(text)
            if end:
                self.keys(end)

    def act_field(self):
        rect = self.random.choice(FIELDS + [MEMO])
        text = self.number_text() if rect is not MEMO else self.random.choice(
            [self.number_text(), "строка ответа", "x" * 50, "1\t2\t3"])
        end = self.random.choice(["Return", "Tab", "ctrl+z", "ctrl+shift+z", "BackSpace", "ctrl+a", "ctrl+c", ""])
        self.note("field %s: type %r then %s" % (rect[0], text, end or "nothing"))
        self.click_main(*self.in_rect(rect))
        self.type_text(text)
        if end:
            self.keys(end)

    def act_paste(self):
        targets = ["grid", "grid", "answer", "field", "middle answer", "middle grid", "middle field", "current"]
        if "answer-paste" in self.args.skip:
            targets = [t for t in targets if "answer" not in t and t != "current"]
        target = self.random.choice(targets)
        self.note("paste into %s" % target)
        if target == "grid":
            self.click_main(*self.cell(self.random.randint(1, 8), self.random.randint(1, 8)))
            self.keys("ctrl+v")
        elif target == "answer":
            self.click_main(*self.in_rect(MEMO))
            self.keys("ctrl+v")
        elif target == "field":
            self.click_main(*self.in_rect(self.random.choice(FIELDS)))
            self.keys("ctrl+v")
        elif target == "middle answer":
            self.click_main(*self.in_rect(MEMO), button=2)
        elif target == "middle grid":
            self.click_main(*self.cell(self.random.randint(1, 8), self.random.randint(1, 8)), button=2)
        elif target == "middle field":
            self.click_main(*self.in_rect(self.random.choice(FIELDS)), button=2)
        else:
            self.keys(self.random.choice(["ctrl+v", "shift+Insert"]))

    def act_context_menu(self):
        rnd = self.random
        where = rnd.choice(["grid", "field", "cell editor"] + ([] if "answer-paste" in self.args.skip else ["answer"]))
        self.note("context menu on %s" % where)
        if where == "answer":
            self.click_main(*self.in_rect(MEMO), button=3)
        elif where == "grid":
            self.click_main(*self.cell(rnd.randint(1, 8), rnd.randint(1, 8)), button=3)
        elif where == "field":
            self.click_main(*self.in_rect(rnd.choice(FIELDS)), button=3)
        else:
            self.click_main(*self.cell(rnd.randint(1, 3), rnd.randint(1, 3)))
            self.keys("F2")
            self.click_main(*self.cell(rnd.randint(1, 3), rnd.randint(1, 3)), button=3)
        time.sleep(0.15)
        self.act_popup()

    def act_popup(self):
        if not self.popups():
            return
        rnd = self.random
        keys = ["Down"] * rnd.randint(0, 9) + [rnd.choice(["Return", "Return", "Escape", "Right", "Left"])]
        self.note("menu keys %s" % " ".join(keys))
        self.keys(*keys)
        if keys[-1] != "Return":
            # From the menu of "?", the last item of the bar, the arrows go on along the bar,
            # whose other items have no menu, and Esc closes the menu back to the bar: the bar
            # stays in its keyboard mode, maybe on "Выход", where the next Enter would end the
            # program as asked. A person who sees that leaves the bar.
            time.sleep(0.15)
            if not self.popups():
                self.note("menu keys Escape (the bar left)")
                self.keys("Escape")

    def menu_place(self, item):
        return self.at(MENU_PLACES[self.lang][MENU_ITEMS.index(item)], -MENU_BAR // 2)

    def act_menu(self):
        item = self.random.choice(MENU_ITEMS[1:])
        self.note("click menu %s" % item)
        self.click_main(*self.menu_place(item))
        time.sleep(0.15)
        self.act_popup()

    def act_menu_keys(self):
        """The menu bar from the keyboard: Alt alone or F10 puts it on its first item ("Выход"),
        the arrows move along it, and the last key runs the item, opens the menu, leaves the bar,
        or a click elsewhere leaves it. Enter never falls on "Выход" here (restart() uses it)."""
        rnd = self.random
        opener = rnd.choice(["Alt_L", "F10"])
        # Never as far as "Выход" again: the bar has five items, six in the practice mode.
        steps = rnd.randint(-3, 3)
        moves = ["Right"] * steps if steps > 0 else ["Left"] * -steps
        item = MENU_ITEMS[steps] if steps >= 0 else "item %d from the end" % -steps
        ends = ["Escape", opener, "click away"] + (["Return", "space", "Down"] if item != "exit" else [])
        end = rnd.choice(ends)
        self.note("menu from the keyboard: %s %s, on %s, then %s" % (opener, " ".join(moves), item, end))
        self.click_main(*self.cell(0, 0))  # the keyboard in the main window
        self.keys(opener, *moves)
        if end == "click away":
            # An empty place of the main window; where it lies off the screen or the window (a
            # small screen at a large scale), no click leaves the bar: Esc does.
            if not self.click_main(*self.at(1000, 395)):
                self.note("menu from the keyboard: the empty place is off the screen: Escape")
                self.keys("Escape")
        else:
            self.keys(end)
        time.sleep(0.15)

    def act_exact_key(self):
        self.note("key ctrl+d (exact fractions on or off)")
        self.keys("ctrl+d")

    def act_mode_key(self):
        """The practice mode on or off, a step checked, the exercise window."""
        key = self.random.choice(["ctrl+shift+p", "ctrl+Return", "ctrl+KP_Enter", "ctrl+Return", "ctrl+e"])
        self.note("key %s" % key)
        self.keys(key)

    def act_resize(self):
        """The main window made another size or maximised; some actions later it gets its size
        back (step)."""
        rnd = self.random
        how = rnd.choice(["size", "size", "small", "maximise"])
        if how == "maximise":
            self.note("main window maximised")
            self.wm_state(self.main, 1, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
        else:
            width, height = ((rnd.randint(60, 400), rnd.randint(40, 300)) if how == "small"
                             else (rnd.randint(300, 1700), rnd.randint(200, 1200)))
            self.note("main window resized to %d x %d" % (width, height))
            self.xdotool("windowsize", str(self.main.id), str(width), str(height))
        self.resized = self.actions + rnd.randint(1, 30)

    def act_screen(self):
        """The screen takes another size while the program runs (RandR); some actions later it
        gets its size back (step)."""
        width, height = self.random.choice(LIVE_SCREENS)
        self.note("screen changed to %d x %d" % (width, height))
        self.set_screen(width, height)
        self.screen_back = self.actions + self.random.randint(3, 40)

    def set_screen(self, width, height):
        try:
            done = subprocess.run(["xrandr", "-s", "%dx%d" % (width, height)], timeout=10, capture_output=True, text=True)
        except subprocess.TimeoutExpired:
            self.driver_note("xrandr did not end within 10 s")
            return
        if done.returncode != 0:
            self.driver_note("xrandr cannot make the screen %d x %d: %s" % (width, height, done.stderr.strip()))

    def wm_state(self, w, add, *names):
        """Asks the window manager to add (1) or remove (0) states of a window (_NET_WM_STATE)."""
        atoms = [self.d.intern_atom(n) for n in names] + [0, 0]
        event = protocol.event.ClientMessage(window=w, client_type=self.d.intern_atom("_NET_WM_STATE"),
                                             data=(32, [add, atoms[0], atoms[1], 1, 0]))
        try:
            self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            self.d.flush()
        except error.XError:
            pass

    def exact_setting(self, on, practice):
        """Exact fractions and the practice mode on or off from the start: the program's settings
        file, as a run before left it."""
        folder = os.path.join(self.scratch.top, "config", "trivix")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "trivix.conf")
        try:
            with open(path, encoding="utf-8") as f:
                lines = [line.rstrip("\n") for line in f
                         if not line.startswith("exactFractions=") and not line.startswith("practice=")]
        except OSError:
            lines = []
        if "[General]" not in lines:
            lines = ["[General]"] + lines
        lines.insert(lines.index("[General]") + 1, "exactFractions=%s" % ("true" if on else "false"))
        lines.insert(lines.index("[General]") + 1, "practice=%s" % ("true" if practice else "false"))
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    def collect_saved(self):
        """Keeps a copy of every LaTeX file the program saved, each version once: compile_saved
        compiles them at the end."""
        for folder in (self.scratch.home,):
            try:
                entries = list(os.scandir(folder))
            except OSError:
                continue
            for entry in entries:
                try:
                    if not entry.name.endswith(".tex") or not entry.is_file(follow_symlinks=False):
                        continue
                    st = entry.stat(follow_symlinks=False)
                except OSError:
                    continue
                key = (entry.name, st.st_ino, st.st_mtime_ns, st.st_size)
                if key in self.saved_seen:
                    continue
                self.saved_seen.add(key)
                with open(entry.path, "rb") as f:
                    data = f.read()
                if data in self.saved_texts:
                    continue
                self.saved_texts.add(data)
                copy = os.path.join(self.args.log_dir, "saved", "%03d.tex" % (len(self.saved) + 1))
                os.makedirs(os.path.dirname(copy), exist_ok=True)
                with open(copy, "wb") as f:
                    f.write(data)
                self.saved.append((copy, entry.name, self.starts, self.start_kinds[-1][1] if self.start_kinds else "?"))

    def compile_saved(self):
        """Every LaTeX file saved in the run goes through pdflatex; one that does not compile to a
        PDF is a fault."""
        if not self.saved:
            return
        if not shutil.which("pdflatex"):
            self.fault("latex", "%d saved .tex files, and no pdflatex to compile them (tools/deps.sh "
                       "texlive-latex-base texlive-lang-cyrillic)" % len(self.saved))
            return
        print("monkey: compiling %d saved .tex files" % len(self.saved), flush=True)
        for copy, name, run, lang in self.saved:
            work = tempfile.mkdtemp(prefix="trivix-monkey-latex-")
            try:
                shutil.copy(copy, os.path.join(work, "journal.tex"))
                try:
                    done = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "-no-shell-escape",
                                           "journal.tex"], cwd=work, timeout=300, capture_output=True, text=True,
                                          errors="replace")
                    ok = done.returncode == 0 and os.path.exists(os.path.join(work, "journal.pdf"))
                    why = "\n".join(line for line in done.stdout.splitlines() if line.startswith("!"))[:400]
                except subprocess.TimeoutExpired:
                    ok, why = False, "pdflatex took over 300 s"
                if ok:
                    self.compiled += 1
                else:
                    self.faults.append(Fault("latex", "%s (saved as %r in run %d, %s) does not compile: %s" % (
                        os.path.relpath(copy, self.args.log_dir), name, run, lang, why or "no PDF"), [], run))
            finally:
                shutil.rmtree(work, ignore_errors=True)

    def act_journal_key(self):
        self.note("key ctrl+j")
        self.click_main(*self.cell(0, 0))
        self.keys("ctrl+j")

    def act_clipboard(self):
        rnd = self.random
        kinds = ["tsv", "tsv", "garbage", "binary", "huge tsv", "megabyte lines", "long line", "empty"]
        if "long-lines" in self.args.skip:
            kinds = [k for k in kinds if "line" not in k]
        kind = rnd.choice(kinds)
        if kind == "tsv":
            rows = rnd.randint(1, 10)
            data = "\n".join("\t".join(self.number_text() for _ in range(rnd.randint(1, 10))) for _ in range(rows))
            data = data.encode("utf-8") + rnd.choice([b"", b"\n", b"\r\n"])
        elif kind == "garbage":
            data = "".join(rnd.choice("0123456789,.-e\t\n\r ;|абв\u0000\u2028\ufeff😀") for _ in range(rnd.randint(1, 400))).encode("utf-8")
        elif kind == "binary":
            data = rnd.randbytes(rnd.randint(1, 70000))
        elif kind == "huge tsv":
            line = "\t".join(str(rnd.randint(-99, 99)) for _ in range(rnd.choice([8, 100, 1000]))) + "\n"
            data = (line * min(rnd.choice([8, 1000, 20000]), (12 << 20) // len(line))).encode()
        elif kind == "megabyte lines":
            data = b"\n".join(bytes([rnd.choice(b"0123456789")]) * (1 << 20) for _ in range(rnd.randint(1, 4)))
        elif kind == "long line":
            data = ("1" * rnd.choice([20000, 100000])).encode()
        else:
            data = b""
        selection = "primary" if rnd.random() < 0.25 else "clipboard"
        loops = rnd.choice([1, 1, 2, 0])
        target = "application/octet-stream" if kind == "binary" and rnd.random() < 0.5 else None
        self.note("clipboard: %s, %d bytes, %s, %s" % (kind, len(data), selection,
                                                       "owner serves %d request(s) and exits" % loops if loops else "owner stays"))
        self.own_selection(selection, data, loops, target)
        if rnd.random() < 0.8:
            self.act_paste()

    def act_read_clipboard(self):
        selection = self.random.choice(["clipboard", "primary"])
        self.note("read the %s from outside" % selection)
        try:
            subprocess.run(["xclip", "-o", "-selection", selection], timeout=10,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            pass

    def act_journal(self, w, geometry):
        rnd = self.random
        # The journal's window may lie partly under the main window (openbox raises a window
        # clicked): brought to the front first, as a person clicks on the part that shows. A
        # click on its place under the main window's menu bar once hit "Выход".
        self.xdotool("windowactivate", "--sync", str(w.id))
        geometry = self.geometry(w) or geometry
        x, y, width, height = geometry
        k = self.scale
        how = rnd.choice(["copy text", "copy latex", "save", "save", "click text", "scroll", "keys", "close", "resize"])
        if how != "keys":
            self.note("journal: %s (window at %d, %d, %d x %d)" % (how, x, y, width, height))
        if how == "copy text":
            self.click(x + 50 * k, y + height - 22 * k)
        elif how == "copy latex":
            self.click(x + 160 * k, y + height - 22 * k)
        elif how == "save":
            self.click(x + width - 40 * k, y + height - 22 * k)
        elif how == "click text":
            self.click(x + rnd.randint(20, max(20, width - 20)), y + rnd.randint(20, max(20, height - 60)), repeat=rnd.choice([1, 2, 3]))
        elif how == "scroll":
            self.click(x + width // 2, y + height // 2, button=rnd.choice([4, 5]), repeat=rnd.randint(1, 5))
        elif how == "keys":
            keys = [rnd.choice(["ctrl+a", "ctrl+c", "Down", "Up", "Page_Down", "ctrl+End", "a", "Delete", "ctrl+j",
                                "ctrl+shift+c", "ctrl+shift+l", "ctrl+z", "ctrl+shift+z", "ctrl+w", "Escape"])
                    for _ in range(3)]
            self.note("journal: click at %d, %d, keys %s" % (x + width // 2, y + height // 2, " ".join(keys)))
            self.click(x + width // 2, y + height // 2)
            self.keys(*keys)
        elif how == "close":
            self.close_window(w)
        else:
            self.xdotool("windowsize", str(w.id), str(rnd.randint(100, 1200)), str(rnd.randint(60, 900)))

    def act_save_window(self, w, role, geometry):
        rnd = self.random
        title = "%s %r" % (role, self.title(w))
        places = {name: (self.scale * px, self.scale * py) for name, (px, py) in SAVE_WINDOWS[role].items()}
        x, y = geometry[0], geometry[1]
        how = rnd.choice(["save", "save", "save", "cancel", "close", "keys"])
        if how == "save":
            drive, name, extension = rnd.choice(self.scratch.save_paths(self.args.skip))
            self.note("%s: save to %r:\\%r.%r" % (title, drive, name, extension))
            self.click(x + places["drive"][0], y + places["drive"][1])
            self.keys("ctrl+a")
            self.type_text(drive) if drive else self.keys("Delete")
            self.keys("Tab", "ctrl+a")
            self.type_text(name) if name else self.keys("Delete")
            # Shift+Tab from the drive field reaches the extension field, the last in the order.
            self.click(x + places["drive"][0], y + places["drive"][1])
            self.keys("shift+Tab", "ctrl+a")
            self.type_text(extension) if extension else self.keys("Delete")
            self.click(x + places["ok"][0], y + places["ok"][1])
        elif how == "cancel":
            self.note("%s: Отмена" % title)
            self.click(x + places["cancel"][0], y + places["cancel"][1])
        elif how == "close":
            self.note("%s: close button" % title)
            self.close_window(w)
        else:
            keys = [rnd.choice(["Tab", "Return", "Escape", "space", "a", "BackSpace", "ctrl+z"]) for _ in range(3)]
            self.note("%s: keys %s" % (title, " ".join(keys)))
            self.keys(*keys)

    def act_file_dialog(self, w, geometry):
        """The journal's save dialog: the name it offers, a path typed, a filter chosen with a name
        without ending (the filter decides), or Esc."""
        rnd = self.random
        x, y, width, height = geometry
        k = self.scale
        title = "file dialog %r" % self.title(w)
        how = rnd.choices(["offered", "path", "filter", "escape"], [3, 4, 3, 1])[0]
        self.xdotool("windowactivate", "--sync", str(w.id))
        if how == "offered":
            self.note("%s: the offered name, Enter" % title)
            self.keys("Return")
        elif how == "path":
            path = rnd.choice(self.scratch.journal_paths(self.args.skip))
            self.note("%s: type %r and Enter" % (title, path))
            self.keys("ctrl+a")
            self.type_text(path)
            self.keys("Return")
        elif how == "filter":
            # The filter box is the dialog's lowest row, the name field the row above it.
            keys = rnd.choice([["Down"], ["Up"], ["Down", "Down"], []])
            name = rnd.choice(["журнал", "journal", "j%d" % rnd.randint(0, 9), "a.b", "a.txt", "b.tex", ""])
            self.note("%s: filter box, keys %s, Enter; name %r, Enter" % (title, " ".join(keys) or "none", name))
            self.click(x + width * 0.45, y + height - 24 * k)
            time.sleep(0.2)
            self.keys(*keys, "Return")
            self.click(x + width * 0.45, y + height - 53 * k)
            self.keys("ctrl+a")
            self.type_text(name) if name else self.keys("Delete")
            self.keys("Return")
        else:
            self.note("%s: Esc" % title)
            self.keys("Escape")

    def act_dialog(self, w, role, geometry):
        """Message boxes, settings, font dialogs, About: play a little, then close them."""
        rnd = self.random
        title = "%s %r" % (role, self.title(w))
        steps = self.dialog_steps.get(w.id, 0)
        self.dialog_steps[w.id] = steps + 1
        x, y, width, height = geometry
        if steps > 40:
            self.note("%r: stays open after %d actions: close button" % (title, steps))
            self.close_window(w)
            return
        box = role == MESSAGE_BOX_ROLE or (height < 260 * self.scale and width < 700 * self.scale and role not in (SETTINGS_ROLE, EXERCISE_ROLE))
        if box or rnd.random() < 0.35:
            key = rnd.choice(["Return", "Escape", "space", "close"])
            self.note("%r: %s" % (title, key))
            if key == "close":
                self.close_window(w)
            else:
                self.xdotool("windowactivate", str(w.id))
                self.keys(key)
        elif rnd.random() < 0.6:
            px, py = rnd.randint(5, max(5, width - 5)), rnd.randint(5, max(5, height - 5))
            self.note("%r: click at %d, %d" % (title, px, py))
            self.click(x + px, y + py)
        else:
            keys = [rnd.choice(["Tab", "Left", "Right", "Up", "Down", "Page_Up", "space", "a", "1", "End"])
                    for _ in range(rnd.randint(1, 4))]
            self.note("%r: keys %s" % (title, " ".join(keys)))
            self.xdotool("windowactivate", str(w.id))
            self.keys(*keys)

    def step(self):
        ws = self.windows()
        if not ws or ws[0][1] != MAIN_ROLE:
            # The window manager's list may leave the main window out for a moment; the window
            # itself is known since the start.
            g = self.geometry(self.main) if self.main is not None else None
            if g is None:
                self.driver_note("the main window is in no list and has no geometry: waiting")
                time.sleep(0.2)
                return
            self.driver_note("the main window is not in the window manager's list (%s): using it as known" %
                             ", ".join(repr(t) for _, t, _ in ws))
            ws = [(self.main, MAIN_ROLE, g)] + ws
        self.main_geometry = ws[0][2]
        self.collect_saved()
        popups = self.popups()
        if popups:
            if self.random.random() < 0.8:
                self.act_popup()
            else:
                self.note("click away from a menu")
                self.click_main(*self.at(1000, 395))  # an empty place of the main window
            return
        journal = [item for item in ws[1:] if item[1] == JOURNAL_ROLE]
        others = [item for item in ws[1:] if item[1] != JOURNAL_ROLE]
        if others:  # a modal window: the last one shown is on top
            w, role, geometry = others[-1]
            if role in SAVE_WINDOWS:
                self.act_save_window(w, role, geometry)
            elif role == FILE_DIALOG_ROLE:
                self.act_file_dialog(w, geometry)
            else:
                self.act_dialog(w, role, geometry)
            return
        if self.resized is not None and self.actions >= self.resized:
            self.note("main window back to %d x %d" % self.natural_size)
            self.wm_state(self.main, 0, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
            self.xdotool("windowsize", str(self.main.id), *map(str, self.natural_size))
            self.resized = None
            return
        if self.screen_back is not None and self.actions >= self.screen_back:
            self.note("screen back to %d x %d" % self.start_screen)
            self.set_screen(*self.start_screen)
            self.screen_back = None
            return
        rnd = self.random
        choices = [(self.act_button, 20), (self.act_save, 3), (self.act_grid, 30), (self.act_spin, 8), (self.act_field, 8),
                   (self.act_paste, 4), (self.act_clipboard, 5), (self.act_context_menu, 5), (self.act_menu, 3),
                   (self.act_journal_key, 2), (self.act_read_clipboard, 1), (self.act_exact_key, 2), (self.act_mode_key, 2),
                   (self.act_menu_keys, 3), (self.act_resize, 1), (self.act_screen, 0.5)]
        if journal:
            choices.append((lambda: self.act_journal(journal[0][0], journal[0][2]), 6))
        action = rnd.choices([c for c, _ in choices], [weight for _, weight in choices])[0]
        action()

    def run(self):
        self.t0 = time.monotonic()
        end = self.t0 + self.args.minutes * 60
        try:
            while time.monotonic() < end and not (self.faults and self.args.stop_on_fault):
                if self.proc is None and not self.start():
                    if self.starts > 20:
                        break
                    continue
                try:
                    signal.setitimer(signal.ITIMER_REAL, ACTION_SECONDS)
                    self.step()
                except (error.XError, error.BadWindow) as e:
                    self.log.write("X error: %s\n" % e)
                except ActionTimeout:
                    self.driver_stalls += 1
                    self.driver_note("the action did not end within %d s: the driver's X connection is made anew" %
                                     ACTION_SECONDS)
                    self.connect()
                finally:
                    signal.setitimer(signal.ITIMER_REAL, 0)
                time.sleep(self.args.pause)
                if not self.wait_for_answer() or not self.alive():
                    self.proc = None
                    continue
                self.check_stderr()
                if self.actions >= self.restart_at and time.monotonic() < end - 20:
                    self.finish(self.random.choice(["close button", "exit menu", "exit key"]))
                    self.proc = None
                    self.restarts += 1
            self.finish("close button")
            self.compile_saved()
        finally:
            for owner in self.owners:
                if owner.poll() is None:
                    owner.terminate()
            self.scratch.remove()
        return self.report()

    def finish(self, how):
        """Ends the program as a person would: the main window's close button, "Выход" clicked,
        or F10 and Enter on it; the leak check then runs at the exit."""
        if self.proc is None or self.proc.poll() is not None:
            return
        for _ in range(10):  # modal windows first
            ws = self.windows()
            for w, _, _ in ws[1:]:
                self.close_window(w)
            self.keys("Escape")
            time.sleep(0.3)
            if len(self.windows()) <= 1:
                break
        if self.popups():
            self.keys("Escape")
        if self.resized is not None:
            self.wm_state(self.main, 0, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
            self.xdotool("windowsize", str(self.main.id), *map(str, self.natural_size))
        if self.screen_back is not None:
            self.set_screen(*self.start_screen)
        time.sleep(0.3)
        self.main_geometry = self.geometry(self.main) or self.main_geometry
        self.note("end the program: %s" % how)
        if how == "exit menu" and self.click_main(*self.menu_place("exit")):
            pass
        elif how == "exit key":
            self.xdotool("windowactivate", "--sync", str(self.main.id))
            self.keys(self.random.choice(["Alt_L", "F10"]), "Return")
        else:
            self.close_window(self.main)
        try:
            code = self.proc.wait(timeout=20 if how != "close button" else 120)
        except subprocess.TimeoutExpired:
            # The menu's place or the key may have missed (a window on top, a screen that moved
            # it): the close button then, which must end it.
            self.driver_note("the program did not end by %s within 20 s: its close button" % how)
            self.close_window(self.main)
            try:
                code = self.proc.wait(timeout=120)
            except subprocess.TimeoutExpired:
                self.fault("end", "the program did not end within 120 s of closing its main window")
                self.end_program(kill=True)
                return
        if code != 0:
            self.fault("end", "the program ended with %s after its main window closed" %
                       ("signal %s" % signal.Signals(-code).name if code < 0 else "exit code %d" % code))
        self.end_program()

    def count_starts(self, key):
        counts = {}
        for kind in self.start_kinds:
            counts[key(kind)] = counts.get(key(kind), 0) + 1
        return counts

    def report(self):
        if self.probe:
            self.longest = max(self.longest, self.probe.longest)
            self.freezes.extend(self.probe.freezes)
        for seconds, actions, stack in self.freezes:
            self.faults.append(Fault("freeze", "the window did not answer for %.2f s" % seconds, actions, 0, stack))
        counts = {}
        for f in self.faults:
            counts[f.kind] = counts.get(f.kind, 0) + 1
        print("\nmonkey: %d actions in %.1f min, %d program start(s), seed %s" % (
            self.actions, (time.monotonic() - self.t0) / 60, self.starts, self.args.seed))
        print("monkey: crashes or unasked ends %d, hangs %d, sanitizer reports %d, freezes over %.0f s %d" % (
            counts.get("end", 0) + counts.get("start", 0), counts.get("hang", 0), counts.get("sanitizer", 0),
            FREEZE, counts.get("freeze", 0)))
        print("monkey: longest time without an answer %.2f s" % self.longest)
        print("monkey: restarts %d (a leak check at each end); saved .tex files %d, compiled by pdflatex %d, "
              "not compiled %d" % (self.restarts, len(self.saved), self.compiled, counts.get("latex", 0)))
        languages = {}
        for where, lang, screen, scale, exact in self.start_kinds:
            key = "%s (speaks %s)" % (where, lang)
            languages[key] = languages.get(key, 0) + 1
        print("monkey: starts by locale: " + "; ".join("%s %d" % item for item in sorted(languages.items())))
        print("monkey: starts by screen and scale: " + "; ".join(
            "%d x %d at %s: %d" % (w, h, k, n) for (w, h, k), n in sorted(self.count_starts(lambda s: (*s[2], s[3])).items())))
        print("monkey: starts with exact fractions on %d, off %d" % (
            sum(1 for s in self.start_kinds if s[4]), sum(1 for s in self.start_kinds if not s[4])))
        if self.driver_stalls:
            print("monkey: actions of the driver cut off after %d s: %d (see the log)" % (ACTION_SECONDS, self.driver_stalls))
        for f in self.faults:
            print("\n== %s: %s%s" % (f.kind, f.detail, " (run %d)" % f.run if f.run else ""))
            for line in f.actions[-12:]:
                print("   " + line)
            for frame in own_frames(f.stack):
                print("     in " + frame)
        languages = sorted({lang for _, lang, _, _, _ in self.start_kinds})
        print("\nmonkey: | seed | minutes | actions | starts | restarts | locales (languages) | .tex saved / compiled "
              "| crashes | sanitizer reports | freezes over %.0f s |" % FREEZE)
        print("monkey: | %s | %.1f | %d | %d | %d | %d (%s) | %d / %d | %d | %d | %d |" % (
            self.args.seed, (time.monotonic() - self.t0) / 60, self.actions, self.starts, self.restarts,
            len({where for where, _, _, _, _ in self.start_kinds}), ", ".join(languages), len(self.saved),
            self.compiled, counts.get("end", 0) + counts.get("start", 0) + counts.get("hang", 0),
            counts.get("sanitizer", 0), counts.get("freeze", 0)))
        print("\nmonkey: actions and each run's standard error are in %s" % self.args.log_dir)
        return 1 if self.faults else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--log-dir")
    parser.add_argument("--pause", type=float, default=0.05, help="seconds between actions")
    parser.add_argument("--hang-seconds", type=float, default=30)
    parser.add_argument("--stop-on-fault", action="store_true")
    parser.add_argument("--restart-every", type=int, nargs=2, default=[200, 500], metavar=("LEAST", "MOST"),
                        help="actions between two restarts of the program, chosen at random between the two")
    parser.add_argument("--lang", help="the locale of the first start (LANG), e.g. en_US.UTF-8; the later starts "
                                       "choose theirs at random")
    parser.add_argument("--scale", type=float, default=1, help="Qt's scale factor of the first start")
    parser.add_argument("--skip", action="append", default=[],
                        choices=["answer-paste", "long-lines", "double-click", "slow-fifo"],
                        help="leave out the actions that reach a fault already known, to look for others: "
                             "pastes into the answer window, long lines in the clipboard, double clicks on "
                             "the grid, saves into the slow FIFO (may be given more than once)")
    parser.add_argument("--suppressions", default=os.path.join(here, "lsan.supp"))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("monkey: no DISPLAY; run it through tools/monkey.sh")
    for tool in ("xdotool", "xclip"):
        if not shutil.which(tool):
            sys.exit("monkey: %s is missing (tools/deps.sh %s)" % (tool, tool))
    if not args.log_dir:
        args.log_dir = tempfile.mkdtemp(prefix="trivix-monkey-log-")
    os.makedirs(args.log_dir, exist_ok=True)
    print("monkey: seed %d, %.1f min, log in %s" % (args.seed, args.minutes, args.log_dir), flush=True)
    sys.exit(Monkey(args).run())


if __name__ == "__main__":
    main()
