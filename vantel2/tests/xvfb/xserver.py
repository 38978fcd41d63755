"""An X server of a test's own: Xvfb on a free display (-displayfd picks it), local connections
only, and the end of a program that runs on it; what the window tests share besides: waiting for
a condition, calling an X tool, and checking what a use of the editor printed on the terminal."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# At most this many lines on the terminal for one use of the editor; none is what a use that went
# well prints. The lines of the log's debug level must never be among them.
MOST_TERMINAL_LINES = 10
TERMINAL_NOISE = re.compile(r"no global translation|Actor registered|holds no translations|Loading symbol|"
                            r"Priority of simulation|No protected attribute|sys\.path|^/usr/lib/python")


def start(screen="1280x1024x24", log_path=None):
    """Starts Xvfb; answers the process and the display name, or None and None when it did not
    start. The server's own messages go to log_path when one is given.

    The server does not reset when its last client leaves: a test polls it with short-lived
    clients (xdotool) while the program under test starts, and a reset closes a connection that
    is still in its setup, so the program could not connect to the display at all."""
    read_fd, write_fd = os.pipe()
    log = open(log_path, "w") if log_path else subprocess.DEVNULL
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen,
                             "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_fd,), stdout=log, stderr=subprocess.STDOUT)
    if log_path:
        log.close()
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    if not number.endswith(b"\n"):
        xvfb.kill()
        xvfb.wait()
        return None, None
    return xvfb, ":" + number.decode().strip()


def stop(program):
    """Ends a program on the server that is still running: a terminate signal, and after 10 s a
    kill."""
    if program is None or program.poll() is not None:
        return
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()


def wait_until(what, predicate, timeout, fail):
    """Polls the predicate every 50 ms until it gives a true value, and answers it; calls fail with
    a message when the time is up."""
    print("waiting for %s" % what)
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            fail("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.05)


def tool(env, *args, check=True):
    """Runs an X tool (xdotool, import, ...) on the server of env's DISPLAY."""
    return subprocess.run(list(args), env=env, check=check, capture_output=True, text=True)


def failer(picture, programs, env_of):
    """A fail(message) for a test script: says the message, keeps a picture of the screen (once
    env_of() answers the display's environment), kills the programs still running and exits 1."""
    def fail(message):
        print("FAIL: " + message, file=sys.stderr)
        env = env_of()
        if env:
            subprocess.run(["import", "-window", "root", picture], env=env, check=False, capture_output=True)
        for started in programs:
            if started.poll() is None:
                started.kill()
        sys.exit(1)
    return fail


def focus(env, window, fail):
    """Raises the window (without a window manager the editors' windows lie one over the other) and
    gives it the keyboard focus."""
    tool(env, "xdotool", "windowraise", window, check=False)
    tool(env, "xdotool", "windowfocus", "--sync", window, check=False)
    wait_until("the window to take the focus",
               lambda: tool(env, "xdotool", "getwindowfocus", check=False).stdout.strip() == window, 60, fail)


def set_counter(env, window, value, fail):
    """Types the value into the counter's cell of the variable table beside the chart of the counting
    example, as a person does: a double-click on the cell, the new text, Return; waits for the
    title's change mark."""
    focus(env, window, fail)
    tool(env, "xdotool", "mousemove", "--window", window, "1073", "131", "click", "--repeat", "2", "1")
    tool(env, "xdotool", "key", "ctrl+a")
    tool(env, "xdotool", "type", value)
    tool(env, "xdotool", "key", "Return")
    wait_until("the change mark", lambda: "* - " in tool(env, "xdotool", "getwindowname", window).stdout, 60, fail)


def counter_in(path):
    """The start value of the counting example's "counter" in a project file."""
    found = re.search(r'var:varname="counter">\s*<var:default var:val="([^"]*)"', open(path).read())
    return found.group(1) if found else None


def visible_windows(env, pattern):
    """The ids of the visible windows whose names match the pattern."""
    return tool(env, "xdotool", "search", "--onlyvisible", "--name", pattern, check=False).stdout.split()


def check_terminal(output_path, what, fail):
    """Prints what a use printed on the terminal and calls fail when it is more than the most or
    holds a line of the log's debug level."""
    with open(output_path, errors="replace") as text:
        lines = [line.rstrip("\n") for line in text]
    print("%s: %d lines on the terminal%s" % (what, len(lines), "".join("\n  " + line for line in lines)))
    if len(lines) > MOST_TERMINAL_LINES:
        fail("%s printed %d lines on the terminal (at most %d)" % (what, len(lines), MOST_TERMINAL_LINES))
    noisy = [line for line in lines if TERMINAL_NOISE.search(line)]
    if noisy:
        fail("%s printed debug lines on the terminal: %s" % (what, noisy[:5]))


def require(*tools):
    """Exits with 77 (a skip) when one of the tools is not installed."""
    for tool in tools:
        if shutil.which(tool) is None:
            print("%s is not installed: skipped" % tool)
            sys.exit(77)


def fresh_home(prefix, project):
    """A new work folder with a home of its own (its config folder, a runtime folder beside it) and a
    copy of the project file; answers the folder, the home and the copy's path."""
    work = tempfile.mkdtemp(prefix=prefix)
    home = os.path.join(work, "home")
    os.makedirs(os.path.join(home, ".config"))
    os.makedirs(os.path.join(work, "runtime"), mode=0o700)
    copy = os.path.join(work, os.path.basename(project))
    shutil.copyfile(project, copy)
    return work, home, copy


def desktop_env(display, work, home):
    """A desktop session's environment on the display for a home made by fresh_home: its own runtime
    folder, no documents folder yet."""
    env = dict(os.environ)
    env.update({"DISPLAY": display, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_RUNTIME_DIR": os.path.join(work, "runtime"), "QT_QPA_PLATFORM": "xcb",
                "LC_ALL": "C.UTF-8", "QT_NO_GLIB": "1"})
    for name in ("WAYLAND_DISPLAY", "XDG_DOCUMENTS_DIR", "QT_LOGGING_RULES"):
        env.pop(name, None)
    return env
