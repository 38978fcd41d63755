#!/usr/bin/env python3
"""scripts/run-editor.sh typed where there is no desktop session: DISPLAY and WAYLAND_DISPLAY each
unset or set to the empty string (a shell profile's "export DISPLAY=" leaves it so). In every case
it says that the editor needs one and how to start it under Xvfb, and ends at once with code 2
before it installs, configures or builds anything. Every tool the set-up would call first is
replaced by a stub that leaves a mark, and the build tree it is given must not appear.

Argument: the command."""

import os
import stat
import subprocess
import sys
import tempfile

COMMAND = os.path.abspath(sys.argv[1])
# What scripts/build-for-run.sh and scripts/install-deps.sh start first.
SET_UP_TOOLS = ("apt-get", "sudo", "dpkg", "dpkg-query", "cmake", "ninja", "npm")

# Each variable unset (None) or empty.
CASES = [(display, wayland) for display in (None, "") for wayland in (None, "")]


def describe(value):
    return "unset" if value is None else "empty"


def run_case(display, wayland):
    """The failures of one case."""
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
        for name, value in (("DISPLAY", display), ("WAYLAND_DISPLAY", wayland)):
            if value is not None:
                env[name] = value
        env.update({"PATH": stubs + os.pathsep + env.get("PATH", ""), "VANTEL_BUILD_DIR": build,
                    "HOME": work, "LC_ALL": "C.UTF-8"})
        try:
            # A deadline for a command that should end at once, not a measure of its speed.
            run = subprocess.run(["bash", COMMAND], cwd=work, env=env, capture_output=True, text=True,
                                 timeout=120)
        except subprocess.TimeoutExpired:
            return ["the command did not end within 120 s"]
        if run.returncode != 2:
            failures.append("exit code %d, expected 2" % run.returncode)
        for text in ("needs a desktop session", "DISPLAY", "xvfb-run -a scripts/run-editor.sh", "Xvfb :1",
                     "Nothing was installed or built."):
            if text not in run.stderr:
                failures.append("standard error lacks %r" % text)
        called = sorted(os.listdir(marks))
        if called:
            failures.append("it called %s before stopping" % ", ".join(called))
        if os.path.exists(build):
            failures.append("it made the build tree %s" % build)
        if failures:
            failures.append("exit code %d; output:\n%s" % (run.returncode, run.stdout + run.stderr))
    return failures


failed = False
for display, wayland in CASES:
    name = "DISPLAY %s, WAYLAND_DISPLAY %s" % (describe(display), describe(wayland))
    failures = run_case(display, wayland)
    for failure in failures:
        print("FAIL (%s): %s" % (name, failure), file=sys.stderr)
    failed = failed or bool(failures)
    if not failures:
        print("%s: the command stopped at once with its message and code 2" % name)
if failed:
    sys.exit(1)
