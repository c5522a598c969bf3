#!/usr/bin/env python3
"""Draws the application icon and writes it as a 32x32 16-colour .ico and a .png.

The picture is ours: two text boxes with a downward arrow between them, in the
16 colours of the standard VGA palette. Usage: make_icon.py OUT.ico OUT.png
"""
import struct
import sys
import zlib

SIZE = 32

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREY, LIGHT_GREY, WHITE = 0, 8, 7, 15
NAVY, RED, TEAL = 4, 9, 6
TRANSPARENT = None


def draw():
    """Returns SIZE rows of SIZE palette indices (None where transparent), top row first."""
    px = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    def text_box(y0, y1, ink):
        rect(2, y0, 29, y1, WHITE)
        # Sunken frame: dark on the top and left, light on the bottom and right.
        rect(2, y0, 29, y0, DARK_GREY)
        rect(2, y0, 2, y1, DARK_GREY)
        rect(2, y1, 29, y1, LIGHT_GREY)
        rect(29, y0, 29, y1, LIGHT_GREY)
        # Three square "characters" on a line.
        for i in range(3):
            x = 6 + i * 7
            rect(x, y0 + 3, x + 4, y0 + 7, ink)
            rect(x + 2, y0 + 2, x + 2, y0 + 8, ink)

    text_box(0, 11, NAVY)
    text_box(20, 31, TEAL)
    # Arrow from the upper box to the lower one.
    rect(14, 12, 17, 15, RED)
    for row, half in enumerate(range(6, 1, -1)):
        rect(16 - half, 15 + row, 15 + half, 15 + row, RED)
    px[19][15] = px[19][16] = RED
    return px


def ico_bytes(px):
    width = height = SIZE
    xor_stride = width // 2  # 4 bits per pixel, rows already a multiple of 4 bytes
    and_stride = 4            # 32 bits, one per pixel
    xor = bytearray()
    mask = bytearray()
    for row in reversed(px):  # bottom-up
        for x in range(0, width, 2):
            a = row[x] if row[x] is not None else 0
            b = row[x + 1] if row[x + 1] is not None else 0
            xor.append((a << 4) | b)
        bits = 0
        for x in range(width):
            bits = (bits << 1) | (1 if row[x] is None else 0)
        mask += struct.pack('>I', bits)
    assert len(xor) == xor_stride * height and len(mask) == and_stride * height
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, 4, 0,
                       len(xor) + len(mask), 0, 0, 16, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return header + entry + image


def png_bytes(px):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = bytearray()
    for row in px:
        raw.append(0)  # no filter
        for index in row:
            if index is None:
                raw += b'\0\0\0\0'
            else:
                raw += bytes(PALETTE[index]) + b'\xff'
    ihdr = struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: make_icon.py OUT.ico OUT.png')
    px = draw()
    with open(sys.argv[1], 'wb') as f:
        f.write(ico_bytes(px))
    with open(sys.argv[2], 'wb') as f:
        f.write(png_bytes(px))


if __name__ == '__main__':
    main()
