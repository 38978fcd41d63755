#!/usr/bin/env python3
"""One project in two editors, end to end on an X server of its own with a fresh home folder:

1. Editor A opens a project. Editor B, started on the same file, says that A holds it (a box that
   names A's process) before it shows the project; Return takes the box's default, read-only, and
   B's title says so.
2. The file is replaced on disk by another program (as an editor saves: a new file renamed over
   it): both editors offer to reload it; Return reloads.
3. Editor A is killed (SIGKILL): its lock stays behind. Editor C, started on the file, takes the
   stale lock over without a box; the lock then names C's process.
4. Editor D opens the file anyway. C sets the counter to 350 and saves; D offers a reload, which its
   user sets aside, sets 310 and saves: D asks first, and Escape (cancel) leaves C's 350 in the file.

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


fail = xserver.failer(os.path.join(ARTEFACTS, "shared_project_failure.png"), programs, lambda: globals().get("env"))


def wait_until(what, predicate, timeout=120):
    return xserver.wait_until(what, predicate, timeout, fail)


xserver.require("Xvfb", "xdotool", "import")
work, home, project = xserver.fresh_home("vantel2_shared_project_", EXAMPLE)
lock_file = os.path.join(work, "." + os.path.basename(EXAMPLE) + ".lock")
os.makedirs(ARTEFACTS, exist_ok=True)

xvfb, display = xserver.start(screen="1600x1000x24", log_path=os.path.join(ARTEFACTS, "shared_project_xvfb.log"))
if xvfb is None:
    fail("Xvfb did not start")
env = xserver.desktop_env(display, work, home)
TITLE = "%s - %s" % (os.path.basename(project), PRODUCT)
READ_ONLY_TITLE = "%s (read-only) - %s" % (os.path.basename(project), PRODUCT)


def x(*args, check=True):
    return xserver.tool(env, *args, check=check)


def windows(title):
    return xserver.visible_windows(env, "^%s$" % re.escape(title))


def boxes():
    """The visible boxes of the editors: windows named after the program alone."""
    return windows(PRODUCT)


def start(name):
    log = open(os.path.join(ARTEFACTS, "shared_project_%s.log" % name), "w")
    started = subprocess.Popen([PROGRAM, project], env=env, stdout=log, stderr=subprocess.STDOUT, cwd=work)
    log.close()
    programs.append(started)
    return started


def alive(started, name):
    if started.poll() is not None:
        fail("editor %s ended with status %d" % (name, started.returncode))
    return True


def lock_pid():
    try:
        with open(lock_file) as text:
            return int(text.readline().strip() or 0)
    except (OSError, ValueError):
        return 0


def own_windows(started, title):
    """The visible windows of one editor named exactly so."""
    return x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(started.pid), "--name",
             "^%s$" % re.escape(title), check=False).stdout.split()


def own_boxes(started):
    return own_windows(started, PRODUCT)


def counter_in_file():
    return xserver.counter_in(project)


def set_counter(window, value):
    xserver.set_counter(env, window, value, fail)


def grab(window, name):
    x("import", "-window", window, os.path.join(ARTEFACTS, name))


def focus(window):
    xserver.focus(env, window, fail)


def press_return(window):
    """Return in the box, as a person answers it with its default button; waits until it is gone."""
    focus(window)
    x("xdotool", "key", "Return")
    wait_until("the box to close", lambda: window not in boxes(), 60)


try:
    # 1. A holds the project; B asks before it shows it.
    a = start("a")
    wait_until("editor A's window", lambda: alive(a, "A") and windows(TITLE))
    b = start("b")

    def b_box_or_window():
        alive(b, "B")
        if boxes():
            return "box"
        if len(windows(TITLE)) > 1:
            return "window"
        return None

    if wait_until("editor B's box", b_box_or_window) == "window":
        fail("editor B showed the project that editor A holds without a word")
    box = boxes()[0]
    grab("root", "shared_project_in_use_box.png")
    press_return(box)
    wait_until("editor B's read-only window", lambda: alive(b, "B") and windows(READ_ONLY_TITLE))
    if lock_pid() != a.pid:
        fail("the lock names process %d, not editor A's %d" % (lock_pid(), a.pid))
    grab("root", "shared_project_read_only.png")

    # 2. Another program replaces the file as an editor's save does: both editors offer a reload.
    with open(project, encoding="utf-8") as text:
        content = text.read()
    changed = content.replace("</md:model>", "<!-- saved elsewhere -->\n</md:model>")
    with open(project + ".new", "w", encoding="utf-8") as text:
        text.write(changed)
    os.replace(project + ".new", project)
    wait_until("a reload offer in each editor", lambda: len(boxes()) == 2, 60)
    grab("root", "shared_project_reload_offers.png")
    # They lie one over the other: each is answered in turn.
    # One list per turn: a box may close between two looks at the screen.
    shown = boxes()
    while shown:
        press_return(shown[0])
        shown = boxes()
    wait_until("both editors' windows again",
               lambda: alive(a, "A") and alive(b, "B") and windows(TITLE) and windows(READ_ONLY_TITLE), 60)

    # 3. A dies; C takes its stale lock over without asking.
    a.send_signal(signal.SIGKILL)
    a.wait()
    if lock_pid() != a.pid:
        fail("the killed editor's lock is gone (%d)" % lock_pid())
    c = start("c")

    def c_window_or_box():
        alive(c, "C")
        if boxes():
            return "box"
        return windows(TITLE)

    if wait_until("editor C's window", c_window_or_box) == "box":
        grab("root", "shared_project_stale_box.png")
        fail("editor C asked about the lock of an editor that no longer runs")
    wait_until("editor C's lock", lambda: lock_pid() == c.pid, 30)
    grab(windows(TITLE)[0], "shared_project_stale_taken_over.png")
    c_window = windows(TITLE)[0]

    # 4. The value case: D opens the file anyway beside C; C saves 350; D, whose user sets the
    # reload offer aside, sets 310 and saves: D asks instead of wiping C's value.
    d = start("d")
    wait_until("editor D's box", lambda: alive(d, "D") and own_boxes(d))
    focus(own_boxes(d)[0])
    # From the default button, Read-Only, to the next one, Anyway.
    x("xdotool", "key", "Tab", "space")
    d_window = wait_until("editor D's window", lambda: alive(d, "D") and own_windows(d, TITLE))[0]
    set_counter(c_window, "350")
    x("xdotool", "key", "ctrl+s")
    wait_until("C's save of 350", lambda: counter_in_file() == "350", 60)
    offer = wait_until("D's reload offer", lambda: own_boxes(d), 60)[0]
    focus(offer)
    x("xdotool", "key", "Escape")
    wait_until("the offer to close", lambda: offer not in boxes(), 60)
    set_counter(d_window, "310")
    x("xdotool", "key", "ctrl+s")
    question = wait_until("D's question before it overwrites", lambda: alive(d, "D") and own_boxes(d), 60)[0]
    grab("root", "shared_project_changed_before_save.png")
    focus(question)
    x("xdotool", "key", "Escape")
    wait_until("the question to close", lambda: question not in boxes(), 60)
    if counter_in_file() != "350":
        fail("editor D's save wiped editor C's value: the file holds %s" % counter_in_file())
    d.kill()
    d.wait()

    # Ctrl+Q ends each editor as File, Exit does; the lock goes with C.
    for started, title in ((b, READ_ONLY_TITLE), (c, TITLE)):
        # B, too, has offered to reload C's save: that offer is set aside first.
        while own_boxes(started):
            box = own_boxes(started)[0]
            focus(box)
            x("xdotool", "key", "Escape")
            wait_until("the offer to close", lambda: box not in boxes(), 60)
        focus(own_windows(started, title)[0])
        x("xdotool", "key", "ctrl+q")
        wait_until("the editor to end", lambda: started.poll() is not None, 60)
    if os.path.exists(lock_file):
        fail("the lock file stayed behind after the editors ended")
    print("PASS")
finally:
    for started in programs:
        xserver.stop(started)
    xserver.stop(xvfb)
    shutil.rmtree(work, ignore_errors=True)
