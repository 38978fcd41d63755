"""An X server of a test's own: Xvfb on a free display (-displayfd picks it), local connections
only, and the end of a program that runs on it."""

import os
import signal
import subprocess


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
