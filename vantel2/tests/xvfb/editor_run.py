#!/usr/bin/env python3
"""The editor run end to end, as a person sees it: the program started on a copy of the robot
example with /autostart on an X server of its own, the chart running the simulated robot with
its pose values changing on screen (a grab of it is the README's picture, editor.png), the project
saved under a new name through Qt's file dialog, the saved file run by the headless interpreter,
and the program ended from its File menu. The whole use prints at most 10 lines on the terminal,
none of them the loading, registration or translation lines of the log's debug level.

Arguments: the program, the interpreter, the example project, the schema folder, the artefact
folder. Exits 77 (a skip) when a tool it needs is missing."""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image

import xserver

# Tesseract's OpenMP threads spin while they wait for each other; beside a busy test run a small
# picture then takes minutes. One thread reads it at once.
os.environ["OMP_THREAD_LIMIT"] = "1"

PROGRAM, INTERPRETER, EXAMPLE, SCHEMA_DIR, ARTEFACTS = [os.path.abspath(a) for a in sys.argv[1:6]]
PRODUCT = "ROVALO \u00ae View 4.4.2"
# xdotool matches window names without regard to case: "saved.vtpx - ..." must not count.
SAVE_DIALOG = "^Save Project As$"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    # What the program and the X server said, so that a failure in the test's own X server shows
    # as such.
    for name in ("editor_run.log", "xvfb.log"):
        path = os.path.join(ARTEFACTS, name)
        if os.path.exists(path):
            with open(path, errors="replace") as text:
                print("--- %s (last lines)\n%s" % (name, "".join(text.readlines()[-20:])), file=sys.stderr)
    if "env" in globals():
        # The whole screen at the moment of the failure, for the artefacts.
        subprocess.run(["import", "-window", "root", os.path.join(ARTEFACTS, "editor_run_failure.png")],
                       env=env, check=False, capture_output=True)
    sys.exit(1)


def wait_until(what, predicate, timeout):
    return xserver.wait_until(what, predicate, timeout, fail)


for tool in ("Xvfb", "xdotool", "import", "convert", "tesseract", "xmllint", "gzip"):
    if shutil.which(tool) is None:
        print("%s is not installed: skipped" % tool)
        sys.exit(77)

work = tempfile.mkdtemp(prefix="vantel2_editor_run_")
home = os.path.join(work, "home")
config = os.path.join(home, ".config")
os.makedirs(config)
runtime = os.path.join(work, "runtime")
os.makedirs(runtime, mode=0o700)
project = os.path.join(work, os.path.basename(EXAMPLE))
shutil.copyfile(EXAMPLE, project)
os.makedirs(ARTEFACTS, exist_ok=True)
if os.path.exists(os.path.join(ARTEFACTS, "editor_run.log")):
    os.remove(os.path.join(ARTEFACTS, "editor_run.log"))  # an earlier run's

xvfb, display = xserver.start(log_path=os.path.join(ARTEFACTS, "xvfb.log"))
if xvfb is None:
    fail("Xvfb did not start")

env = dict(os.environ)
env.update({"DISPLAY": display, "HOME": home, "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": runtime,
            "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8", "QT_NO_GLIB": "1"})
env.pop("WAYLAND_DISPLAY", None)
program = None


def x(*args, check=True):
    return xserver.tool(env, *args, check=check)


