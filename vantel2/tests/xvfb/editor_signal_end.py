#!/usr/bin/env python3
"""The editor ended by a signal with an unsaved edit, end to end on an X server of its own with a
fresh home folder, for SIGTERM (a logout, a kill), SIGHUP and SIGINT (Ctrl+C in its terminal):

1. The editor opens a project and the counter is set to a new value without a save.
2. The signal ends the editor within a short time, without a box; the project file is as it was,
   the lock file is gone, and the recovery copy beside the project holds the new value.
3. (SIGTERM) The editor started again on the project offers the recovery copy in a box; Return
   takes its default, the recovery copy: the window shows the project as unsaved, and Ctrl+S
   writes the new value into the project and removes the copy.

Arguments: the program, the project (a plain .vtp2 file), the artefact folder.
Exits 77 (a skip) when a tool it needs is missing."""

import os
import re
import shutil
import signal
import subprocess
import sys

import xserver

PROGRAM, EXAMPLE, ARTEFACTS = [os.path.abspath(a) for a in sys.argv[1:4]]
PRODUCT = "ROVALO \u00ae View 4.4.2"
programs = []


fail = xserver.failer(os.path.join(ARTEFACTS, "signal_end_failure.png"), programs, lambda: globals().get("env"))


def wait_until(what, predicate, timeout=120):
    return xserver.wait_until(what, predicate, timeout, fail)


xserver.require("Xvfb", "xdotool", "import")
work, home, project = xserver.fresh_home("vantel2_signal_end_", EXAMPLE)
name = os.path.basename(project)
lock_file = os.path.join(work, "." + name + ".lock")
recovery = os.path.join(work, os.path.splitext(name)[0] + " (recovery)" + os.path.splitext(name)[1])
os.makedirs(ARTEFACTS, exist_ok=True)

xvfb, display = xserver.start(screen="1600x1000x24", log_path=os.path.join(ARTEFACTS, "signal_end_xvfb.log"))
if xvfb is None:
    fail("Xvfb did not start")
env = xserver.desktop_env(display, work, home)
TITLE = "%s - %s" % (name, PRODUCT)
MODIFIED_TITLE = "%s* - %s" % (name, PRODUCT)


def x(*args, check=True):
    return xserver.tool(env, *args, check=check)


def own_windows(started, title):
    return x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(started.pid), "--name",
             "^%s$" % re.escape(title), check=False).stdout.split()


def start(label):
    log = open(os.path.join(ARTEFACTS, "signal_end_%s.log" % label), "w")
    started = subprocess.Popen([PROGRAM, project], env=env, stdout=log, stderr=subprocess.STDOUT, cwd=work)
    log.close()
    programs.append(started)
    return started


def alive(started, label):
    if started.poll() is not None:
        fail("editor %s ended with status %d" % (label, started.returncode))
    return True


def focus(window):
    xserver.focus(env, window, fail)


try:
    saved = open(project, "rb").read()
    for number, value in ((signal.SIGHUP, "351"), (signal.SIGINT, "352"), (signal.SIGTERM, "350")):
        label = signal.Signals(number).name
        editor = start(label)
        window = wait_until("the editor's window", lambda: alive(editor, label) and own_windows(editor, TITLE))[0]
        wait_until("the editor's lock", lambda: os.path.exists(lock_file), 60)
        xserver.set_counter(env, window, value, fail)
        editor.send_signal(number)
        wait_until("the editor to end on %s" % label, lambda: editor.poll() is not None, 30)
        if open(project, "rb").read() != saved:
            fail("%s: the project file was written" % label)
        if os.path.exists(lock_file):
            fail("%s: the lock file stayed behind" % label)
        if not os.path.exists(recovery) or xserver.counter_in(recovery) != value:
            fail("%s: no recovery copy with the unsaved %s (%s)" % (label, value, os.listdir(work)))
        if number != signal.SIGTERM:
            os.remove(recovery)

    # The next start offers the recovery copy.
    editor = start("reopened")

    def box_or_window():
        alive(editor, "reopened")
        if own_windows(editor, PRODUCT):
            return "box"
        if own_windows(editor, TITLE) or own_windows(editor, MODIFIED_TITLE):
            return "window"
        return None

    if wait_until("the recovery offer", box_or_window) == "window":
        fail("the editor opened the project without offering its recovery copy")
    box = own_windows(editor, PRODUCT)[0]
    x("import", "-window", "root", os.path.join(ARTEFACTS, "signal_end_recovery_offer.png"))
    focus(box)
    x("xdotool", "key", "Return")
    window = wait_until("the recovered project, unsaved",
                        lambda: alive(editor, "reopened") and own_windows(editor, MODIFIED_TITLE))[0]
    x("import", "-window", window, os.path.join(ARTEFACTS, "signal_end_recovered.png"))
    focus(window)
    x("xdotool", "key", "ctrl+s")
    wait_until("the save of the recovered value", lambda: xserver.counter_in(project) == "350", 60)
    wait_until("the recovery copy to go", lambda: not os.path.exists(recovery), 30)
    x("xdotool", "key", "ctrl+q")
    wait_until("the editor to end", lambda: editor.poll() is not None, 60)
    if os.path.exists(lock_file):
        fail("the lock file stayed behind after Ctrl+Q")
    print("PASS")
finally:
    for started in programs:
        xserver.stop(started)
    xserver.stop(xvfb)
    shutil.rmtree(work, ignore_errors=True)
