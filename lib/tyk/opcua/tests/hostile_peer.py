#!/usr/bin/env python3
"""A raw-socket OPC UA peer for the server's tests: sends hostile or plain bytes, written from the
wire format apart from the server's encoder, and prints one JSON line with what came back.

    hostile_peer.py PORT CASE
"""
import json
import select
import socket
import struct
import sys
import time

NONE = b"http://opcfoundation.org/UA/SecurityPolicy#None"


def s(data):
    if data is None:
        return struct.pack("<i", -1)
    return struct.pack("<i", len(data)) + data


def nid(value):
    return b"\x01\x00" + struct.pack("<H", value)


def request_header(token=b"\x00\x00", handle=1):
    return token + struct.pack("<qIIiI", 0, handle, 0, -1, 10000) + b"\x00\x00\x00"


def chunk(kind, body):
    return kind + struct.pack("<I", len(body) + 8) + body


def hel(receive=65536, send=65536, url=b"opc.tcp://127.0.0.1"):
    return chunk(b"HELF", struct.pack("<IIIII", 0, receive, send, 0, 0) + s(url))


class Peer:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=20)
        self.buffer = b""
        self.channel = 0
        self.token = 0
        self.sequence = 1
        self.request = 1

    def send(self, data):
        self.sock.sendall(data)

    def read_chunk(self):
        """(type, body), or None when the server closed."""
        while True:
            if len(self.buffer) >= 8:
                size = struct.unpack("<I", self.buffer[4:8])[0]
                if len(self.buffer) >= size:
                    c = self.buffer[:size]
                    self.buffer = self.buffer[size:]
                    return c[:4], c[8:]
            try:
                data = self.sock.recv(65536)
            except (ConnectionResetError, socket.timeout):
                return None
            if not data:
                return None
            self.buffer += data

    def hello(self, **kwargs):
        self.send(hel(**kwargs))
        return self.read_chunk()

    def open(self, lifetime=600000):
        body = struct.pack("<I", 0) + s(NONE) + s(None) + s(None) + struct.pack("<II", self.sequence, self.request)
        body += nid(446) + request_header() + struct.pack("<IIi", 0, 0, 1) + s(b"") + struct.pack("<I", lifetime)
        self.sequence += 1
        self.request += 1
        self.send(chunk(b"OPNF", body))
        kind, reply = self.read_chunk()
        assert kind == b"OPNF", kind
        self.channel = struct.unpack("<I", reply[:4])[0]
        self.token = 1

    def message(self, body, kind=b"MSGF", channel=None, token=None):
        header = struct.pack("<IIII", self.channel if channel is None else channel,
                             self.token if token is None else token, self.sequence, self.request)
        self.sequence += 1
        if kind != b"MSGC":  # the chunks of one request share its id
            self.request += 1
        self.send(chunk(kind, header + body))

    def call(self, body):
        """The response's (type id, service result, payload), or the ERR's ("ERR", code)."""
        self.message(body)
        whole = b""
        while True:
            c = self.read_chunk()
            if c is None:
                return ("closed", None, None)
            kind, reply = c
            if kind == b"ERRF":
                return ("ERR", struct.unpack("<I", reply[:4])[0], None)
            whole += reply[16:]
            if kind == b"MSGF":
                break
        type_id = struct.unpack("<H", whole[2:4])[0]
        result = struct.unpack("<I", whole[4 + 8 + 4:4 + 8 + 8])[0]
        return (type_id, result, whole[4 + 8 + 8 + 1 + 4 + 3:])

    def create_session(self, timeout=60000.0):
        body = nid(461) + request_header()
        body += s(b"urn:peer") + s(b"urn:peer") + b"\x02" + s(b"peer") + struct.pack("<i", 1) + s(None) + s(None) + s(None)
        body += s(None) + s(b"opc.tcp://127.0.0.1") + s(b"peer") + s(b"n" * 32) + s(None) + struct.pack("<dI", timeout, 0)
        type_id, result, payload = self.call(body)
        if result != 0:
            return None, result
        # Session id (a Guid NodeId), then the token (an opaque NodeId).
        at = 1 + 2 + 16
        length = struct.unpack("<i", payload[at + 3:at + 7])[0]
        return payload[at:at + 7 + length], 0

    def activate(self, token):
        body = nid(467) + request_header(token) + s(None) + s(None) + s(None) + s(None)
        body += nid(321) + b"\x01" + s(s(b"anonymous")) + s(None) + s(None)
        return self.call(body)[1]

    def read_namespaces(self, token, count):
        body = nid(631) + request_header(token) + struct.pack("<dIi", 0, 2, count)
        body += (nid(2255) + struct.pack("<I", 13) + s(None) + b"\x00\x00" + s(None)) * count
        return body

    def close_session(self, token):
        return self.call(nid(473) + request_header(token) + b"\x00")[1]

    def get_endpoints(self):
        return self.call(nid(428) + request_header() + s(None) + s(None) + s(None))

    def outcome(self):
        """What the server answers next: an ERR code, or closed."""
        c = self.read_chunk()
        if c is None:
            return {"result": "closed"}
        kind, body = c
        if kind == b"ERRF":
            return {"result": "ERR", "code": struct.unpack("<I", body[:4])[0]}
        return {"result": kind.decode()}


