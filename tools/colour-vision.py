#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How the pairing colours of buttons, doors and tiles look to players with the three common
colour-vision deficiencies, and whether every pair stays apart from every other.

  tools/colour-vision.py                      the pairing colours, simulated, and the distances
  tools/colour-vision.py SHOT.png [OUT_DIR]   also writes SHOT-protan.png, -deutan.png and
                                              -tritan.png: the screenshot as each would see it

The simulation is Machado, Oliveira and Fernandes (2009) at full severity, applied in linear
RGB; distances are CIE76 delta E in CIELAB (about 2.3 is just noticeable, 10 or more is
plainly different at a glance). Only the standard library: PNGs of 8-bit RGB or RGBA.
"""
import math
import os
import struct
import sys
import zlib

# The colours the levels pair buttons with what they drive (content/scenes/*.json).
PAIRS = {"gold": "#FFB703", "blue": "#219EBC", "warm": "#F4A261"}

MACHADO = {
    "protan": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deutan": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritan": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def simulate(rgb, kind):
    lin = [to_linear(v) for v in rgb]
    m = MACHADO[kind]
    return tuple(to_srgb(sum(m[r][k] * lin[k] for k in range(3))) for r in range(3))


def lab(rgb):
    r, g, b = (to_linear(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def delta_e(a, b):
    return math.dist(lab(a), lab(b))


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def simulate_shot(path, out_dir):
    width, height, channels, rows = read_png(path)
    cache = {}
    base = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0])
    for kind in MACHADO:
        out = []
        for line in rows:
            o = bytearray(width * 3)
            for x in range(width):
                px = tuple(line[x * channels:x * channels + 3])
                key = (px, kind)
                if key not in cache:
                    cache[key] = simulate(px, kind)
                o[x * 3:x * 3 + 3] = bytes(cache[key])
            out.append(o)
        write_png(f"{base}-{kind}.png", width, height, out)
        print(f"wrote {base}-{kind}.png")


def main():
    names = list(PAIRS)
    print("pair colours as seen (sRGB), and delta E between every two pairs")
    worst = (1e9, "")
    for vision in ["normal"] + list(MACHADO):
        seen = {n: hex_rgb(PAIRS[n]) if vision == "normal" else simulate(hex_rgb(PAIRS[n]), vision) for n in names}
        shown = "  ".join(f"{n} #{''.join(f'{v:02X}' for v in seen[n])}" for n in names)
        dists = []
        for i in range(len(names)):
            for j in range(i + 1, len(names)):
                d = delta_e(seen[names[i]], seen[names[j]])
                dists.append(f"{names[i]}-{names[j]} {d:5.1f}")
                if d < worst[0]:
                    worst = (d, f"{names[i]}-{names[j]} ({vision})")
        print(f"{vision:7} {shown}  |  " + "  ".join(dists))
    print(f"closest: {worst[1]} at delta E {worst[0]:.1f}")
    for shot in sys.argv[1:2]:
        simulate_shot(shot, sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(shot) or ".")


if __name__ == "__main__":
    main()
