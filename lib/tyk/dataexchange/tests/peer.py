#!/usr/bin/env python3
"""An independent peer of the data exchange link, written from its wire formats.

    peer.py tcp-client PORT   connect to a server on 127.0.0.1:PORT
    peer.py tcp-server        listen on 127.0.0.1 (port printed as "PORT n")
    peer.py udp COM_PORT      exchange datagrams with an endpoint on COM_PORT

Driven by commands on standard input, one per line (see the functions below), each
printing what it receives, for tests of programs built on the link:

    peer.py drive-client PORT      a client of a server on 127.0.0.1:PORT
    peer.py drive-server [PORT]    a server on 127.0.0.1 (port 0: chosen, printed as "PORT n")
    peer.py drive-udp [PORT]       a UDP partner on 127.0.0.1 (printed as "PORT n")

Prints "OK ..." lines for each check, "READY"/"DONE" hand-shakes, and ends with
exit code 1 and a "FAIL ..." line at the first wrong byte. Ends itself after 10 s.
"""
import os
import select
import signal
import socket
import struct
import sys
import xml.etree.ElementTree as ET

signal.alarm(10)

WORKED_DATA = bytes([1, 13, 0, 0, 0, 2, 0, 97, 98, 1, 4, 0, 0, 0, 5, 0, 0, 0])
WORKED_REGISTRATION = bytes([2, 2, 0, 0, 0, 97, 98])


def say(line):
    try:
        print(line, flush=True)
    except BrokenPipeError:  # the test has gone: nobody reads any more
        sys.exit(0)


def fail(reason):
    say("FAIL " + reason)
    sys.exit(1)


def expect(condition, what):
    if not condition:
        fail(what)
    say("OK " + what)


def message(kind, payload):
    return struct.pack("<BI", kind, len(payload)) + payload


def data(name, kind, value_bytes, stated=None):
    n = name.encode("utf-8")
    k = len(value_bytes) if stated is None else stated
    return message(1, struct.pack("<H", len(n)) + n + struct.pack("<bI", kind, k) + value_bytes)


def recv_exact(sock, n):
    out = b""
    while len(out) < n:
        ready, _, _ = select.select([sock], [], [], 5)
        if not ready:
            fail("timed out waiting for %d bytes" % n)
        chunk = sock.recv(n - len(out))
        if not chunk:
            return None
        out += chunk
    return out


def recv_message(sock):
    header = recv_exact(sock, 5)
    if header is None:
        fail("connection closed while waiting for a message")
    kind, length = struct.unpack("<BI", header)
    return header, kind, recv_exact(sock, length) if length else b""


def expect_closed(sock, what):
    while True:
        ready, _, _ = select.select([sock], [], [], 5)
        if not ready:
            fail(what + ": still open")
        try:
            chunk = sock.recv(4096)
        except ConnectionResetError:
            chunk = b""
        if not chunk:
            say("OK " + what)
            return


def channels_of(xml_bytes):
    root = ET.fromstring(xml_bytes)
    if root.tag != "configuration":
        fail("root element is " + root.tag)
    return [(item.get("name"), item.get("type")) for item in root]


def tcp_client(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=5)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    _, kind, payload = recv_message(sock)
    expect(kind == 0, "configuration first")
    expect(channels_of(payload) == [("ab", "U32"), ("f", "FLOATARRAY")], "channels in name order")
    expect(not payload.startswith(b"<?xml"), "no declaration")
    sock.sendall(WORKED_REGISTRATION)
    header, _, payload = recv_message(sock)
    expect(header + payload == WORKED_DATA, "registration answered with ab = 5")
    malformed = [
        data("ab", -56, b"\0\0\0\0"),                 # type byte 200
        data("ab", 1, b"\0\0\0\0\0"),                 # U32 with k = 5
        data("ab", 4, b"abc", stated=9),              # lengths do not add up
        data("f", 9, b"\0" * 6),                      # FLOATARRAY, k not a multiple of 4
        message(1, b""),                              # empty data message
        message(7, b"junk"),                          # unknown message type
        data("nochannel", 1, struct.pack("<I", 1)),  # unknown channel
    ]
    good = data("f", 9, struct.pack("<2f", 1.5, 2.5)) + data("ab", 2, struct.pack("<i", 7))
    stream = b"".join(malformed) + good
    for i in range(0, len(stream), 7):  # in small pieces, headers split too
        sock.sendall(stream[i:i + 7])
    say("READY")
    header, _, payload = recv_message(sock)
    expect(header + payload == data("ab", 1, struct.pack("<I", 77)), "direct value 77 as U32")
    sock.sendall(struct.pack("<BI", 1, 16 * 1024 * 1024 + 1))
    expect_closed(sock, "oversized header closes the connection")
    say("DONE")


