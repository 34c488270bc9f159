#!/usr/bin/env python3
"""A local analytics service for the driver's analytics test.

Usage: analytics_collector.py <port file> <ids file> <failures>

Listens on a free port of 127.0.0.1 and writes the port to the port file. It answers the first
<failures> POSTs with 503 and every later one with 204, appending the id of each record of a
batch it took to the ids file, one a line (as often as a record arrives: the test de-duplicates).
"""
import http.server
import json
import sys

port_file, ids_file, failures = sys.argv[1], sys.argv[2], int(sys.argv[3])


class Collector(http.server.BaseHTTPRequestHandler):
    posts = 0

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        Collector.posts += 1
        if Collector.posts <= failures:
            self.send_response(503)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(ids_file, "a", encoding="utf-8") as out:
            for line in body.decode("utf-8").splitlines():
                out.write(json.loads(line)["id"] + "\n")
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Collector)
with open(port_file + ".part", "w", encoding="utf-8") as out:
    out.write(str(server.server_address[1]))
import os
os.rename(port_file + ".part", port_file)
server.serve_forever()
