#!/usr/bin/env python3
"""Writes small OpenFlight files (big-endian records, revision 16.1 layouts).

  write_flt.py scene OUT [options]   groups with matrices, a general matrix, faces,
                                     the four vertex kinds and an external reference
  write_flt.py square OUT [options]  one square and one triangle, untransformed
  write_flt.py empty OUT             a group without polygons
  write_flt.py list111 OUT           a model list file of version 111 holding one square
  write_flt.py list115 OUT           the same at version 115

Options: --units N, --origin LAT LON, --sw LAT LON, --projection N, --revision N,
--extref NAME (scene and square) with --extref-matrix X Y Z after it, --gm-z Z for the
general matrix of the scene, --scale K multiplies every coordinate.
"""
import argparse
import struct


def rec(op, body=b""):
    return struct.pack(">HH", op, 4 + len(body)) + body


def name8(text):
    return text.encode()[:8].ljust(8, b"\0")


class Flt:
    def __init__(self, args):
        self.args = args
        self.vertices = []  # (opcode, x, y, z, extra pad bytes)

    def header(self):
        a = self.args
        h = bytearray(324)
        struct.pack_into(">HH", h, 0, 1, 324)
        h[4:12] = name8("db")
        struct.pack_into(">i", h, 12, a.revision)
        struct.pack_into(">h", h, 60, 1)  # unit multiplier
        h[62] = a.units
        struct.pack_into(">i", h, 92, a.projection)
        struct.pack_into(">h", h, 126, 1)  # double-precision vertices
        struct.pack_into(">dd", h, 188, a.sw[0], a.sw[1])
        struct.pack_into(">dd", h, 220, a.origin[0], a.origin[1])
        return bytes(h)

    @staticmethod
    def colour_palette():
        colours = b"".join(struct.pack(">BBBB", 255, (i * 7) % 256, (i * 3) % 256, i % 256) for i in range(1024))
        return rec(32, bytes(128) + colours)

    @staticmethod
    def material_palette():
        floats = struct.pack(">14f", 0.2, 0.2, 0.2, 0.8, 0.8, 0.8, 0, 0, 0, 0, 0, 0, 10, 1)
        return rec(113, struct.pack(">i12si", 0, name8("mat"), 1) + floats + bytes(4))

    def vertex(self, op, x, y, z, pad=0):
        self.vertices.append((op, x, y, z, pad))
        return len(self.vertices) - 1

    def vertex_palette(self):
        out = b""
        self.offsets = []
        at = 8
        k = self.args.scale
        for op, x, y, z, pad in self.vertices:
            coords = struct.pack(">HHddd", 0, 0x2000, x * k, y * k, z * k)
            colour = struct.pack(">Ii", 0xFF8040C0, 5)
            normal = struct.pack(">fff", 0, 0, 1)
            uv = struct.pack(">ff", 0.5, 0.5)
            body = {68: coords + colour, 69: coords + normal + colour + bytes(4),
                    70: coords + normal + uv + colour + bytes(4), 71: coords + uv + colour}[op] + bytes(pad)
            r = rec(op, body)
            self.offsets.append(at)
            at += len(r)
            out += r
        return struct.pack(">HHi", 67, 8, 8 + len(out)) + out

    @staticmethod
    def group(name):
        return rec(2, name8(name) + struct.pack(">hhiHHhBBiiff", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))

    @staticmethod
    def matrix(tx, ty, tz, op=49):
        m = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1]
        return rec(op, struct.pack(">16f", *m))

    @staticmethod
    def obj(name):
        return rec(4, name8(name) + struct.pack(">ihHhhhh", 0, 0, 0, 0, 0, 0, 0))

    @staticmethod
    def face(name):
        body = bytearray(76)  # record offset o lies at o - 4
        body[0:8] = name8(name)
        body[14] = 1  # draw solid, no backface culling
        for o in (26, 28, 30, 64, 78):  # no detail texture, texture, material, mapping, shader
            struct.pack_into(">h", body, o - 4, -1)
        struct.pack_into(">IIIII", body, 52, 0xFF808080, 0xFF808080, 0xFFFF0000, 1, 0xFFFFFFFF)
        return rec(5, bytes(body))

    def vertex_list(self, indices):
        return rec(72, b"".join(struct.pack(">i", self.offsets[i]) for i in indices))

    @staticmethod
    def extref(name):
        return rec(63, name.encode()[:199].ljust(200, b"\0") + struct.pack(">iihh", 0, 0, 0, 0))


PUSH = rec(10)
POP = rec(11)


def polygon(f, name, indices):
    return f.obj("o" + name) + PUSH + f.face("f" + name) + PUSH + f.vertex_list(indices) + POP + POP


def extref_matrix(f):
    return f.matrix(*f.args.extref_matrix) if f.args.extref_matrix else b""


