#!/usr/bin/env python3
"""Packs one LAN message from its fields, little-endian, at the offsets of the protocol
tables, and prints it as hex: an independent writer the C++ readers and writers are
checked against.

usage: lan_messages.py entity  KIND LENGTH TIME ENTITY HOST ACTION SMOOTH NAME MODEL
       lan_messages.py state   KIND LENGTH TIME ENTITY COORD SPEED X Y Z H P R
       lan_messages.py motion  KIND LENGTH TIME ENTITY COORD SPEED X Y Z H P R VX VY VZ WX WY WZ AX AY AZ
       lan_messages.py command KIND LENGTH TIME COMMAND ENTITY
"""
import struct
import sys

HEADER = '<Hhf'  # u16 kind, i16 length, f32 time: offsets 0, 2, 4
LAYOUTS = {
    # offsets 8, 10, 12, 14 u16; 16 and 46 char[30]
    'entity': (HEADER + 'HHHH30s30s', 76),
    # offsets 8, 10 u16; 12 speed; 16, 20, 24 position; 28, 32, 36 attitude
    'state': (HEADER + 'HHf3f3f', 40),
    # the state, then 40, 52, 64: velocity, angular velocity, acceleration
    'motion': (HEADER + 'HHf3f3f3f3f3f', 76),
    # offsets 8, 10 u16, 12 bytes of zero
    'command': (HEADER + 'HH12x', 24),
}


def convert(code, text):
    if code == 's':
        return text.encode('latin-1')
    if code == 'f':
        return float(text)
    return int(text, 0)


def main(argv):
    name, values = argv[1], argv[2:]
    layout, size = LAYOUTS[name]
    assert struct.calcsize(layout) == size, (name, struct.calcsize(layout))
    codes = []
    for count, code in _expand(layout[1:]):
        codes.extend([code] * count)
    fields = [convert(c, v) for c, v in zip(codes, values)]
    if len(fields) != len(codes):
        sys.exit(f'{name}: {len(codes)} fields wanted, {len(values)} given')
    sys.stdout.write(struct.pack(layout, *fields).hex() + '\n')


def _expand(fmt):
    """(count, code) per value of a struct format; 'Ns' is one value, 'x' none."""
    out, digits = [], ''
    for ch in fmt:
        if ch.isdigit():
            digits += ch
            continue
        n = int(digits) if digits else 1
        digits = ''
        if ch == 'x':
            continue
        out.append((1, ch) if ch == 's' else (n, ch))
    return out


if __name__ == '__main__':
    main(sys.argv)