def tcp_server():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    say("PORT %d" % listener.getsockname()[1])
    ready, _, _ = select.select([listener], [], [], 5)
    if not ready:
        fail("no client connected")
    sock, _ = listener.accept()
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    config = (b'<configuration>\n <item type="U32" name="ab"/>\n <!-- note -->\n'
              b' <item name="s" type="STRING"/>\n</configuration>\n')
    sock.sendall(message(0, config))
    registration = recv_exact(sock, len(WORKED_REGISTRATION))
    expect(registration == WORKED_REGISTRATION, "registration of ab after the configuration")
    sock.sendall(WORKED_DATA)
    header, _, payload = recv_message(sock)
    expect(header + payload == WORKED_DATA, "client sends ab = 5 as the worked bytes")
    sock.sendall(message(0, b"<configuration><item"))
    sock.sendall(data("s", 4, "h\u00e9".encode("utf-8")))
    say("READY")
    sock.sendall(struct.pack("<BI", 1, 0x80000000))
    expect_closed(sock, "negative length closes the connection")
    say("DONE")


def checksum_sum(datagram):
    covered = datagram if len(datagram) < 100 else datagram[:50] + datagram[-50:]
    return sum(covered) & 0xFF


def sealed(kind, body, length=None):
    total = 4 + len(body)
    datagram = bytearray(struct.pack("<BHB", kind, total if length is None else length, 0) + body)
    datagram[3] = (0xFF - checksum_sum(datagram)) & 0xFF
    return bytes(datagram)


def udp(com_port):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", 0))
    say("PORT %d" % sock.getsockname()[1])
    while True:  # only the endpoint under test counts; other senders are ignored
        ready, _, _ = select.select([sock], [], [], 5)
        if not ready:
            fail("no datagram arrived")
        datagram, sender = sock.recvfrom(70000)
        if sender[1] == com_port:
            break
    expect(len(datagram) == 36, "message 0 is 36 bytes")
    kind, length, _ = struct.unpack("<BHB", datagram[:4])
    expect(kind == 0 and length == 36, "id 0, length field 36")
    expect(checksum_sum(datagram) == 0xFF, "checksum holds")
    expect(list(struct.unpack("<8i", datagram[4:])) == [1, 2, 3, 4, 5, 6, 7, -8], "values")
    target = ("127.0.0.1", com_port)
    sock.sendto(sealed(1, struct.pack("<8i", 99, 0, 0, 0, 0, 0, 0, 0))[:-1] + b"\1", target)
    sock.sendto(sealed(0, b"\0" * 31), target)                # 35 bytes
    sock.sendto(sealed(5, b"\0" * 32), target)                # unknown id
    sock.sendto(sealed(10, b"ab", length=5), target)          # length field 5 in 6 bytes
    sock.sendto(sealed(1, struct.pack("<8i", *range(10, 18))), target)
    payload = bytes(range(200))
    sock.sendto(sealed(10, payload), target)
    say("READY")
    say("DONE")


TYPES = {"U32": 1, "I32": 2, "FLOAT32": 3, "STRING": 4, "FLOATARRAY": 9}
TYPE_NAMES = {v: k for k, v in TYPES.items()}


def encode_value(kind, text):
    if kind == "U32":
        return struct.pack("<I", int(text) & 0xFFFFFFFF)
    if kind == "I32":
        return struct.pack("<i", int(text))
    if kind == "FLOAT32":
        return struct.pack("<f", float(text))
    if kind == "STRING":
        return text.encode("utf-8")
    if kind == "FLOATARRAY":
        return b"".join(struct.pack("<f", float(v)) for v in text.split(",") if v)
    fail("unknown type " + kind)


