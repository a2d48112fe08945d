"""Placeholder card art: every card of a pack (both packs share the bytes) and the jokers as a
coloured box with its rank and suit, the back, the background, the decoration frames and the
count badges, packed into the card game's JSON sheets; plus the clock's layout."""
import json
import os

from placeholder_output import layout_json

HAND = "TrelMoor/images/card_hand/card_hand"
DESK = "TrelMoor/images/card_desk/card_desk"
SMALL = "TrelMoor/images/card/card-29603"
COUNT = "TrelMoor/plist/count"
SHEETS = [HAND + ".plist", DESK + ".plist", SMALL + ".plist", COUNT + ".plist"]

# 5 x 7 glyphs, rows top down.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "x": ["00000", "10001", "01010", "00100", "01010", "10001", "00000"],
}
RANKS = {1: "A", 10: "10", 11: "J", 12: "Q", 13: "K"}
SUITS = {0x10: "diamond", 0x20: "club", 0x30: "heart", 0x40: "spade"}
RED = (200, 30, 40)
BLACK = (30, 30, 40)


def suit_mask(suit, u, v):
    """Whether (u, v) in [-1, 1]^2 (v up) lies in the suit's shape."""
    if suit == "diamond":
        return abs(u) / 0.75 + abs(v) <= 1
    if suit == "heart":
        lobes = (u + 0.42) ** 2 + (v - 0.35) ** 2 <= 0.2 or (u - 0.42) ** 2 + (v - 0.35) ** 2 <= 0.2
        return lobes or (v <= 0.42 and v >= -1 + abs(u) * 1.55)
    if suit == "spade":
        lobes = (u + 0.42) ** 2 + (v + 0.2) ** 2 <= 0.2 or (u - 0.42) ** 2 + (v + 0.2) ** 2 <= 0.2
        stem = abs(u) <= 0.1 and -1 <= v <= -0.2
        return lobes or stem or (v >= -0.25 and v <= 1 - abs(u) * 1.55)
    if suit == "club":
        circles = ((u ** 2 + (v - 0.45) ** 2 <= 0.2) or ((u + 0.45) ** 2 + (v + 0.1) ** 2 <= 0.2)
                   or ((u - 0.45) ** 2 + (v + 0.1) ** 2 <= 0.2))
        return circles or (abs(u) <= 0.1 and -1 <= v <= 0.2)
    return False


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def fill(self, x0, y0, w, h, rgba):
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = self.pixels[y]
            for x in range(max(0, x0), min(self.width, x0 + w)):
                row[x] = rgba

    def box(self, x0, y0, w, h, fill, border):
        self.fill(x0, y0, w, h, border)
        self.fill(x0 + 2, y0 + 2, w - 4, h - 4, fill)

    def text(self, x0, y0, text, scale, rgb):
        for i, ch in enumerate(text):
            for gy, bits in enumerate(FONT[ch]):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        self.fill(x0 + (i * 6 + gx) * scale, y0 + gy * scale, scale, scale, rgb + (255,))

    def suit(self, cx, cy, size, suit, rgb):
        half = size / 2
        for y in range(int(cy - half), int(cy + half) + 1):
            for x in range(int(cx - half), int(cx + half) + 1):
                if 0 <= x < self.width and 0 <= y < self.height and suit_mask(suit, (x - cx) / half, (cy - y) / half):
                    self.pixels[y][x] = rgb + (255,)

    def cross(self, rgb):
        """A diagonal cross over the middle half of the canvas (a close button's sign)."""
        inset, half = self.width * 0.25, max(1.5, self.width * 0.06)
        for y in range(self.height):
            for x in range(self.width):
                u, v = x + 0.5, y + 0.5
                if inset <= u <= self.width - inset and inset <= v <= self.height - inset and (
                        abs(u - v) <= half * 1.42 or abs(u + v - self.width) <= half * 1.42):
                    self.pixels[y][x] = rgb + (255,)

    def png(self, encode):
        return encode(self.width, self.height, lambda x, y: self.pixels[y][x])


