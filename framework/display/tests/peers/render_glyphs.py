#!/usr/bin/env python3
# Renders codes 32..126 of a font at a pixel size (96 dpi) with FreeType's Python
# binding and prints, per code: code width rows left descent advance, then the alpha
# bytes bottom row first, in hex.
import sys

import freetype

path, size = sys.argv[1], int(sys.argv[2])
face = freetype.Face(path)
face.set_char_size(size * 64, size * 64, 96, 96)
for code in range(32, 127):
    face.load_glyph(face.get_char_index(code), freetype.FT_LOAD_DEFAULT)
    glyph = face.glyph.get_glyph()
    bitmap_glyph = glyph.to_bitmap(freetype.FT_RENDER_MODE_NORMAL, freetype.Vector(0, 0), True)
    bitmap = bitmap_glyph.bitmap
    rows, width, pitch = bitmap.rows, bitmap.width, bitmap.pitch
    data = bytes(bitmap.buffer)
    alpha = bytearray()
    for k in range(rows - 1, -1, -1):
        alpha += data[k * pitch:k * pitch + width]
    advance = face.glyph.advance.x >> 6
    print(code, width, rows, bitmap_glyph.left, bitmap_glyph.top - rows, advance, alpha.hex() or "-")
