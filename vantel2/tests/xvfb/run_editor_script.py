#!/usr/bin/env python3
"""The editor's one command as a person types it: scripts/run-editor.sh on an X server of its own
opens the editor's main window on the robot example, and a relative project path names a file
below the folder the command was typed in. VANTEL_NO_BUILD=1 makes the command start what the
test tree holds: the tree is built before the tests run, and a build inside a test would race the
test run's own.

Arguments: the command, the build tree, the example project, the artefact folder. Exits 77 (a
skip) when a tool it needs is missing."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import xserver

COMMAND, BUILD, EXAMPLE, ARTEFACTS = [os.path.abspath(a) for a in sys.argv[1:5]]
PRODUCT = "ROVALO \u00ae View 4.4.2"

for tool in ("Xvfb", "xdotool", "import"):
    if shutil.which(tool) is None:
        print("%s is not installed: skipped" % tool)
        sys.exit(77)

work = tempfile.mkdtemp(prefix="vantel2_run_editor_")
os.makedirs(os.path.join(work, "typed-here", "projects"))
shutil.copyfile(EXAMPLE, os.path.join(work, "typed-here", "projects", "square.vtpx"))
os.makedirs(ARTEFACTS, exist_ok=True)
failures = []
xvfb, display = xserver.start()
try:
    if xvfb is None:
        failures.append("Xvfb did not start")
    # (name, arguments, the project file's name in the window title)
    cases = [("default", [], os.path.basename(EXAMPLE)),
             ("relative", ["projects/square.vtpx"], "square.vtpx")]
    for name, arguments, shown in cases if xvfb else []:
        home = os.path.join(work, "home-" + name)
        os.makedirs(os.path.join(home, ".config"))
        env = dict(os.environ)
        env.update({"DISPLAY": display, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8", "QT_NO_GLIB": "1",
                    "VANTEL_NO_BUILD": "1", "VANTEL_BUILD_DIR": BUILD})
        env.pop("WAYLAND_DISPLAY", None)
        log_path = os.path.join(ARTEFACTS, "run_editor_%s.log" % name)
        with open(log_path, "w") as log:
            program = subprocess.Popen(["bash", COMMAND] + arguments, cwd=os.path.join(work, "typed-here"),
                                       env=env, stdout=log, stderr=subprocess.STDOUT)
            title = "^%s - %s$" % (re.escape(shown), re.escape(PRODUCT))
            window = None
            end = time.monotonic() + 60
            while window is None and program.poll() is None and time.monotonic() < end:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title], env=env,
                                       capture_output=True, text=True).stdout.split()
                window = found[0] if found else None
                if window is None:
                    time.sleep(0.1)
            if window is not None:
                subprocess.run(["import", "-window", window, os.path.join(ARTEFACTS, "run_editor_%s.png" % name)],
                               env=env, capture_output=True)
            else:
                subprocess.run(["import", "-window", "root", os.path.join(ARTEFACTS, "run_editor_%s_failure.png" % name)],
                               env=env, capture_output=True)
                failures.append("%s: no main window \"%s\" (%s; output in %s)" % (
                    name, title, "the command ended with status %d" % program.returncode
                    if program.poll() is not None else "timed out", log_path))
            if window is not None:
                # Ended as a person ends it, so that the editor lets go of the example it holds open
                # (its lock file beside the project).
                xserver.tool(env, "xdotool", "windowfocus", "--sync", window, check=False)
                focus_end = time.monotonic() + 60
                while (xserver.tool(env, "xdotool", "getwindowfocus", check=False).stdout.strip() != window
                       and time.monotonic() < focus_end):
                    time.sleep(0.05)
                xserver.tool(env, "xdotool", "key", "ctrl+q", check=False)
                try:
                    program.wait(60)
                except subprocess.TimeoutExpired:
                    failures.append("%s: Ctrl+Q did not end the editor within 60 s" % name)
            xserver.stop(program)
finally:
    if xvfb is not None:
        xvfb.terminate()
        xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)

for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("the command opened the main window in every case")
