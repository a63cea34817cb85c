#!/usr/bin/env python3
"""Writes the tokens each harness's readers know into its dictionary, fuzz/dict/<name>.dict.

The readers of a harness are its sources in fuzz/readers.txt. A token is a string literal
that a reader compares what it read with (strcmp and its kin, ==, !=, compare, find,
starts_with), or the fixed text of a scan or print format ("Version %d" gives "Version "):
what a writer prints, its reader reads. The part
of a dictionary above the marker line is written by hand and kept as it is. Only the
dictionaries there are are written: a harness without one reads a binary format.

  fuzz/make-dicts.py            every harness of fuzz/readers.txt
  fuzz/make-dicts.py name...    those harnesses
"""
import glob
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARKER = "# -- the tokens the readers compare (fuzz/make-dicts.py writes what follows) --"

LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
COMPARED = [
    re.compile(r'\b(?:str|strn|strcase|strncase|_stri|stri)cmp\s*\([^;]*?' + LITERAL),
    re.compile(r'\bstr(?:i)?str\s*\([^;]*?' + LITERAL),
    re.compile(r'[=!]=\s*' + LITERAL),
    re.compile(LITERAL + r'\s*[=!]='),
    re.compile(r'\.(?:compare|find|rfind|starts_with|ends_with)\s*\(\s*' + LITERAL),
    re.compile(r'\b(?:equalsNoCase|sameText|startsWith|hasPrefix|tokenIs|isToken)\s*\([^;]*?' + LITERAL),
]
# Scan formats and the writer's print formats alike: what a writer prints, its reader reads.
SCANNED = re.compile(r'\b\w*(?:[sS]can|printf)\w*\s*\([^;]*?' + LITERAL)


def unescape(text):
    out = bytearray()
    i = 0
    simple = {'n': 10, 't': 9, 'r': 13, '0': 0, '\\': 92, '"': 34, "'": 39, 'a': 7, 'b': 8, 'f': 12, 'v': 11}
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            n = text[i + 1]
            if n == 'x':
                m = re.match(r'[0-9a-fA-F]{1,2}', text[i + 2:])
                if m:
                    out.append(int(m.group(0), 16))
                    i += 2 + len(m.group(0))
                    continue
            if n in '01234567':
                m = re.match(r'[0-7]{1,3}', text[i + 1:])
                out.append(int(m.group(0), 8) & 0xff)
                i += 1 + len(m.group(0))
                continue
            out.append(simple.get(n, ord(n)))
            i += 2
            continue
        out.extend(c.encode())
        i += 1
    return bytes(out)


def entry(token):
    text = ''.join(chr(b) if 32 <= b < 127 and b not in (34, 92) else '\\x%02x' % b for b in token)
    return '"%s"' % text


def scan_pieces(fmt):
    """The fixed text between the conversions of a scan format."""
    pieces = re.split(rb'%[*]?[0-9]*(?:hh|h|ll|l|L|z|j|t)?(?:\[[^\]]*\]|[a-zA-Z%])', fmt)
    return [p for p in pieces if p.strip()]


def tokens_of(paths):
    found = set()
    for path in paths:
        with open(path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        # Statements may span lines: join them, drop comments.
        text = re.sub(r'//[^\n]*', '', text)
        flat = re.sub(r'\s*\n\s*', ' ', text)
        for pattern in COMPARED:
            for m in pattern.finditer(flat):
                found.add(unescape(m.group(1)))
        for m in SCANNED.finditer(flat):
            for piece in scan_pieces(unescape(m.group(1))):
                # Messages are not tokens: a piece with a blank inside is left out.
                if b' ' not in piece.strip():
                    found.add(piece)
    # Tokens a dictionary helps with: not empty, not too long, not pure white space.
    return sorted(t for t in found if 0 < len(t) <= 48 and t.strip())


def readers():
    table = {}
    with open(os.path.join(TOP, 'fuzz/readers.txt')) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            name, *globs = line.split()
            paths = []
            for g in globs:
                matched = sorted(glob.glob(os.path.join(TOP, g)))
                if not matched:
                    sys.exit('fuzz/readers.txt: nothing matches %s (%s)' % (g, name))
                paths += matched
            table[name] = paths
    return table


def main(names):
    table = readers()
    for name in names or sorted(table):
        tokens = tokens_of(table[name])
        path = os.path.join(TOP, 'fuzz/dict/%s.dict' % name)
        if not os.path.exists(path):
            continue
        hand = []
        with open(path) as f:
            for line in f.read().split('\n'):
                if line == MARKER:
                    break
                hand.append(line)
        while hand and not hand[-1].strip():
            hand.pop()
        if not tokens and not hand:
            continue
        known = set(hand)
        lines = hand + ([''] if hand else []) + [MARKER]
        lines += [e for e in (entry(t) for t in tokens) if e not in known]
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        print('%s: %d tokens' % (name, len(tokens)))


if __name__ == '__main__':
    main(sys.argv[1:])
