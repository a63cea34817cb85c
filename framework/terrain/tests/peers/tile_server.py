#!/usr/bin/python3
"""A tile server for the web-tile tests, on 127.0.0.1:80 inside the test's namespace.

Usage: tile_server.py MODE [MISSING_KEY ...]
       tile_server.py --png PATH R G B      (writes one solid 256x256 tile and exits)

Each connection prints "connection", then "request <hex of the raw request>", and is
answered by MODE:
  png        a solid tile whose colour follows the quadkey's last digit; the listed keys
             get the service's 1033-byte answer for a missing tile
  size:N     status 200 and a body of N bytes
  404        a not-found page
  short      Content-Length 100 and 50 bytes
  noheader   a status line and a header line, never the blank line
  silent     no answer; the connection stays open
Prints "ready" once it listens.
"""
import http.server
import re
import socketserver
import struct
import sys
import threading
import zlib

COLOURS = {"0": (255, 0, 0), "1": (0, 255, 0), "2": (0, 0, 255), "3": (255, 255, 0)}


def png(rgb, size=256):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    row = b"\x00" + bytes(rgb) * size
    raw = zlib.compress(row * size)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def answer(status, body, length=None):
    length = len(body) if length is None else length
    return (f"HTTP/1.0 {status}\r\nContent-Type: image/jpeg\r\nContent-Length: {length}\r\n\r\n").encode() + body


class Handler(http.server.BaseHTTPRequestHandler):
    held = []

    def handle(self):
        print("connection", flush=True)
        raw = b""
        while b"\r\n\r\n" not in raw:
            part = self.request.recv(4096)
            if not part:
                break
            raw += part
        print("request " + raw.hex(), flush=True)
        mode = self.server.mode
        if mode == "silent":
            Handler.held.append(self.request)
            threading.Event().wait()
            return
        if mode == "png":
            found = re.search(rb"/tiles/[a-z]([0-3]+)\.jpeg", raw)
            key = found.group(1).decode() if found else ""
            if not key or key in self.server.missing:
                out = answer("200 OK", b"m" * 1033)
            else:
                out = answer("200 OK", png(COLOURS[key[-1]]))
        elif mode.startswith("size:"):
            out = answer("200 OK", bytes(range(256)) * (int(mode[5:]) // 256) + b"\x00" * (int(mode[5:]) % 256))
        elif mode == "404":
            out = answer("404 Not Found", b"<html>no such tile</html>")
        elif mode == "short":
            out = answer("200 OK", b"s" * 50, length=100)
        elif mode == "noheader":
            out = b"HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n" + b"x" * 40
        else:
            out = answer("500 Unknown Mode", b"")
        self.request.sendall(out)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main():
    if sys.argv[1] == "--png":
        with open(sys.argv[2], "wb") as f:
            f.write(png(tuple(int(v) for v in sys.argv[3:6])))
        return
    server = Server(("127.0.0.1", 80), Handler)
    server.mode = sys.argv[1]
    server.missing = set(sys.argv[2:])
    print("ready", flush=True)
    server.serve_forever()


main()
