"""An X server of a test's own: Xvfb on a free display (-displayfd picks it), local connections
only, and the end of a program that runs on it."""

import os
import signal
import subprocess


def start(screen="1280x1024x24"):
    """Starts Xvfb; answers the process and the display name, or None and None when it did not
    start."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen,
                             "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
