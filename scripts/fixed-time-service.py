#!/usr/bin/env python3
"""A time service that answers every request with one fixed second, so that every run of
a walk sees the same clock. Writes the port it listens on to PORT_FILE once it listens.

    python3 scripts/fixed-time-service.py PORT_FILE &"""
import http.server
import os
import sys


class Fixed(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"1700000000"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Fixed)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_port))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
