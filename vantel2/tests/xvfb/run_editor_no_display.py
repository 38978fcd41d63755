#!/usr/bin/env python3
"""scripts/run-editor.sh typed where there is no desktop session (neither DISPLAY nor
WAYLAND_DISPLAY): it says that the editor needs one and how to start it under Xvfb, and ends with
a non-zero code before it installs, configures or builds anything. Every tool the set-up would
call first is replaced by a stub that leaves a mark, and the build tree it is given must not appear.

Argument: the command."""

import os
import stat
import subprocess
import sys
import tempfile

COMMAND = os.path.abspath(sys.argv[1])
# What scripts/build-for-run.sh and scripts/install-deps.sh start first.
SET_UP_TOOLS = ("apt-get", "sudo", "dpkg", "dpkg-query", "cmake", "ninja", "npm")

failures = []
with tempfile.TemporaryDirectory(prefix="vantel2_run_editor_no_display_") as work:
    stubs = os.path.join(work, "stubs")
    marks = os.path.join(work, "marks")
    os.makedirs(stubs)
    os.makedirs(marks)
    for tool in SET_UP_TOOLS:
        path = os.path.join(stubs, tool)
        with open(path, "w") as stub:
            stub.write("#!/bin/sh\ntouch '%s'\nexit 1\n" % os.path.join(marks, tool))
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    build = os.path.join(work, "build")
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "VANTEL_NO_BUILD"):
        env.pop(name, None)
    env.update({"PATH": stubs + os.pathsep + env.get("PATH", ""), "VANTEL_BUILD_DIR": build,
                "HOME": work, "LC_ALL": "C.UTF-8"})
    try:
        # A deadline for a command that should end at once, not a measure of its speed.
        run = subprocess.run(["bash", COMMAND], cwd=work, env=env, capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        failures.append("the command did not end within 120 s")
        run = None
    if run is not None:
        said = run.stdout + run.stderr
        if run.returncode == 0:
            failures.append("exit code 0, expected another")
        for text in ("needs a desktop session", "DISPLAY", "xvfb-run -a scripts/run-editor.sh", "Xvfb :1"):
            if text not in run.stderr:
                failures.append("standard error lacks %r" % text)
        called = sorted(os.listdir(marks))
        if called:
            failures.append("it called %s before stopping" % ", ".join(called))
        if os.path.exists(build):
            failures.append("it made the build tree %s" % build)
        if failures:
            print("exit code %d; output:\n%s" % (run.returncode, said))

for failure in failures:
    print("FAIL: " + failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("without a display the command stopped at once with its message")
