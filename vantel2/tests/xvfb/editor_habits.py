#!/usr/bin/env python3
"""The editor as a desktop program, end to end on an X server of its own (1600 x 1000) with a
fresh home folder:

1. The first start, on a copy of the robot example with /autostart (connect, run): the window
   opens large enough for its whole tool bar; once the chart has ended the title marks no change,
   Ctrl+Q ends the program at once (no question about saving) and the terminal stays quiet.
2. The second start opens at the size the first one was left at; Ctrl+D turns the connector
   values off, a choice the settings file keeps; File, Open Example opens a copy of the chosen
   example in the documents folder, the installed file stays as it was; Ctrl+Q.

Arguments: the program, the example project, the installed examples folder, the artefact folder.
Exits 77 (a skip) when a tool it needs is missing."""

import filecmp
import os
import re
import shutil
import subprocess
import sys
import time

from PIL import Image

import xserver

PROGRAM, EXAMPLE, INSTALLED, ARTEFACTS = [os.path.abspath(a) for a in sys.argv[1:5]]
PRODUCT = "ROVALO \u00ae View 4.4.2"
SCREEN = (1600, 1000)
def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    if "env" in globals():
        subprocess.run(["import", "-window", "root", os.path.join(ARTEFACTS, "editor_habits_failure.png")],
                       env=env, check=False, capture_output=True)
    sys.exit(1)


def wait_until(what, predicate, timeout):
    return xserver.wait_until(what, predicate, timeout, fail)


xserver.require("Xvfb", "xdotool", "import")
work, home, project = xserver.fresh_home("vantel2_editor_habits_", EXAMPLE)
config = os.path.join(home, ".config")
os.makedirs(ARTEFACTS, exist_ok=True)

xvfb, display = xserver.start(screen="%dx%dx24" % SCREEN,
                              log_path=os.path.join(ARTEFACTS, "editor_habits_xvfb.log"))
if xvfb is None:
    fail("Xvfb did not start")
env = xserver.desktop_env(display, work, home)
program = None


def x(*args, check=True):
    return xserver.tool(env, *args, check=check)


def visible_windows(pattern):
    return xserver.visible_windows(env, pattern)


def start(name, arguments):
    """Starts the program; answers it, its main window and the path of its terminal output."""
    output = os.path.join(ARTEFACTS, "editor_habits_%s.log" % name)
    log = open(output, "w")
    started = subprocess.Popen([PROGRAM] + arguments, env=env, stdout=log, stderr=subprocess.STDOUT, cwd=work)
    log.close()

    def main_window():
        if started.poll() is not None:
            fail("the program ended with status %d before its window appeared" % started.returncode)
        found = visible_windows(" - " + re.escape(PRODUCT) + "$")
        return found[0] if found else None

    return started, wait_until("the main window", main_window, 120), output


def geometry(window):
    text = x("xdotool", "getwindowgeometry", window).stdout
    width, height = re.search(r"Geometry: (\d+)x(\d+)", text).groups()
    return int(width), int(height)


def grab(window, name):
    path = os.path.join(ARTEFACTS, name)
    x("import", "-window", window, path)
    return path


def settled_grab(window, name):
    """A grab once the window has repainted: two grabs in a row alike."""
    path = os.path.join(ARTEFACTS, name)
    previous = None
    end = time.monotonic() + 20
    while time.monotonic() < end:
        x("import", "-window", window, path)
        with open(path, "rb") as picture:
            current = Image.open(picture).convert("RGB").tobytes()
        if current == previous:
            break
        previous = current
        time.sleep(0.2)
    return path


def quit_with_ctrl_q(started, window, name):
    """Ctrl+Q ends the program with status 0 and asks nothing."""
    x("xdotool", "windowfocus", "--sync", window, check=False)
    wait_until("the window to take the focus",
               lambda: x("xdotool", "getwindowfocus", check=False).stdout.strip() == window, 60)
    x("xdotool", "key", "ctrl+q")
    end = time.monotonic() + 60
    while started.poll() is None:
        if len(visible_windows("^%s$" % re.escape(PRODUCT))) > 0:
            fail("closing asked a question (%s)" % name)
        if time.monotonic() > end:
            fail("the program did not end within 60 s of Ctrl+Q (%s)" % name)
        time.sleep(0.05)
    if started.returncode != 0:
        fail("the program ended with status %d (%s)" % (started.returncode, name))


