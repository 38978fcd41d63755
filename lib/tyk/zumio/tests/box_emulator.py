#!/usr/bin/env python3
"""An emulated serial I/O box on a pseudo-terminal pair.

Prints "SLAVE <path>" once the pair is open; the driver under test opens that path. The box
answers the set-up request "ZUMIO?" CR LF NUL with "ZUMIO!" and every command line (ended by CR)
from its value table: "DEW1.<f>" with "EW1.<f>=<4 hex digits>" CR, a setting "MAW1.<f>=<hex>"
with "AW1.<f>" CR. Each command is reported as "CMD <text>". Commands on standard input:

  SET <field> <hex>      a value of the table (field 0: digital inputs, 2 to 8: analog inputs)
  MODE <mode>            normal, silent, foreign (answers "HELLO"), long (150-byte lines),
                         nul (a NUL byte inside the value), fivehex (five hex digits),
                         field3 (answers every query for field 3 and 9),
                         module (answers as module 2); from the hand-shake on:
                         stream (sends reply lines without pause and reads nothing more),
                         nocr (sends a byte without CR every 20 ms, answers nothing)
  HANDSHAKE <kind>       ok, wrong (another answer), late (after 300 ms), split (half of it
                         after 100 ms, the rest 150 ms later), none
  REPORT <on|off>        whether received commands are reported (off for long runs whose
                         reader does not drain the output)
  TERMIOS                prints "TERMIOS" and the slave's settings as JSON
  QUIT                   ends

The emulator ends by itself after 60 s.
"""
import json
import os
import select
import sys
import termios
import threading
import time
import tty

REQUEST = b"ZUMIO?\r\n\x00"
ANSWER = b"ZUMIO!"


def report(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def main():
    master, slave = os.openpty()
    tty.setraw(slave)
    path = os.ttyname(slave)
    values = {0: 0x0305, 2: 0x0CCD, 4: 0x1A2B, 6: 0x3333, 8: 0xFFFF}
    mode = "normal"
    handshake = "ok"
    reporting = True
    pending = b""
    streaming = False
    threading.Timer(60, lambda: os._exit(0)).start()
    report("SLAVE " + path)
    stdin = sys.stdin.buffer.raw
    command_line = b""
    while True:
        watched = [stdin] if streaming and mode == "stream" else [master, stdin]
        ready, _, _ = select.select(watched, [], [], 0.02 if streaming else 1.0)
        if streaming:
            try:
                os.write(master, b"EW1.2=0000\r" * 100 if mode == "stream" else b"x")
            except (BlockingIOError, OSError):
                pass
        if stdin in ready:
            data = stdin.readline() if hasattr(stdin, "readline") else os.read(stdin.fileno(), 4096)
            if not data:
                os._exit(0)
            command_line += data
            while b"\n" in command_line:
                text, command_line = command_line.split(b"\n", 1)
                parts = text.decode().split()
                if not parts:
                    continue
                if parts[0] == "QUIT":
                    os._exit(0)
                elif parts[0] == "SET":
                    values[int(parts[1])] = int(parts[2], 16)
                    report("OK SET")
                elif parts[0] == "MODE":
                    mode = parts[1]
                    report("OK MODE")
                elif parts[0] == "REPORT":
                    reporting = parts[1] == "on"
                    report("OK REPORT")
                elif parts[0] == "HANDSHAKE":
                    handshake = parts[1]
                    report("OK HANDSHAKE")
                elif parts[0] == "TERMIOS":
                    iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(slave)
                    report("TERMIOS " + json.dumps({
                        "ispeed": ispeed, "ospeed": ospeed, "vmin": cc[termios.VMIN][0] if isinstance(cc[termios.VMIN], bytes) else cc[termios.VMIN],
                        "vtime": cc[termios.VTIME][0] if isinstance(cc[termios.VTIME], bytes) else cc[termios.VTIME],
                        "cs8": bool(cflag & termios.CSIZE == termios.CS8), "parenb": bool(cflag & termios.PARENB),
                        "cstopb": bool(cflag & termios.CSTOPB), "crtscts": bool(cflag & termios.CRTSCTS),
                        "clocal": bool(cflag & termios.CLOCAL), "cread": bool(cflag & termios.CREAD),
                        "icanon": bool(lflag & termios.ICANON), "echo": bool(lflag & termios.ECHO),
                        "isig": bool(lflag & termios.ISIG), "ixon": bool(iflag & termios.IXON),
                        "icrnl": bool(iflag & termios.ICRNL), "opost": bool(oflag & termios.OPOST),
                        "b115200": ispeed == termios.B115200 and ospeed == termios.B115200}))
        if master in ready:
            try:
                pending += os.read(master, 4096)
            except OSError:
                continue
            while True:
                if pending.startswith(REQUEST):
                    pending = pending[len(REQUEST):]
                    report("HANDSHAKE")
                    if handshake == "ok":
                        os.write(master, ANSWER)
                        if mode in ("stream", "nocr"):
                            streaming = True
                            os.set_blocking(master, False)
                    elif handshake == "wrong":
                        os.write(master, b"ZUMIO?")
                    elif handshake == "late":
                        time.sleep(0.3)
                        os.write(master, ANSWER)
                    elif handshake == "split":
                        time.sleep(0.1)
                        os.write(master, ANSWER[:3])
                        time.sleep(0.15)
                        os.write(master, ANSWER[3:])
                    continue
                if b"\r" not in pending:
                    break
                line, pending = pending.split(b"\r", 1)
                text = line.decode("latin-1")
                if reporting:
                    report("CMD " + text)
                if mode in ("silent", "nocr"):
                    continue
                if mode == "foreign":
                    os.write(master, b"HELLO\r")
                    continue
                if text.startswith("DEW1."):
                    field = int(text[5:])
                    if mode == "long":
                        answer = ("EW1.%d=%04X" % (field, 0x0FFF)).encode() + b" " * 140
                    elif mode == "nul":
                        answer = ("EW1.%d=" % field).encode() + b"0F\x00FF"
                    elif mode == "fivehex":
                        answer = ("EW1.%d=%05X" % (field, 0x1FFFF)).encode()
                    elif mode == "field3":
                        answer = b"EW1.3=1234\rEW1.9=1234"
                    elif mode == "module":
                        answer = ("EW2.%d=%04X" % (field, values.get(field, 0))).encode()
                    else:
                        answer = ("EW1.%d=%04X" % (field, values.get(field, 0))).encode()
                    os.write(master, answer + b"\r")
                elif text.startswith("MAW1."):
                    os.write(master, ("AW1.%s" % text[5]).encode() + b"\r")
                else:
                    os.write(master, b"?\r")


if __name__ == "__main__":
    main()
