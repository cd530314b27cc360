#!/usr/bin/env python3
"""Draws the program's animated skull cursor and writes it as resources/Skull.ani.

Usage: tools/make_skull_cursor.py [output]

A 32 x 32 skull whose jaw chatters and whose eyes glow: four cursor frames of 32-bit colour
with alpha and an AND mask, played as 0 1 2 3 2 1 with a pause on the closed jaw. Python's
standard library only; the output is the same on every run.
"""

import os
import struct
import sys

SIDE = 32
HOT_SPOT = (16, 12)  # between the eyes
JAW_DROPS = [0, 1, 2, 3]  # one frame each
SEQUENCE = [0, 1, 2, 3, 2, 1]
RATES = [30, 5, 5, 10, 5, 5]  # jiffies (1/60 s) per step: one second a round
DEFAULT_RATE = 10

BONE = (236, 228, 200)
SHADE = (196, 186, 156)
OUTLINE = (24, 20, 16)
HOLLOW = (40, 32, 28)


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0


def draw(frame):
    """The frame's pixels as rows of (r, g, b, a), top row first."""
    drop = JAW_DROPS[frame]
    glow = (120 + 45 * frame, 20 + 10 * frame, 10)
    px = [[None] * SIDE for _ in range(SIDE)]

    def bone(x, y):
        if 0 <= x < SIDE and 0 <= y < SIDE:
            px[y][x] = BONE

    for y in range(SIDE):
        for x in range(SIDE):
            if in_ellipse(x, y, 16, 12, 11, 10.5):
                bone(x, y)
            if 9 <= x <= 22 and 17 <= y <= 23 and not ((x in (9, 22)) and y == 23):
                bone(x, y)
            jaw_top = 24 + drop
            if 10 <= x <= 21 and jaw_top <= y <= jaw_top + 3 and not ((x in (10, 21)) and y == jaw_top + 3):
                bone(x, y)
    # Temples in shade.
    for y in range(6, 18):
        for x in range(SIDE):
            if px[y][x] == BONE and (x <= 6 or x >= 25):
                px[y][x] = SHADE
    # Eye sockets with a glow in the middle.
    for cx in (11.5, 20.5):
        for y in range(SIDE):
            for x in range(SIDE):
                if in_ellipse(x, y, cx, 13, 3.6, 3.0):
                    px[y][x] = HOLLOW
                if in_ellipse(x, y, cx, 13.5, 1.4, 1.2):
                    px[y][x] = glow
    # Nose.
    for i, y in enumerate(range(17, 21)):
        for x in range(16 - (i + 1) // 2, 16 + (i + 2) // 2):
            px[y][x] = HOLLOW
    # Upper teeth, the mouth behind them, lower teeth on the jaw.
    for x in range(11, 21):
        px[23][x] = HOLLOW if x % 2 == 0 else BONE
    for y in range(24, 24 + drop):
        for x in range(11, 21):
            px[y][x] = HOLLOW
    for x in range(11, 21):
        px[24 + drop][x] = HOLLOW if x % 2 == 1 else BONE
    # A dark outline, so that the skull shows on light and dark ground alike.
    inside = [[p is not None for p in row] for row in px]
    for y in range(SIDE):
        for x in range(SIDE):
            if inside[y][x]:
                continue
            near = any(
                0 <= x + dx < SIDE and 0 <= y + dy < SIDE and inside[y + dy][x + dx]
                for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if near:
                px[y][x] = OUTLINE
    return [[(0, 0, 0, 0) if p is None else p + (255,) for p in row] for row in px]


def cursor_file(pixels, hot_spot):
    """One .cur file: a directory of one entry and a 32-bit bitmap with its AND mask."""
    height = len(pixels)
    width = len(pixels[0])
    colour = b"".join(
        bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_stride = (width + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + bytes(mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0,
                        hot_spot[0], hot_spot[1], len(image), 6 + 16)
    return directory + entry + image


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def ani_file(frames):
    anih = struct.pack("<9I", 36, len(frames), len(SEQUENCE), SIDE, SIDE, 32, 1,
                       DEFAULT_RATE, 0x1 | 0x2)  # frames are cursors; a sequence follows
    info = chunk(b"LIST", b"INFO" + chunk(b"INAM", b"Skull\0"))
    body = (b"ACON" + info + chunk(b"anih", anih)
            + chunk(b"rate", struct.pack("<%dI" % len(RATES), *RATES))
            + chunk(b"seq ", struct.pack("<%dI" % len(SEQUENCE), *SEQUENCE))
            + chunk(b"LIST", b"fram" + b"".join(chunk(b"icon", f) for f in frames)))
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "Skull.ani")
    frames = [cursor_file(draw(i), HOT_SPOT) for i in range(len(JAW_DROPS))]
    with open(out, "wb") as f:
        f.write(ani_file(frames))


if __name__ == "__main__":
    main()