def quiet(output, name):
    xserver.check_terminal(output, name, fail)


try:
    # 1. The first start: connect and run, then quit.
    program, window, output = start("first", [project, "/autostart"])
    width, height = geometry(window)
    print("first window: %d x %d" % (width, height))
    if width < 1100 or height < 750 or width > SCREEN[0] or height > SCREEN[1]:
        fail("the first window is %d x %d, not at least 1100 x 750 within the screen" % (width, height))
    grab(window, "editor_habits_first_start.png")

    # The main program's tab carries a green mark while the chart runs (the tool bar's green
    # pictures lie further right).
    def running():
        picture = Image.open(grab(window, "editor_habits_run.png")).convert("RGB")
        box = picture.crop((0, 0, 40, 250))
        return any(g > 150 and r < 100 and b < 100 for r, g, b in box.getdata())

    wait_until("the chart to end", lambda: not running(), 300)
    title = x("xdotool", "getwindowname", window).stdout.strip()
    if title != "%s - %s" % (os.path.basename(project), PRODUCT):
        fail("after connecting and running the title is \"%s\": the project counts as changed" % title)
    # The size the user leaves the window at.
    x("xdotool", "windowsize", window, "1300", "850")
    wait_until("the window to take its new size", lambda: geometry(window) == (1300, 850), 60)
    quit_with_ctrl_q(program, window, "first start")
    quiet(output, "the first start (connect, run, quit)")
    program = None

    # 2. The second start: the size left, then File, Open Example.
    program, window, output = start("second", [])
    if geometry(window) != (1300, 850):
        fail("the second start opened at %d x %d, not at the 1300 x 850 it was left at" % geometry(window))
    x("xdotool", "windowfocus", "--sync", window, check=False)
    wait_until("the window to take the focus",
               lambda: x("xdotool", "getwindowfocus", check=False).stdout.strip() == window, 60)
    # View, Show Connector Values is on in a new profile; Ctrl+D turns it off for good.
    x("xdotool", "key", "ctrl+d")
    # File, its third entry (Open Example), its first example (the list is in the order of the
    # examples' titles): the window's title names the copy that opened.
    examples = sorted(name for name in os.listdir(INSTALLED) if name.endswith((".vtp2", ".vtpx")))
    if not examples:
        fail("no example projects in %s" % INSTALLED)
    x("xdotool", "mousemove", "--window", window, "20", "10", "click", "1")
    wait_until("the File menu", lambda: len(visible_windows("")) > 1, 60)
    x("xdotool", "key", "Down", "Down", "Down", "Right")
    wait_until("the example list", lambda: len(visible_windows("")) > 2, 60)
    # The menus are windows of their own: the whole screen shows them.
    grab("root", "editor_habits_examples.png")
    x("xdotool", "key", "Return")
    titles = ["%s - %s" % (name, PRODUCT) for name in examples]
    wait_until("the copy's title", lambda: x("xdotool", "getwindowname", window).stdout.strip() in titles, 60)
    chosen = examples[titles.index(x("xdotool", "getwindowname", window).stdout.strip())]
    copy = os.path.join(home, "Documents", chosen)
    if not os.path.isfile(copy) or not filecmp.cmp(copy, os.path.join(INSTALLED, chosen), shallow=False):
        fail("no copy of the example at %s" % copy)
    settled_grab(window, "editor_habits_example_copy.png")
    quit_with_ctrl_q(program, window, "second start")
    quiet(output, "the second start (Open Example, quit)")
    program = None
    settings = [os.path.join(root, name) for root, _, names in os.walk(config) for name in names
                if name.endswith(".conf")]
    if not any(re.search(r"ShowConnectorValues=false", open(path, encoding="utf-8").read()) for path in settings):
        fail("the settings file does not keep the connector values turned off (%s)" % ", ".join(settings))
    print("editor habits passed")
finally:
    xserver.stop(program)
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)
