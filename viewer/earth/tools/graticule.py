#!/usr/bin/env python3
"""Writes the demo globe's image: a whole-earth plate carree graticule as a PNG.

usage: graticule.py OUT.png WIDTH HEIGHT
Blue sea, a line every 30 degrees, the equator and the prime meridian in red.
"""
import struct
import sys
import zlib


def pixel(x, y, w, h):
    lon = x * 360.0 / w - 180.0
    lat = 90.0 - y * 180.0 / h
    step_x, step_y = 360.0 / w, 180.0 / h
    if abs(lat) < step_y / 2 + 1e-9 or abs(lon) < step_x / 2 + 1e-9:
        return (220, 40, 40)
    if (lon + 180.0) % 30.0 < step_x or (lat + 90.0) % 30.0 < step_y:
        return (235, 235, 235)
    return (30, 70, 150)


def main():
    out, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rows = b"".join(b"\0" + bytes(c for x in range(w) for c in pixel(x, y, w, h)) for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
