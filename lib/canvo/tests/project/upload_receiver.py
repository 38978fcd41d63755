#!/usr/bin/env python3
"""The robot's program service for the upload test: takes one PUT on 127.0.0.1:80 at
/data/uploadProgram, checks that the body is the JSON text Python writes for the same object
(indent 4, sorted keys, no ASCII escapes, a line feed at the end), unpacks the project, writes what
it found to the result file and answers {"message": "ok"}. Exit code 77 when port 80 is taken or
may not be bound."""
import base64
import gzip
import http.server
import json
import sys

result_path = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_PUT(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8")
        obj = json.loads(body)
        data = base64.b64decode(obj["data"], validate=True)
        result = {
            "path": self.path,
            "content_type": self.headers.get("Content-Type", ""),
            "body_is_pythons": body == json.dumps(obj, indent=4, sort_keys=True, ensure_ascii=False) + "\n",
            "name": obj["name"],
            "size_matches": obj["size"] == len(data),
            "xml": gzip.decompress(data).decode("utf-8"),
        }
        with open(result_path, "w", encoding="utf-8") as out:
            json.dump(result, out)
        answer = json.dumps({"message": "ok"}).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


try:
    server = http.server.HTTPServer(("127.0.0.1", 80), Handler)
except OSError as error:
    print("cannot bind 127.0.0.1:80:", error, flush=True)
    sys.exit(77)
server.timeout = 10
print("ready", flush=True)
server.handle_request()
