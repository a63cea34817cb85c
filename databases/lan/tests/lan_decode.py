#!/usr/bin/env python3
"""Decodes LAN datagrams given as hex arguments, one line each, from the protocol's
offsets alone: kind, length, time, then the fields of the entity or state message."""
import struct
import sys


def text(raw):
    return raw.split(b"\0", 1)[0].decode("latin-1")


for arg in sys.argv[1:]:
    b = bytes.fromhex(arg)
    kind, length, time = struct.unpack_from("<HHf", b, 0)
    if kind == 1 and len(b) == 76:
        ent, host, action, smooth = struct.unpack_from("<HHHH", b, 8)
        print(f"entity {length} {time:g} {ent} {host} {action} {smooth} [{text(b[16:46])}] [{text(b[46:76])}]")
    elif kind == 2 and len(b) == 40:
        ent, cs, spd, x, y, z, h, p, r = struct.unpack_from("<HHfffffff", b, 8)
        print(f"state {length} {time:g} {ent} {cs} {spd:g} {x:g} {y:g} {z:g} {h:g} {p:g} {r:g}")
    else:
        print(f"unknown {kind} {len(b)}")
