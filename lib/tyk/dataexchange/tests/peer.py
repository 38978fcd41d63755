#!/usr/bin/env python3
"""An independent peer of the data exchange link, written from its wire formats.

    peer.py tcp-client PORT   connect to a server on 127.0.0.1:PORT
    peer.py tcp-server        listen on 127.0.0.1 (port printed as "PORT n")
    peer.py udp COM_PORT      exchange datagrams with an endpoint on COM_PORT

Prints "OK ..." lines for each check, "READY"/"DONE" hand-shakes, and ends with
exit code 1 and a "FAIL ..." line at the first wrong byte. Ends itself after 10 s.
"""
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
    print(line, flush=True)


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


def main():
    mode = sys.argv[1]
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