def draw_card(canvas, x0, y0, w, h, card):
    colour, value = card & 0xF0, card & 0x0F
    scale = max(1, w // 40)
    if colour == 0x50:
        rgb = RED if value == 15 else BLACK
        canvas.box(x0, y0, w, h, (255, 240, 200, 255) if value == 15 else (225, 225, 235, 255), rgb + (255,))
        for i, ch in enumerate("JOKER"):
            canvas.text(x0 + w // 2 - 3 * scale, y0 + 4 + i * 8 * scale, ch, scale, rgb)
        if w >= 100:
            # In a hand only the left strip of a card shows: an index column there too, above the
            # trump stars, so the jokers read as such in a full hand.
            for i, ch in enumerate("JOKER"):
                canvas.text(x0 + 5, y0 + 4 + i * 16, ch, 2, rgb)
        return
    suit = SUITS[colour]
    rgb = RED if suit in ("heart", "diamond") else BLACK
    fill = {"diamond": (255, 225, 205, 255), "heart": (255, 215, 220, 255),
            "club": (215, 235, 215, 255), "spade": (215, 220, 240, 255)}[suit]
    canvas.box(x0, y0, w, h, fill, rgb + (255,))
    canvas.text(x0 + 4, y0 + 4, RANKS.get(value, str(value)), scale, rgb)
    canvas.suit(x0 + 4 + 2.5 * scale, y0 + 8 + 10 * scale, 5 * scale, suit, rgb)
    canvas.suit(x0 + w * 0.58, y0 + h * 0.6, w * 0.5, suit, rgb)


def card_bytes():
    return [c | v for c in SUITS for v in range(1, 14)] + [0x5E, 0x5F]


def write_sheet(root, stem, prefix, cells, w, h, encode, columns=10):
    """cells: (frame name, draw function(canvas, x, y, w, h)[, frame size function(w, h)]); frames are
    named prefix + name. A cell with a frame size keeps the top-left of its slot, so a small
    decoration is as big as what it draws."""
    rows = (len(cells) + columns - 1) // columns
    canvas = Canvas(columns * w, rows * h)
    frames = {}
    for i, (name, draw, *sized) in enumerate(cells):
        x, y = (i % columns) * w, (i // columns) * h
        fw, fh = sized[0](w, h) if sized else (w, h)
        draw(canvas, x, y, fw, fh)
        frames[prefix + name] = {"rect": [x, y, fw, fh], "size": [fw, fh]}
    save(root, stem + ".png", canvas.png(encode), True)
    doc = {"texture": stem + ".png", "frames": frames}
    save(root, stem + ".plist", json.dumps(doc, indent=1) + "\n")


def close_button(size, fill=(180, 40, 40, 255), border=(255, 255, 255, 255)):
    """A close button: a white cross on a square plate."""
    canvas = Canvas(size, size)
    canvas.box(0, 0, size, size, fill, border)
    canvas.cross((255, 255, 255))
    return canvas


def save(root, path, data, binary=False):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb" if binary else "w") as f:
        f.write(data)
    print("wrote", path)


def card_cells():
    cells = [("card_%02x.png" % c, lambda cv, x, y, w, h, c=c: draw_card(cv, x, y, w, h, c)) for c in card_bytes()]

    def back(cv, x, y, w, h):
        cv.box(x, y, w, h, (40, 70, 150, 255), (240, 240, 250, 255))
        for k in range(6, h - 6, 8):
            cv.fill(x + 6, y + k, w - 12, 2, (90, 120, 200, 255))

    def blank(cv, x, y, w, h):
        cv.box(x, y, w, h, (252, 252, 248, 255), (120, 120, 120, 255))

    # The star's frame is the star alone: the second star stands its height above the first.
    def star_size(w, h):
        side = max(8, round(w * 0.22))
        return side, side

    def star(cv, x, y, w, h):
        cv.suit(x + (w - 1) / 2, y + (h - 1) / 2, w - 1, "diamond", (240, 190, 20))

    # The flag's frame is the flag alone: it hangs from its top-right corner near the card's.
    def flag_size(w, h):
        return max(10, round(w * 0.25)), max(12, round(h * 0.25))

    def flag(cv, x, y, w, h):
        pole = max(2, w // 8)
        cv.fill(x, y, pole, h, (90, 60, 30, 255))
        cv.box(x + pole, y, w - pole, h // 2, (220, 40, 40, 255), (120, 20, 20, 255))

    def light(cv, x, y, w, h):
        cv.fill(x, y, w, 3, (255, 220, 80, 255)); cv.fill(x, y + h - 3, w, 3, (255, 220, 80, 255))
        cv.fill(x, y, 3, h, (255, 220, 80, 255)); cv.fill(x + w - 3, y, 3, h, (255, 220, 80, 255))

    return cells + [("card_00.png", back), ("card_bg.png", blank), ("primary_star.png", star, star_size),
                    ("big_flag.png", flag, flag_size), ("card_light.png", light)]


def count_cells():
    def digit(d):
        return lambda cv, x, y, w, h: cv.text(x + 4, y + 4, str(d), 3, (255, 255, 255))

    def zhang(cv, x, y, w, h):
        cv.text(x + 4, y + 4, "x", 3, (255, 255, 255))

    def bg(cv, x, y, w, h):
        cv.box(x, y, w, h, (30, 30, 30, 200), (255, 200, 60, 255))

    return [("count_%d.png" % d, digit(d)) for d in range(10)] + [("count_zhang.png", zhang), ("count_bg.png", bg)]


CLOCK_LAYOUT = {
    "type": "Layer", "name": "root", "size": [1364, 768],
    "comment": "the countdown clock; the alarm timeline pulses the clock image",
    "children": [{
        "type": "ImageView", "name": "clock_img", "size": [70, 70],
        "props": {"image": "TrelMoor/images/clock/clock_bg.png", "natural": False},
        "children": [{"type": "Text", "name": "text_time", "pos": [35, 33],
                      "props": {"text": "30", "fontSize": 28, "textColor": [60, 30, 10]}}]}],
    "timeline": {
        "fps": 60, "length": 30,
        "tracks": [{"node": "clock_img", "property": "scale",
                    "keys": [{"frame": 0, "value": [1, 1]}, {"frame": 10, "value": [1.2, 1.2]},
                             {"frame": 30, "value": [1, 1]}]}]},
}


def write_card_sheets(root, encode):
    cards = card_cells()
    write_sheet(root, HAND, "TrelMoor/images/card_hand/", cards, 120, 159, encode)
    write_sheet(root, DESK, "TrelMoor/images/card_desk/", cards, 84, 111, encode)
    write_sheet(root, SMALL, "TrelMoor/images/card/", cards, 54, 71, encode)
    write_sheet(root, COUNT, "TrelMoor/images/card_desk/", count_cells(), 24, 30, encode, 6)

    def clock_face(cv, x, y, w, h):
        cv.box(x, y, w, h, (250, 235, 190, 255), (150, 90, 30, 255))

    canvas = Canvas(70, 70)
    clock_face(canvas, 0, 0, 70, 70)
    save(root, "TrelMoor/images/clock/clock_bg.png", canvas.png(encode), True)
    save(root, "TrelMoor/ui/ClockUI.layout.json", layout_json(CLOCK_LAYOUT))
