#!/usr/bin/env python3
"""Packs raw 8-bit RGB pixels (top row first) of a square image into an ICO
file holding one 24-bit image with an all-opaque mask.

usage: rgb_to_ico.py pixels.rgb SIZE out.ico
"""
import struct
import sys


def ico_bytes(rgb: bytes, size: int) -> bytes:
    if len(rgb) != size * size * 3:
        raise ValueError(f"expected {size * size * 3} bytes of RGB, got {len(rgb)}")
    row_bytes = (size * 3 + 3) & ~3
    mask_row_bytes = ((size + 31) // 32) * 4
    pixels = bytearray()
    for y in reversed(range(size)):  # DIBs run bottom-up
        row = rgb[y * size * 3:(y + 1) * size * 3]
        for x in range(size):
            r, g, b = row[x * 3:x * 3 + 3]
            pixels += bytes((b, g, r))
        pixels += bytes(row_bytes - size * 3)
    mask = bytes(mask_row_bytes * size)  # 0: every pixel opaque
    # BITMAPINFOHEADER; the height counts the colour image and the mask.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + bytes(pixels) + mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 24, len(image), 6 + 16)
    return icondir + entry + image


def main() -> None:
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        rgb = f.read()
    with open(sys.argv[3], "wb") as f:
        f.write(ico_bytes(rgb, int(sys.argv[2])))


if __name__ == "__main__":
    main()