def decode_value(kind, payload):
    if kind == 1 and len(payload) == 4:
        return str(struct.unpack("<I", payload)[0])
    if kind == 2 and len(payload) == 4:
        return str(struct.unpack("<i", payload)[0])
    if kind == 3 and len(payload) == 4:
        return "%g" % struct.unpack("<f", payload)[0]
    if kind == 4:
        return payload.decode("utf-8", "replace")
    if kind == 9 and len(payload) % 4 == 0:
        return ",".join("%g" % v for v in struct.unpack("<%df" % (len(payload) // 4), payload))
    return "?" + payload.hex()


def report_message(kind, payload):
    """Prints a received TCP message as one line."""
    if kind == 0:
        say("CONFIG " + ",".join("%s:%s" % c for c in channels_of(payload)))
    elif kind == 1:
        (n,) = struct.unpack("<H", payload[:2])
        name = payload[2:2 + n].decode("utf-8", "replace")
        vkind, _ = struct.unpack("<bI", payload[2 + n:7 + n])
        say("DATA %s %s %s" % (name, TYPE_NAMES.get(vkind, str(vkind)),
                               decode_value(vkind, payload[7 + n:])))
    elif kind == 2:
        say("REG " + payload.decode("utf-8", "replace"))
    elif kind == 3:
        say("UNREG " + payload.decode("utf-8", "replace"))
    else:
        say("MESSAGE %d %s" % (kind, payload.hex()))


class Stream:
    """Splits a TCP byte stream into messages."""

    def __init__(self):
        self.buffer = b""

    def feed(self, chunk):
        self.buffer += chunk
        out = []
        while len(self.buffer) >= 5:
            kind, length = struct.unpack("<BI", self.buffer[:5])
            if len(self.buffer) < 5 + length:
                break
            out.append((kind, self.buffer[5:5 + length]))
            self.buffer = self.buffer[5 + length:]
        return out


def tcp_command(sock, words):
    """SEND name TYPE value | REG name | UNREG name | CONFIG name:TYPE,... | RAW hex."""
    if words[0] == "SEND":
        value = " ".join(words[3:])
        sock.sendall(data(words[1], TYPES[words[2]], encode_value(words[2], value)))
    elif words[0] == "REG":
        sock.sendall(message(2, words[1].encode("utf-8")))
    elif words[0] == "UNREG":
        sock.sendall(message(3, words[1].encode("utf-8")))
    elif words[0] == "CONFIG":
        items = [c.split(":") for c in (words[1].split(",") if len(words) > 1 else []) if c]
        xml = "<configuration>" + "".join('<item name="%s" type="%s"/>' % (n, t) for n, t in items)
        sock.sendall(message(0, (xml + "</configuration>").encode("utf-8")))
    elif words[0] == "RAW":
        sock.sendall(bytes.fromhex(words[1]))
    else:
        fail("unknown command " + " ".join(words))
    say("SENT " + words[0])


class Commands:
    """Lines of standard input, read without a buffer that select() cannot see."""

    def __init__(self):
        self.buffer = b""

    def read(self):
        """The complete lines that arrived, each split into words; ["QUIT"] at the end of input."""
        chunk = os.read(sys.stdin.fileno(), 65536)
        if not chunk:
            return [["QUIT"]]
        self.buffer += chunk
        *lines, self.buffer = self.buffer.split(b"\n")
        return [line.decode("utf-8").split() for line in lines if line.strip()]


def drive_client(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=5)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    say("CONNECTED")
    stream = Stream()
    commands = Commands()
    while True:
        ready, _, _ = select.select([sock, sys.stdin], [], [], 30)
        if not ready:
            fail("idle for 30 s")
        if sys.stdin in ready:
            stop = False
            for words in commands.read():
                if words[0] == "QUIT":
                    stop = True
                    break
                if words[0] == "CLOSE":
                    sock.close()
                    say("CLOSED")
                    stop = True
                    break
                try:
                    tcp_command(sock, words)
                except OSError:  # the server has gone while we wrote
                    say("CLOSED")
                    stop = True
                    break
            if stop:
                break
        if sock in ready:
            try:
                chunk = sock.recv(65536)
            except ConnectionResetError:
                chunk = b""
            if not chunk:
                say("CLOSED")
                break
            for kind, payload in stream.feed(chunk):
                report_message(kind, payload)
    say("DONE")


def drive_server(port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(4)
    say("PORT %d" % listener.getsockname()[1])
    sock = None
    stream = Stream()
    commands = Commands()
    while True:
        watched = [listener, sys.stdin] + ([sock] if sock else [])
        ready, _, _ = select.select(watched, [], [], 30)
        if not ready:
            fail("idle for 30 s")
        if listener in ready:
            if sock:
                sock.close()
            sock, _ = listener.accept()
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            stream = Stream()
            say("ACCEPTED")
        if sys.stdin in ready:
            stop = False
            for words in commands.read():
                if words[0] == "QUIT":
                    stop = True
                    break
                if words[0] == "DROP":
                    if sock:
                        sock.close()
                        sock = None
                    say("DROPPED")
                elif words[0] == "STOP":
                    listener.close()
                    if sock:
                        sock.close()
                    say("STOPPED")
                    stop = True
                    break
                elif sock:
                    try:
                        tcp_command(sock, words)
                    except OSError:  # the client has gone while we wrote
                        sock.close()
                        sock = None
                        say("CLOSED")
                else:
                    say("NOCLIENT")
            if stop:
                break
        if sock and sock in ready:
            try:
                chunk = sock.recv(65536)
            except ConnectionResetError:
                chunk = b""
            if not chunk:
                sock.close()
                sock = None
                say("CLOSED")
                continue
            for kind, payload in stream.feed(chunk):
                report_message(kind, payload)
    say("DONE")


# Linux's socket option (and control message type) for a datagram's receive time in nanoseconds;
# Python's socket module does not name it.
SO_TIMESTAMPNS = 35


def drive_udp(port):
    """SEND0 v0..v7 | SEND1 v0..v7 to the endpoint given by TARGET port; prints MSG0/MSG1 lines.
    TIMES k prints "TIMESk t..." with the kernel's receive times (ns) of every message k so far:
    on the loopback they are the send times, whenever this process got to read them."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", port))
    sock.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
    say("PORT %d" % sock.getsockname()[1])
    target = None
    times = {0: [], 1: []}
    commands = Commands()
    while True:
        ready, _, _ = select.select([sock, sys.stdin], [], [], 30)
        if not ready:
            fail("idle for 30 s")
        if sys.stdin in ready:
            stop = False
            for words in commands.read():
                if words[0] == "QUIT":
                    stop = True
                    break
                if words[0] == "TARGET":
                    target = ("127.0.0.1", int(words[1]))
                elif words[0] == "TIMES":
                    kind = int(words[1])
                    say("TIMES%d %s" % (kind, " ".join(str(t) for t in times[kind])))
                    continue
                elif words[0] in ("SEND0", "SEND1"):
                    values = [int(v) for v in words[1:9]]
                    sock.sendto(sealed(0 if words[0] == "SEND0" else 1, struct.pack("<8i", *values)), target)
                else:
                    fail("unknown command " + words[0])
                say("SENT " + words[0])
            if stop:
                break
        if sock in ready:
            datagram, ancillary, _, _ = sock.recvmsg(70000, socket.CMSG_SPACE(16))
            kind = datagram[0]
            good = checksum_sum(datagram) == 0xFF and len(datagram) == 36 and kind in (0, 1)
            if good:
                for level, kind_of_data, data in ancillary:
                    if level == socket.SOL_SOCKET and kind_of_data == SO_TIMESTAMPNS and len(data) >= 16:
                        seconds, nanoseconds = struct.unpack("<qq", data[:16])
                        times[kind].append(seconds * 1000000000 + nanoseconds)
                say("MSG%d %s" % (kind, " ".join(str(v) for v in struct.unpack("<8i", datagram[4:]))))
            else:
                say("BAD " + datagram.hex())
    say("DONE")


def main():
    mode = sys.argv[1]
    if mode.startswith("drive-"):
        signal.alarm(120)
    if mode == "drive-client":
        drive_client(int(sys.argv[2]))
        return
    if mode == "drive-server":
        drive_server(int(sys.argv[2]) if len(sys.argv) > 2 else 0)
        return
    if mode == "drive-udp":
        drive_udp(int(sys.argv[2]) if len(sys.argv) > 2 else 0)
        return
    if mode == "tcp-client":
        tcp_client(int(sys.argv[2]))
    elif mode == "tcp-server":
        tcp_server()
    elif mode == "udp":
        udp(int(sys.argv[2]))
    else:
        fail("unknown mode " + mode)


if __name__ == "__main__":
    main()