def ready(port, lifetime=600000):
    p = Peer(port)
    p.hello()
    p.open(lifetime)
    return p


HOUR = 3600000


def activated(port):
    p = ready(port, HOUR)
    token, code = p.create_session()
    assert token, code
    assert p.activate(token) == 0
    p.session = token
    return p


def closed_indices(peers, seconds=5):
    """The indices of the peers the server has written to (an ERR) or closed; waits until one is."""
    socks = [p.sock for p in peers]
    readable, _, _ = select.select(socks, [], [], seconds) if socks else ([], [], [])
    return ",".join(str(i) for i, sock in enumerate(socks) if sock in readable)


def closed_within(peers, seconds):
    """How many of the peers the server has written to (an ERR) or closed before the deadline."""
    deadline = time.monotonic() + seconds
    waiting = [p.sock for p in peers]
    while waiting and time.monotonic() < deadline:
        readable, _, _ = select.select(waiting, [], [], deadline - time.monotonic())
        waiting = [sock for sock in waiting if sock not in readable]
    return len(peers) - len(waiting)


def still_served(peers):
    """How many of the peers with activated sessions still get a Read answered."""
    return sum(1 for p in peers if answer_of(p.call(p.read_namespaces(p.session, 1))) == {"result": "response", "code": 0})


def answer_of(reply):
    kind, code, _ = reply
    if kind == "ERR":
        return {"result": "ERR", "code": code}
    if kind == "closed":
        return {"result": "closed"}
    return {"result": "fault" if kind == 397 else "response", "code": code}


def first_session(port, seconds=30):
    """Connects, opens a channel and an activated session, retrying until the deadline."""
    deadline = time.monotonic() + seconds
    last = {"result": "none"}
    while time.monotonic() < deadline:
        try:
            p = Peer(port)
            kind, body = p.hello() or (None, b"")
            if kind != b"ACKF":
                last = {"result": "refused", "code": struct.unpack("<I", body[:4])[0] if len(body) >= 4 else 0}
            else:
                p.open()
                token, code = p.create_session()
                if token:
                    return {"result": "session", "code": p.activate(token)}
                last = {"result": "no session", "code": code}
        except (OSError, AssertionError, TypeError) as e:
            last = {"result": "error", "error": str(e)}
        time.sleep(0.2)
    return last


