#!/usr/bin/env python3
"""Text drawn into placeholder images, for images whose words change with the image itself (a
title the code swaps by file), where a layout text cannot follow. Reads the outlines of the
system's CJK font (fonts-wqy-microhei, installed by setup.sh; the engine draws with the same font)
and fills them with 4 x 4 supersampling. Only plain TrueType outlines are read, which is what
that font holds."""
import struct

FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SUB = 4  # supersampling per axis


class Font:
    def __init__(self, path=FONT_PATH, index=0):
        with open(path, "rb") as f:
            self.data = data = f.read()
        base = 0
        if data[:4] == b"ttcf":
            base = struct.unpack(">I", data[12 + 4 * index:16 + 4 * index])[0]
        count = struct.unpack(">H", data[base + 4:base + 6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[base + 12 + 16 * i:base + 28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", data[head + 50:head + 52])[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", data[hhea + 4:hhea + 8])
        self.metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()

    def _u16(self, at):
        return struct.unpack(">H", self.data[at:at + 2])[0]

    def _read_cmap(self):
        start = self.tables["cmap"][0]
        chosen = None
        for i in range(self._u16(start + 2)):
            platform, encoding, offset = struct.unpack(">HHI", self.data[start + 4 + 8 * i:start + 12 + 8 * i])
            if platform == 3 and encoding in (1, 10) or platform == 0:
                fmt = self._u16(start + offset)
                if fmt == 4 and chosen is None:
                    chosen = start + offset
        if chosen is None:
            raise ValueError("font has no Unicode character map")
        segments = self._u16(chosen + 6) // 2
        ends = chosen + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        table = {}
        for s in range(segments):
            end, first = self._u16(ends + 2 * s), self._u16(starts + 2 * s)
            delta, range_at = self._u16(deltas + 2 * s), ranges + 2 * s
            offset = self._u16(range_at)
            for code in range(first, end + 1):
                if code == 0xFFFF:
                    continue
                if offset == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    glyph = self._u16(range_at + offset + 2 * (code - first))
                    glyph = (glyph + delta) & 0xFFFF if glyph else 0
                table[code] = glyph
        return table

    def advance(self, glyph):
        at = self.tables["hmtx"][0] + 4 * min(glyph, self.metrics - 1)
        return self._u16(at)

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack(">II", self.data[loca + 4 * glyph:loca + 4 * glyph + 8])
        else:
            a, b = (2 * v for v in struct.unpack(">HH", self.data[loca + 2 * glyph:loca + 2 * glyph + 4]))
        return self.tables["glyf"][0] + a, b - a

    def contours(self, glyph):
        """Closed polygons (lists of (x, y) in font units), quadratic curves flattened."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        n = struct.unpack(">h", self.data[at:at + 2])[0]
        if n < 0:
            return self._composite(at + 10)
        d = self.data
        ends = struct.unpack(">%dH" % n, d[at + 10:at + 10 + 2 * n])
        points = ends[-1] + 1 if n else 0
        p = at + 10 + 2 * n
        p += 2 + self._u16(p)
        flags = []
        while len(flags) < points:
            f = d[p]
            p += 1
            flags.append(f)
            if f & 8:
                flags.extend([f] * d[p])
                p += 1
        coords = []
        for short, same in ((2, 16), (4, 32)):
            value, out = 0, []
            for f in flags:
                if f & short:
                    delta = d[p]
                    p += 1
                    value += delta if f & same else -delta
                elif not f & same:
                    value += struct.unpack(">h", d[p:p + 2])[0]
                    p += 2
                out.append(value)
            coords.append(out)
        result, first = [], 0
        for end in ends:
            pts = [(coords[0][i], coords[1][i], flags[i] & 1) for i in range(first, end + 1)]
            first = end + 1
            if pts:
                result.append(_flatten(pts))
        return result

    def _composite(self, p):
        result = []
        while True:
            flags, glyph = struct.unpack(">HH", self.data[p:p + 4])
            p += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", self.data[p:p + 4])
                p += 4
            else:
                dx, dy = struct.unpack(">bb", self.data[p:p + 2])
                p += 2
            a = b = c = e = None
            if flags & 8:
                a = e = struct.unpack(">h", self.data[p:p + 2])[0] / 16384
                b = c = 0
                p += 2
            elif flags & 0x40:
                a, e = (v / 16384 for v in struct.unpack(">hh", self.data[p:p + 4]))
                b = c = 0
                p += 4
            elif flags & 0x80:
                a, b, c, e = (v / 16384 for v in struct.unpack(">hhhh", self.data[p:p + 8]))
                p += 8
            for contour in self.contours(glyph):
                if a is None:
                    result.append([(x + dx, y + dy) for x, y in contour])
                else:
                    result.append([(a * x + c * y + dx, b * x + e * y + dy) for x, y in contour])
            if not flags & 0x20:
                return result


def _flatten(points, steps=6):
    # Make sure the contour starts on a curve point; two off points in a row imply one between.
    if not points[0][2]:
        if points[-1][2]:
            points = points[-1:] + points[:-1]
        else:
            mid = ((points[0][0] + points[-1][0]) / 2, (points[0][1] + points[-1][1]) / 2, 1)
            points = [mid] + points
    out = [points[0][:2]]
    control = None
    for x, y, on in points[1:] + points[:1]:
        if on:
            if control is None:
                out.append((x, y))
            else:
                out.extend(_curve(out[-1], control, (x, y), steps))
                control = None
        else:
            if control is not None:
                mid = ((control[0] + x) / 2, (control[1] + y) / 2)
                out.extend(_curve(out[-1], control, mid, steps))
            control = (x, y)
    return out


def _curve(a, c, b, steps):
    return [((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0],
             (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1])
            for t in (i / steps for i in range(1, steps + 1))]


_FONT = None


def font():
    global _FONT
    if _FONT is None:
        _FONT = Font()
    return _FONT


def text_width(text, size):
    f = font()
    return sum(f.advance(f.cmap.get(ord(ch), 0)) for ch in text) * size / f.units


def draw_text(canvas, text, cx, cy, size, rgb, shadow=None):
    """Draws text centred on (cx, cy) of a placeholder Canvas, `size` pixels from ascent to
    descent, blended over what is there; with a shadow colour, a 1-pixel shadow first."""
    if shadow:
        _draw(canvas, text, cx + 1, cy + 1, size, shadow)
    _draw(canvas, text, cx, cy, size, rgb)


def _draw(canvas, text, cx, cy, size, rgb):
    f = font()
    scale = size / (f.ascent - f.descent)
    left = cx - text_width(text, size) / 2
    baseline = cy + (f.ascent + f.descent) / 2 * scale
    edges = []  # in supersampled pixels: (x0, y0, x1, y1, winding)
    pen = left
    for ch in text:
        glyph = f.cmap.get(ord(ch), 0)
        for contour in f.contours(glyph):
            pts = [((pen + x * scale) * SUB, (baseline - y * scale) * SUB) for x, y in contour]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if y0 != y1:
                    edges.append((x0, y0, x1, y1, 1 if y1 > y0 else -1))
        pen += f.advance(glyph) * scale
    if not edges:
        return
    coverage = {}
    top = max(0, int(min(min(e[1], e[3]) for e in edges)))
    bottom = min(canvas.height * SUB, int(max(max(e[1], e[3]) for e in edges)) + 1)
    for sy in range(top, bottom):
        y = sy + 0.5
        crossings = []
        for x0, y0, x1, y1, w in edges:
            if min(y0, y1) <= y < max(y0, y1):
                crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), w))
        crossings.sort()
        winding = 0
        for (xa, w), (xb, _) in zip(crossings, crossings[1:]):
            winding += w
            if winding == 0:
                continue
            for sx in range(max(0, int(xa + 0.5)), min(canvas.width * SUB, int(xb + 0.5))):
                key = (sx // SUB, sy // SUB)
                coverage[key] = coverage.get(key, 0) + 1
    for (x, y), n in coverage.items():
        alpha = min(1.0, n / (SUB * SUB))
        r, g, b, a = canvas.pixels[y][x]
        out_a = alpha + a / 255 * (1 - alpha)
        mix = [(c * alpha + o * a / 255 * (1 - alpha)) / out_a for c, o in zip(rgb, (r, g, b))]
        canvas.pixels[y][x] = tuple(int(round(v)) for v in mix) + (int(round(out_a * 255)),)
