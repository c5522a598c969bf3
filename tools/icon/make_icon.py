#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes every image of the application icon from its one SVG source.

The source is res/icons/hicolor/scalable/apps/zorvane.svg, drawn on a 32 x 32
grid in colours of the standard 16-colour palette. rsvg-convert (Debian's
librsvg2-bin) rasterises it; this script decodes its PNGs and writes:

  res/icons/hicolor/NxN/apps/zorvane.png  the desktop icons, N in SIZES
  res/zorvane.png                         the 32-pixel image again, which the
                                          Linux program embeds as its icon
  res/zorvane.ico                         "MAINICON": first the 32 x 32 image in
                                          16 colours, then 16, 32 and 48 pixels
                                          in true colour

Every file is written by this script's own encoders, so the same pixels give
the same bytes. Usage: make_icon.py [--check] [REPOSITORY]
With --check nothing is written; the exit status is 1 when a file differs.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_TRUE_COLOUR_SIZES = (16, 32, 48)
SOURCE = 'res/icons/hicolor/scalable/apps/zorvane.svg'

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def rasterise(svg, size):
    """Returns size rows of size (r, g, b, a) tuples, top row first."""
    with tempfile.TemporaryDirectory() as scratch:
        png = os.path.join(scratch, 'icon.png')
        subprocess.run(['rsvg-convert', '--width', str(size), '--height', str(size),
                        '--output', png, svg], check=True)
        with open(png, 'rb') as f:
            return decode_png(f.read())


def decode_png(data):
    """Decodes the 8-bit RGBA, non-interlaced PNGs that rsvg-convert writes."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError('expected 8-bit RGBA without interlacing')
    raw = zlib.decompress(idat)
    stride, bpp = width * 4, 4
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def png_bytes(rows):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel) if pixel[3] else b'\0\0\0\0'
    header = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def palette_index(pixel):
    """The palette colour of an opaque pixel; the source uses only these."""
    r, g, b, _ = pixel
    return min(range(len(PALETTE)),
               key=lambda i: sum((c - p) ** 2 for c, p in zip((r, g, b), PALETTE[i])))


def and_mask(rows):
    """The 1-bit transparency mask, bottom-up, rows padded to 32 bits."""
    size = len(rows)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            if pixel[3] < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return bytes(mask)


def ico_image_16_colours(rows):
    size = len(rows)
    xor = bytearray()
    for row in reversed(rows):  # bottom-up
        indices = [palette_index(p) if p[3] >= 128 else 0 for p in row]
        for x in range(0, size, 2):
            xor.append((indices[x] << 4) | indices[x + 1])
    mask = and_mask(rows)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(xor) + len(mask),
                       0, 0, 16, 0)
    return info + palette + bytes(xor) + mask, 16, 4


def ico_image_true_colour(rows):
    size = len(rows)
    bgra = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            bgra += bytes((b, g, r, a))
    mask = and_mask(rows)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(bgra) + len(mask),
                       0, 0, 0, 0)
    return info + bytes(bgra) + mask, 0, 32


def ico_bytes(images):
    """images: (rows, (bitmap, colour count, bits per pixel)) in directory order."""
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    bodies = b''
    for rows, (bitmap, colours, bits) in images:
        size = len(rows)
        directory += struct.pack('<BBBBHHII', size % 256, size % 256, colours, 0, 1, bits,
                                 len(bitmap), offset)
        offset += len(bitmap)
        bodies += bitmap
    return directory + bodies


def outputs(repository):
    """Returns {path relative to the repository: bytes}."""
    svg = os.path.join(repository, SOURCE)
    rasters = {size: rasterise(svg, size) for size in SIZES}
    files = {f'res/icons/hicolor/{s}x{s}/apps/zorvane.png': png_bytes(rasters[s]) for s in SIZES}
    files['res/zorvane.png'] = files['res/icons/hicolor/32x32/apps/zorvane.png']
    images = [(rasters[32], ico_image_16_colours(rasters[32]))]
    images += [(rasters[s], ico_image_true_colour(rasters[s])) for s in ICO_TRUE_COLOUR_SIZES]
    files['res/zorvane.ico'] = ico_bytes(images)
    return files


def main():
    args = sys.argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    if len(args) > 1:
        sys.exit('usage: make_icon.py [--check] [REPOSITORY]')
    repository = args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..')
    stale = []
    for path, data in outputs(repository).items():
        full = os.path.join(repository, path)
        if check:
            try:
                with open(full, 'rb') as f:
                    if f.read() == data:
                        continue
            except FileNotFoundError:
                pass
            stale.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'wb') as f:
                f.write(data)
    for path in stale:
        print(f'{path} is not what {SOURCE} gives: run tools/icon/make_icon.py')
    sys.exit(1 if stale else 0)


if __name__ == '__main__':
    main()