def scene(f):
    a = [f.vertex(68, 0, 0, 1, pad=4), f.vertex(68, 4, 0, 2), f.vertex(68, 0, 4, 3)]
    b = [f.vertex(69, 0, 0, 0), f.vertex(69, 6, 0, 1), f.vertex(69, 6, 6, 2), f.vertex(69, 0, 6, 3)]
    c = [f.vertex(70, 1, 1, 0), f.vertex(71, 3, 1, 0), f.vertex(70, 1, 3, 0)]
    head = f.header() + f.colour_palette() + f.material_palette() + f.vertex_palette()
    body = (PUSH + f.group("g1") + f.matrix(0, 5, 0) + PUSH
            + f.group("gs") + f.matrix(100, 0, 0) + PUSH + polygon(f, "a", a) + POP
            + f.group("g2") + f.matrix(10, 0, 0) + PUSH + polygon(f, "b", b) + POP
            + f.group("g3") + f.matrix(0, 0, f.args.gm_z, op=94) + PUSH + polygon(f, "c", c) + POP
            + f.group("g4") + PUSH + f.extref(f.args.extref or "sub\\missing.flt") + extref_matrix(f) + POP
            + POP + POP)
    return head + body


def square(f):
    s = [f.vertex(68, 0, 0, 10), f.vertex(68, 10, 0, 20), f.vertex(68, 10, 10, 30), f.vertex(68, 0, 10, 40)]
    t = [f.vertex(68, 20, 0, 5), f.vertex(68, 30, 0, 5), f.vertex(68, 20, 10, 5)]
    head = f.header() + f.colour_palette() + f.material_palette() + f.vertex_palette()
    body = PUSH + f.group("g1") + PUSH + polygon(f, "s", s) + polygon(f, "t", t)
    if f.args.extref:
        body += f.extref(f.args.extref) + extref_matrix(f)
    return head + body + POP + POP


def empty(f):
    head = f.header() + f.colour_palette() + f.material_palette() + f.vertex_palette()
    return head + PUSH + f.group("g1") + POP


def wcoord(x, y, z, ctype=0):
    return "%f\t%f\t%f\n%d\t%d\t%d\n%f\n" % (x, y, z, ctype, 24, 78, 0.0)


def list_file(version):
    """One model with one square, as an older list writer laid it out."""
    vertices = [(0, 0, 10), (10, 0, 20), (10, 10, 30), (0, 10, 40)]
    store = b""
    for x, y, z in vertices:
        body = struct.pack(">HHddd", 0, 0, x, y, z) + struct.pack(">Ii", 0, 0)
        store += struct.pack("<hh", 68, 4 + len(body)) + body
    store += b"\0"
    text = "%d\t%d\n" % (version, 7)
    if version >= 115:
        text += "%d\n" % 1
        text += wcoord(0, 0, 10) + wcoord(10, 10, 40)
    else:
        text += "%f\t%f\t%f\t%f\n" % (0, 0, 10, 10)
    text += "1\n"
    text += "0\t0\t1\n" if version < 112 else "0\t0\t1\t0\n"
    if version < 112:
        text += "%f\t%f\t%f\t%f\t%f\t%f\n" % (0, 10, 0, 10, 10, 40)
    else:
        text += wcoord(0, 0, 10) + wcoord(10, 10, 40)
    text += "0\t%d\t%f\n" % (0x0080FF, 1.0)
    text += "square.flt\n"
    if version > 112:
        text += "models\n"
    text += "%d\t%d\t%d\t%d\t%d\t%d\n" % (len(store), 0, 0, 0, 0, 1)
    info = bytearray(128 if version < 116 else 160)
    struct.pack_into("<i", info, 0, 1610)
    blocks = bytes(info) + bytes(4096) + bytes(4 * 133) + store
    blocks += bytes(4) + struct.pack("<ihhffff", 4, 0, 0, 0, 10, 0, 10)
    for x, y, z in vertices:
        blocks += bytes(8) + struct.pack("<dddiii", x, y, z, 0, 0, 0) + bytes(12)
    return text.encode() + blocks


def main():
    p = argparse.ArgumentParser()
    p.add_argument("kind", choices=["scene", "square", "empty", "list111", "list115"])
    p.add_argument("out")
    p.add_argument("--units", type=int, default=0)
    p.add_argument("--origin", type=float, nargs=2, default=(0.0, 0.0))
    p.add_argument("--sw", type=float, nargs=2, default=(0.0, 0.0))
    p.add_argument("--projection", type=int, default=0)
    p.add_argument("--revision", type=int, default=1610)
    p.add_argument("--extref", default=None)
    p.add_argument("--scale", type=float, default=1.0)
    p.add_argument("--gm-z", type=float, default=0.0)
    p.add_argument("--extref-matrix", type=float, nargs=3, default=None)
    a = p.parse_args()
    if a.kind.startswith("list"):
        data = list_file(int(a.kind[4:]))
    else:
        f = Flt(a)
        data = {"scene": scene, "square": square, "empty": empty}[a.kind](f)
    with open(a.out, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