try:
    log_path = os.path.join(ARTEFACTS, "editor_run.log")
    log = open(log_path, "w")
    program = subprocess.Popen([PROGRAM, project, "/autostart"], env=env, stdout=log,
                               stderr=subprocess.STDOUT, cwd=work)
    title = "%s - %s" % (os.path.basename(project), PRODUCT)

    def visible_windows(pattern):
        return xserver.visible_windows(env, pattern)

    def main_window():
        if program.poll() is not None:
            fail("the program ended with status %d before its window appeared" % program.returncode)
        found = visible_windows("^" + re.escape(title) + "$")
        return found[0] if found else None

    window = wait_until("the window \"%s\"" % title, main_window, 120)

    def grab(name):
        path = os.path.join(ARTEFACTS, name)
        x("import", "-window", window, path)
        return path

    def ocr_numbers(path, box):
        # The value cells' grey text, cropped, scaled 3x and made black on white for the reader.
        scaled = path[:-4] + "_cells_3x.png"
        Image.open(path).crop(box).save(scaled)
        x("convert", scaled, "-resize", "300%", "-colorspace", "Gray", "-threshold", "85%", scaled)
        # The grid lines of the table confuse the reader: rows and columns that are mostly dark
        # are made white, which leaves the text.
        picture = Image.open(scaled).convert("L")
        w, h = picture.size
        dots = picture.load()
        for row in range(h):
            if sum(1 for column in range(0, w, 4) if dots[column, row] < 128) > 0.5 * (w // 4):
                for column in range(w):
                    dots[column, row] = 255
        for column in range(w):
            if sum(1 for row in range(0, h, 2) if dots[column, row] < 128) > 0.5 * (h // 2):
                for row in range(h):
                    dots[column, row] = 255
        picture.save(scaled)
        text = x("tesseract", scaled, "-", "--psm", "6", check=False).stdout
        return text, re.findall(r"-?\d+(?:\.\d+)?", text)

    # The grabs' size, made at once: the chart started before the window was shown and runs for a
    # few seconds.
    x("xdotool", "windowmove", window, "0", "0")
    x("xdotool", "windowsize", window, "1200", "900")
    wait_until("the window to take its new size",
               lambda: "1200x900" in x("xdotool", "getwindowgeometry", window).stdout, 60)
    # Widen the variable table as a person would: drag the splitter between the chart and the
    # table (the rightmost frame line that runs the whole height of the tab) to the left.
    picture = Image.open(grab("editor_run_layout.png")).convert("L")
    width, height = picture.size
    pixels = picture.load()
    rows = range(150, height - 80, 16)
    frames = [column for column in range(width - 5)
              if sum(1 for row in rows if pixels[column, row] < 200) > 0.9 * len(rows)]
    if not frames:
        fail("no splitter between the chart and the variable table")
    table_left = width // 3
    x("xdotool", "mousemove", "--window", window, str(frames[-1] - 1), "400", "mousedown", "1",
      "mousemove", "--window", window, str(table_left), "400", "mouseup", "1")
    # Everything below the tool bars is placed from the running mark on the main program's tab
    # (green while the chart runs), so a taller tool bar moves the crops with it.
    # On a busy machine the connect that comes before the start may still go on at the first grab:
    # the window is grabbed again until the mark shows.
    def running_mark(path):
        colour = Image.open(path).convert("RGB")
        return [row for row in range(0, 200) for column in range(0, 40)
                if (lambda r, g, b: g > 150 and r < 100 and b < 100)(*colour.getpixel((column, row))[:3])]

    green = running_mark(os.path.join(ARTEFACTS, "editor_run_layout.png")) or wait_until(
        "the running mark on the main program's tab", lambda: running_mark(grab("editor_run_layout.png")), 60)
    below = (min(green) + max(green)) // 2 - 53
    # The three rows of x, y and phi below the table's header.
    cells = (table_left, 90 + below, width, 190 + below)
    # Two grabs of the running chart whose value cells differ are read: a busy machine repaints
    # the table seldom, so the second grab is taken again until its cells change. Neither is read
    # before both are taken: the chart runs for a few seconds only, and reading a grab takes about
    # a second.
    def running(path):
        mark = Image.open(path).convert("RGB").crop((0, 40 + below, 40, 66 + below))
        return any(g > 150 and r < 100 and b < 100 for r, g, b in mark.getdata())

    def cells_of(path):
        return Image.open(path).convert("RGB").crop(cells).tobytes()

    def changed_cells(one):
        two = grab("editor_run_2.png")
        if not running(two):
            fail("the chart ended before its pose values were seen to change")
        return two if cells_of(two) != cells_of(one) else None

    end = time.monotonic() + 60
    while True:
        one = grab("editor_run_1.png")
        if not running(one):
            fail("the chart ended before its pose values were seen")
        two = wait_until("the pose values to change", lambda: changed_cells(one), 30)
        (text1, numbers1), (text2, numbers2) = ocr_numbers(one, cells), ocr_numbers(two, cells)
        # The first grab may come before the table shows any value.
        if numbers1 and numbers2 and numbers1 != numbers2 and any("." in n for n in numbers1 + numbers2):
            break
        if time.monotonic() > end:
            fail("the pose values did not change during the run:\n%s\n---\n%s" % (text1, text2))
    print("pose values read: %s, then %s" % (numbers1, numbers2))
    # The picture of the editor that the README shows (doc/editor.png is a copy): the layout grab,
    # taken while the chart ran (its running mark is found on it) with the pose values changing,
    # in the window's own layout; 256 colours keep the file small.
    x("convert", os.path.join(ARTEFACTS, "editor_run_layout.png"), "-colors", "256",
      "PNG8:" + os.path.join(ARTEFACTS, "editor.png"))
    if visible_windows("^Error"):
        fail("an error window appeared")

    # The chart ends by itself once the robot is back at its start: the green running mark on
    # the main program's tab goes. The run takes a few seconds on an idle machine; a busy one (the
    # whole test suite at once) has taken over 30 s.
    wait_until("the chart to end", lambda: not running(grab("editor_run_end.png")), 300)

    # Save As with the keyboard; Qt's own file dialog takes the typed name.
    saved_base = os.path.join(work, "saved")
    # No window manager runs here: the window takes the keyboard focus directly.
    x("xdotool", "windowfocus", "--sync", window, check=False)
    wait_until("the window to take the focus",
               lambda: x("xdotool", "getwindowfocus", check=False).stdout.strip() == window, 60)
    x("xdotool", "key", "ctrl+shift+s")
    dialog = wait_until("the save dialog", lambda: (visible_windows(SAVE_DIALOG) or [None])[0], 60)
    # Typing starts once the dialog holds the keyboard focus.
    x("xdotool", "windowfocus", "--sync", dialog, check=False)
    wait_until("the save dialog to take the focus",
               lambda: x("xdotool", "getwindowfocus", check=False).stdout.strip() == dialog, 60)
    x("xdotool", "type", "--delay", "20", saved_base)
    x("xdotool", "key", "Return")
    saved = saved_base + ".vtpx"
    wait_until("the saved file", lambda: os.path.exists(saved) and not visible_windows(SAVE_DIALOG), 60)
    if subprocess.run(["gzip", "-t", saved]).returncode != 0:
        fail("the saved file is no gzip file")
    xml = subprocess.run(["gzip", "-dc", saved], check=True, capture_output=True).stdout
    plain = os.path.join(work, "saved.xml")
    with open(plain, "wb") as out:
        out.write(xml)
    schema = subprocess.run(["xmllint", "--noout", "--schema", os.path.join(SCHEMA_DIR, "model.xsd"), plain],
                            capture_output=True, text=True)
    if schema.returncode != 0:
        fail("the saved file does not validate:\n" + schema.stderr)
    # As long as the run in the editor, which a busy machine stretches: the test's own time-out
    # bounds it.
    run = subprocess.run([INTERPRETER, "-f", saved], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        fail("the interpreter ended the saved project with status %d:\n%s" % (run.returncode, run.stderr))
    shutil.copyfile(grab("editor_run_saved.png"), os.path.join(ARTEFACTS, "editor_run_main_window.png"))

    # File, then "x" for E&xit: the program ends with status 0 and stores its window.
    x("xdotool", "mousemove", "--window", window, "20", "10", "click", "1")
    wait_until("the File menu", lambda: len(visible_windows("")) > 1, 60)
    x("xdotool", "key", "x")
    try:
        status = program.wait(60)
    except subprocess.TimeoutExpired:
        fail("the program did not end within 60 s of File, Exit")
    if status != 0:
        fail("the program ended with status %d" % status)
    settings_path = os.path.join(config, "TYK GmbH", "Rovalo View 4.conf")
    settings = configparser.ConfigParser(interpolation=None)
    settings.read(settings_path)
    for key in ("size", "pos", "state"):
        if not settings.has_option("MainWindow", key):
            fail("MainWindow/%s was not stored in %s" % (key, settings_path))
    log.close()
    xserver.check_terminal(log_path, "the editor run", fail)
    print("editor run passed")
finally:
    xserver.stop(program)
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)