def run(port, case):
    if case in FRAMING:
        p = Peer(port)
        p.send(FRAMING[case])
        return p.outcome()
    if case == "second_hello":
        p = Peer(port)
        p.hello()
        p.send(hel())
        return p.outcome()
    if case == "request_over_chunk_count":
        p = Peer(port)
        p.hello(send=8192)
        p.open()
        part = b"x" * 8000
        for _ in range(1000):
            try:
                p.message(part, kind=b"MSGC")
            except (BrokenPipeError, ConnectionResetError):
                break
        return p.outcome()
    if case == "request_over_size":
        p = ready(port)
        p.message(b"x" * 65000, kind=b"MSGC")
        for _ in range(20):
            try:
                p.message(b"x" * 65000, kind=b"MSGC")
            except (BrokenPipeError, ConnectionResetError):
                break
        return p.outcome()
    if case == "decoding_error_channel_stays":
        p = ready(port)
        first = answer_of(p.call(nid(631) + b"\x09"))
        second = answer_of(p.get_endpoints())
        return {"result": first["result"], "code": first["code"], "then": second["result"]}
    if case == "unknown_channel":
        p = ready(port)
        p.message(p.read_namespaces(b"\x00\x00", 1), channel=p.channel + 1)
        return p.outcome()
    if case == "unknown_token":
        p = ready(port)
        p.message(p.read_namespaces(b"\x00\x00", 1), token=7)
        return p.outcome()
    if case == "session_invalid":
        p = ready(port)
        return answer_of(p.call(p.read_namespaces(b"\x00\x00", 1)))
    if case == "session_not_activated":
        p = ready(port)
        token, _ = p.create_session()
        return answer_of(p.call(p.read_namespaces(token, 1)))
    if case == "too_many_operations":
        p = ready(port)
        token, _ = p.create_session()
        p.activate(token)
        return answer_of(p.call(p.read_namespaces(token, 1001)))
    if case == "sessions_limit":
        p = ready(port)
        codes = [p.create_session()[1] for _ in range(17)]
        return {"result": "sessions", "code": codes[-1], "good": codes.count(0)}
    if case == "connections_limit":
        # Seventeen peers after HEL, one after the other: the server closes one of them to serve
        # the last, and sixteen stay.
        peers = []
        acknowledged = 0
        for _ in range(17):
            p = Peer(port)
            p.send(hel())
            acknowledged += p.outcome()["result"] == "ACKF"
            peers.append(p)
        closed = closed_indices(peers)
        answers = [peers[int(i)].outcome() for i in closed.split(",") if i]
        return dict(answers[0] if answers else {"result": "none"}, good=acknowledged - len(answers), closed=closed)
    if case == "no_hello":
        p = Peer(port)
        return p.outcome()
    if case == "stalled_chunk":
        p = ready(port)
        p.message(b"x" * 100, kind=b"MSGC")
        return p.outcome()
    if case == "not_reading":
        p = ready(port)
        token, _ = p.create_session()
        p.activate(token)
        p.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        request = p.read_namespaces(token, 1000)
        try:
            for _ in range(2000):
                p.message(request)
        except (BrokenPipeError, ConnectionResetError, socket.timeout):
            return {"result": "closed"}
        return {"result": "open"}
    if case == "connect_close_cycles":
        for _ in range(100):
            p = ready(port)
            p.message(nid(452) + request_header(), kind=b"CLOF")
            p.sock.close()
        return answer_of(ready(port).get_endpoints())
    if case == "killed_mid_session":
        peers = []
        for _ in range(20):
            p = ready(port)
            token, code = p.create_session(timeout=1.0)
            if token:
                p.activate(token)
            peers.append(p)
        for p in peers:
            # An abortive close, as a killed process's socket goes.
            p.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            p.sock.close()
        p = ready(port)
        # The dead clients' sessions end with their timeout; then a new one is had.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            token, code = p.create_session()
            if token:
                return {"result": "session", "code": p.activate(token)}
            time.sleep(0.2)
        return {"result": "no session", "code": code}
    if case == "silent_hello_peers":
        # Sixteen peers that send HEL and then nothing hold every connection slot; a new client
        # is served, and the server closes every one of them in the end.
        silent = [Peer(port) for _ in range(16)]
        for p in silent:
            p.hello()
        served = first_session(port)
        return dict(served, closed=closed_within(silent, 20))
    if case == "unactivated_sessions":
        p = ready(port)
        codes = [p.create_session(timeout=3600000.0)[1] for _ in range(16)]
        p.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        p.sock.close()
        return dict(first_session(port), created=codes.count(0))
    if case == "lockouts":
        # Sessions never activated, 300 connections aborted after their channel opened, then
        # sixteen peers silent after HEL: the next client is served once the server has closed them.
        p = ready(port)
        created = [p.create_session(timeout=3600000.0)[1] for _ in range(16)].count(0)
        p.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        p.sock.close()
        for _ in range(300):
            a = ready(port)
            a.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            a.sock.close()
        silent = [Peer(port) for _ in range(16)]
        for s in silent:
            s.send(hel())
        return dict(first_session(port), created=created)
    if case == "silent_channels":
        # Sixteen peers that open a secure channel for an hour and then say nothing; once the test
        # has served its client it sends a line and learns which of them the server closed.
        silent = [ready(port, HOUR) for _ in range(16)]
        print(json.dumps({"result": "ready", "channels": len(silent)}, separators=(",", ":")), flush=True)
        sys.stdin.readline()
        return {"result": "reported", "closed": closed_indices(silent)}
    if case in SLOTS_FULL:
        served, silent, ended = SLOTS_FULL[case]
        with_sessions = [activated(port) for _ in range(served)]
        without = [ready(port, HOUR) for _ in range(silent)]
        # Sessions closed after the silent channels opened: their channels stay, without a session.
        for p in with_sessions[:ended]:
            assert p.close_session(p.session) == 0
        without += with_sessions[:ended]
        with_sessions = with_sessions[ended:]
        if len(with_sessions) == 16:
            newcomer = Peer(port)
            newcomer.send(hel())
            answer = newcomer.outcome()
        else:
            answer = first_session(port, 20)
        return dict(answer, closed=closed_indices(without + with_sessions, 5 if silent else 0.5),
                    kept=still_served(with_sessions))
    if case == "refused":
        p = Peer(port)
        try:
            p.send(hel())
        except (BrokenPipeError, ConnectionResetError):
            return {"result": "closed"}
        return p.outcome()
    raise SystemExit("unknown case " + case)


FRAMING = {
    "size_below_8": b"HELF" + struct.pack("<I", 4),
    "size_above_buffer": b"HELF" + struct.pack("<I", 1 << 20),
    "unknown_type": b"XYZF" + struct.pack("<I", 8),
    "message_before_hello": chunk(b"MSGF", struct.pack("<IIII", 1, 1, 1, 1)),
    "open_before_hello": chunk(b"OPNF", struct.pack("<I", 0) + s(NONE)),
    "buffer_below_8192": hel(receive=4096),
    "url_over_4096": hel(url=b"u" * 4097),
}

# Connection slots all taken before a newcomer arrives: (peers with activated sessions, opened
# first; then peers with a silent secure channel; how many of the first close their session after
# the silent ones opened, keeping their channel).
SLOTS_FULL = {
    "silent_channels_then_session": (0, 16, 0),
    "sessions_and_silent_channels_then_session": (8, 8, 0),
    "session_closed_after_silent_channels_then_session": (1, 15, 1),
    "activated_sessions_then_refused": (16, 0, 0),
}

if __name__ == "__main__":
    print(json.dumps(run(int(sys.argv[1]), sys.argv[2]), separators=(",", ":")), flush=True)
