#!/usr/bin/env python3
"""Decodes LAN datagrams, one hex string a line on standard input, into one text line
each, independently of the runtime's codec:
  E <entity> <action> <smoothing> <name> <model>            (76 bytes, kind 1)
  S <entity> <time> <x> <y> <z> <speed> <heading> <pitch> <roll>  (40 bytes, kind 2)
  ? <size> <kind>                                          (anything else)
Floats print with repr() of their single-precision value widened to double."""
import struct
import sys


def text(field):
    return field.split(b"\0", 1)[0].decode("latin-1") or "-"


for line in sys.stdin:
    b = bytes.fromhex(line.strip())
    kind = struct.unpack_from("<H", b, 0)[0] if len(b) >= 2 else -1
    if kind == 1 and len(b) == 76:
        _, length, t, entity, host, action, smooth = struct.unpack_from("<HHfHHHH", b, 0)
        print("E", entity, action, smooth, text(b[16:46]), text(b[46:76]))
    elif kind == 2 and len(b) == 40:
        _, length, t, entity, system = struct.unpack_from("<HHfHH", b, 0)
        speed, x, y, z, heading, pitch, roll = struct.unpack_from("<7f", b, 12)
        print("S", entity, repr(t), repr(x), repr(y), repr(z), repr(speed), repr(heading), repr(pitch), repr(roll))
    else:
        print("?", len(b), kind)
