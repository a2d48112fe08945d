#!/usr/bin/env python3
"""Writes placeholder resources under res/ for the sprite sheets and skeletal animations the
card game preloads (the lists in src/cardgame/GameApp.h) before real art exists: each sheet gets
a small checkered texture beside it, each animation one movement. The card sheets and the clock's
layout come from placeholder_cards.py, the table panels' layouts and art from
placeholder_panels.py, every named sound from placeholder_sounds.py; those are always rewritten.
Files that already exist are left alone. Run from anywhere; re-run after adding a resource to those lists."""
import json
import os
import re
import struct
import zlib

import placeholder_cards as cards
import placeholder_guide as guide
import placeholder_output
import placeholder_panels as panels
import placeholder_sounds as sounds

ROOT = placeholder_output.ROOT

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "cardgame", "GameApp.h")


def listed(name):
    """The strings of a constant array of the card game's start-up (the files it preloads)."""
    with open(SOURCE) as f:
        text = f.read()
    body = re.search(name + r"\s*=\s*\{(.*?)\};", text, re.S)
    return re.findall(r'"([^"]+)"', body.group(1)) if body else []


SHEETS = listed("SpriteSheets")
ANIMATIONS = listed("SkeletalAnimations")


def png(width, height, pixel):
    """RGBA PNG bytes; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def colour(name):
    h = zlib.crc32(name.encode())
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F))


def write(path, data, binary=False):
    full = os.path.join(ROOT, path)
    if os.path.exists(full):
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb" if binary else "w") as f:
        f.write(data)
    print("wrote", path)


def main():
    cards.write_card_sheets(ROOT, png)
    panels.write_panels(ROOT, png)
    guide.write_guide(ROOT, png)
    sounds.write_sounds(ROOT)
    for sheet in SHEETS:
        if sheet in cards.SHEETS:
            continue
        stem = os.path.splitext(sheet)[0]
        r, g, b = colour(sheet)
        write(stem + ".png", png(32, 32, lambda x, y: (r, g, b, 255) if (x // 8 + y // 8) % 2 else (255, 255, 255, 160)), True)
        name = os.path.basename(stem)
        doc = {"texture": stem + ".png", "frames": {name + "_placeholder.png": {"rect": [0, 0, 32, 32], "size": [32, 32]}}}
        write(sheet, json.dumps(doc, indent=2) + "\n")
    for anim in ANIMATIONS:
        name = os.path.splitext(os.path.basename(anim))[0]
        doc = {"armatures": {name: {"movements": [{"name": "play", "duration": 1.0, "loop": False}]}}}
        write(anim, json.dumps(doc, indent=2) + "\n")


if __name__ == "__main__":
    main()
