#!/usr/bin/env python3
"""A stand-in for the robot-arm gateway and the fleet server on 127.0.0.1.

Usage: gateway_stub.py [serve|silent|trickle]

Prints "PORT <n>" once it listens on a port the system chose. In "serve" mode it answers every
request from a table per method and path; in "silent" mode it accepts connections and never
answers; in "trickle" mode it answers every GET with a Content-Length of 100000 and then one byte
a second, and every other request as in "serve" mode. Every request is reported as "REQ " and a JSON object with "method", "path",
"contentType" and "body" (the body as text). Commands on standard input change the table:

  SET <METHOD> <path> json <body>   answer 200 with the body (one line)
  SET <METHOD> <path> ng <reason>   answer {"result": "NG", "reason": <reason>}
  SET <METHOD> <path> nonjson       answer a body that is no JSON
  SET <METHOD> <path> http500       answer HTTP 500 with {"result": "NG", "reason": "server"}
  SET <METHOD> <path> big           answer a 2 MiB body
  SET <METHOD> <path> redirect <to> answer 302 with the location "/<to>"
  SET <METHOD> <path> silent        answer nothing, as in "silent" mode
  QUIT                              end

The stub ends by itself after 60 s.
"""
import http.server
import json
import os
import sys
import threading
import time

LOCK = threading.Lock()
TABLE = {}


def default_answer(method, path):
    if method == "GET" and path == "cobotta/Status":
        return ("json", json.dumps({"result": "OK", "connectedStatus": 1, "busyStatus": 0, "emergencyStop": 0,
                                    "errorStatus": 2, "referencedStatus": 1, "speed": 40}))
    if method == "GET" and path.startswith("cobotta/Io/"):
        number = int(path.rsplit("/", 1)[1])
        return ("json", json.dumps({"result": "OK", "value": number - 128}))
    if method == "GET" and path == "cobotta/Program/GetList":
        return ("json", json.dumps({"result": "OK", "programs": [{"name": "pick"}, {"name": "place"},
                                                                  {"name": "home"}]}))
    if method == "GET" and path == "v1/robotstate":
        return ("json", json.dumps({"robotstates": [{"robot": "1", "state": "idle"},
                                                    {"robot": "2", "state": "BUSY"}]}))
    if method == "POST":
        return ("json", json.dumps({"status": "accepted", "path": path}))
    return ("json", json.dumps({"result": "OK"}))


def report(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    mode = "serve"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path = self.path.lstrip("/")
        report("REQ " + json.dumps({"method": self.command, "path": path,
                                    "contentType": self.headers.get("Content-Type"),
                                    "body": body.decode("utf-8", "replace")}))
        with LOCK:
            kind, data = TABLE.get((self.command, path), default_answer(self.command, path))
        if Handler.mode == "silent" or kind == "silent":
            time.sleep(60)
            return
        if Handler.mode == "trickle" and self.command == "GET":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "100000")
            self.end_headers()
            try:
                for _ in range(60):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(1)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        status = 200
        headers = []
        if kind == "redirect":
            status = 302
            headers.append(("Location", "/" + data))
            payload = b""
        elif kind == "ng":
            payload = json.dumps({"result": "NG", "reason": data}).encode()
        elif kind == "nonjson":
            payload = b"<html>no json</html>"
        elif kind == "http500":
            status = 500
            payload = json.dumps({"result": "NG", "reason": "server"}).encode()
        elif kind == "big":
            payload = b"{\"result\": \"OK\", \"pad\": \"" + b"x" * (2 * 1024 * 1024) + b"\"}"
        else:
            payload = data.encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        try:
            self.wfile.write(payload)
        except (BrokenPipeError, ConnectionResetError):
            pass

    do_GET = handle_any
    do_PUT = handle_any
    do_POST = handle_any


def commands():
    for line in sys.stdin:
        parts = line.rstrip("\n").split(" ", 4)
        if parts[0] == "QUIT":
            os._exit(0)
        if parts[0] == "SET" and len(parts) >= 4:
            with LOCK:
                TABLE[(parts[1], parts[2])] = (parts[3], parts[4] if len(parts) > 4 else "")
            report("SET " + parts[2])


def main():
    Handler.mode = sys.argv[1] if len(sys.argv) > 1 else "serve"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=commands, daemon=True).start()
    threading.Timer(60, lambda: os._exit(0)).start()
    report("PORT %d" % server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
