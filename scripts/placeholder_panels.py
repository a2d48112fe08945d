"""Placeholder layouts and art of the table's card-row decorations and panels: the pair label,
the last-trick and buried-bottom viewers, the multiplier history, the end cards and the hand
result, with their images, number fonts and finish frames. Always rewritten."""
import json

from placeholder_cards import Canvas, FONT, close_button, save
from placeholder_output import layout_json
from placeholder_text import draw_text

W, H = 1364, 768

# Number fonts of the panels: one glyph per item from "-" on: "-" a minus, "." a gain mark (+),
# "/" a loss mark (a long bar), then 0 to 9.
ATLAS_CHARS = "-./0123456789"
GLYPHS = dict(FONT)
GLYPHS["-"] = ["00000", "00000", "00000", "01110", "00000", "00000", "00000"]
GLYPHS["."] = ["00000", "00100", "00100", "11111", "00100", "00100", "00000"]
GLYPHS["/"] = ["00000", "00000", "11111", "11111", "00000", "00000", "00000"]


def node(kind, name, pos=None, size=None, props=None, children=None, **extra):
    n = {"type": kind, "name": name}
    if pos is not None:
        n["pos"] = pos
    if size is not None:
        n["size"] = size
    if props:
        n["props"] = props
    if children:
        n["children"] = children
    n.update(extra)
    return n


def text(name, pos, value="", size=22, colour=(255, 255, 255), **extra):
    return node("Text", name, pos, props={"text": value, "fontSize": size, "textColor": list(colour)}, **extra)


def image(name, pos, path, size=None, children=None, **extra):
    props = {"image": path}
    if size is not None:
        props["natural"] = False
    return node("ImageView", name, pos, size, props, children, **extra)


def atlas(name, pos, font, value="0", **extra):
    return node("TextAtlas", name, pos, props={"text": value, "charMap": font, "itemWidth": 18, "itemHeight": 24,
                                               "startChar": "-"}, **extra)


def screen_panel(name, touch=True):
    return node("Panel", name, [0, 0], [W, H], {"touch": touch, "bgOpacity": 0, "natural": False},
                layout={"stretchWidth": True, "stretchHeight": True})


# The screen is 768 high and of any width; what stands at the design's centre line stays on the
# screen's, what stands by a side seat keeps its part of the width, and what hugs the right edge
# keeps its margin, so nothing falls off a 4:3 screen.
def centred(n, anchor=None):
    """Kept on the screen's vertical centre line (with `anchor`, the node stands at the design's
    centre x)."""
    n["layout"] = {"hEdge": "center"}
    if anchor:
        n["anchor"] = anchor
        n["pos"] = [W // 2, n["pos"][1]]
    return n


def across(n):
    """At the same part of the screen's width as on the design, so the side seats' trick places and
    marks stay on a 4:3 screen and spread out on a wide one."""
    n["layout"] = {"percentX": n["pos"][0] / W}
    return n


def from_right(n, width):
    n["layout"] = {"hEdge": "right", "right": W - n["pos"][0] - width / 2}
    return n


def root(children, comment, timeline=None, size=(W, H)):
    r = {"type": "Layer", "name": "root", "size": list(size), "comment": comment, "children": children}
    if timeline:
        r["timeline"] = timeline
    return r


IMG = "TrelMoor/images/panels/"

PAIRS_LABEL = root([text("label_pairs", [0, 0], "对子", 20, (255, 230, 90), anchor=[0, 0])],
                   "a thrown lead's pair count; the label sits at the layer's origin")

LAST_TURN = root(
    [screen_panel("touch_layout")] + [
        place(node("Panel", "outcard_%d_layout" % v, pos, [360, 130], {"bgOpacity": 0, "natural": False},
                   [image("first_out_img", [20, 115], IMG + "first_out.png")], **extra))
        for v, pos, place, extra in ((1, [682, 160], centred, {"anchor": [0.5, 0]}),
                                     (2, [1130, 330], lambda n: from_right(n, 360), {"anchor": [0.5, 0]}),
                                     (3, [682, 520], centred, {"anchor": [0.5, 0]}),
                                     (4, [54, 330], lambda n: n, {}))],
    "the previous trick: one container per seat view, each with its first-lead mark")

BOTTOM_CARDS = root(
    [screen_panel("touch_layout"),
     centred(image("bg_img", [682, 384], IMG + "bottom_bg.png", [760, 260],
                   [node("Panel", "card_layout", [40, 60], [680, 150], {"bgOpacity": 0, "natural": False}),
                    atlas("bottom_score_atlas", [380, 225], IMG + "score_font.png")]))],
    "the buried bottom with its points")

TIMES_ROW = node("Panel", "row", None, [620, 70], {"bgOpacity": 0, "natural": False}, [
    image("img_chairbg", [60, 35], IMG + "row_cell.png", [100, 50], [text("label_chairtxt", [50, 25])]),
    image("img_optbg", [300, 35], IMG + "row_cell.png", [340, 50],
          [text("label_opt", [50, 25]), node("Node", "node_cards", [330, 25])]),
    image("img_timebg", [550, 35], IMG + "row_cell.png", [120, 50], [text("label_times", [60, 25])])])

TIMES_INTRO = root(
    [screen_panel("touchLayer"),
     centred(image("img_intro", [682, 384], IMG + "intro_bg.png", [680, 440],
                   [image("img_bg", [340, 220], IMG + "intro_inner.png", [640, 400],
                          [node("ListView", "listview_times", [10, 10], [620, 380],
                                {"direction": "vertical", "itemMargin": 4, "natural": False}, [TIMES_ROW])])]))],
    "the deal's multiplier history; the list's first item is the row template")

END_CARD = root(
    [node("Panel", "panel_card", [0, 60], [700, 170], {"bgOpacity": 0, "natural": False}),
     image("img_win", [200, 250], IMG + "end_win.png"),
     image("img_koudi", [480, 250], IMG + "end_koudi.png", children=[
         atlas("label_rate", [100, 20], IMG + "rate_font.png")]),
     image("img_lost", [200, 250], IMG + "end_lost.png"),
     image("img_baodi", [480, 250], IMG + "end_baodi.png"),
     atlas("label_score", [350, 30], IMG + "score_font.png")],
    "the bottom after the deal, not stretched: the panel is placed by its centre",
    {"fps": 60, "length": 30, "tracks": [{"node": "", "property": "scale", "keys": [
        {"frame": 0, "value": [0.8, 0.8]}, {"frame": 30, "value": [1, 1]}]}]},
    (700, 300))


def big_panel(name, colour_image):
    return centred(image(name, [682, 430], IMG + colour_image, [700, 220], [
        atlas("wealth_atlas", [350, 150], IMG + "gold_font.png",
              children=[node("Sprite", "gold_spr", [-30, 12], props={"image": "TrelMoor/images/common/jinbida.png"})]),
        atlas("ticket_atlas", [450, 150], IMG + "gold_font.png",
              children=[node("Sprite", "ticket_spr", [-30, 12], props={"image": "TrelMoor/images/common/ticket.png"})]),
        atlas("score_atlas", [350, 70], IMG + "score_font.png")]))


def seat_row(v):
    y = 250 - 50 * v
    return [text("name_%d_text" % v, [120, y], "", 20),
            image("break_%d_img" % v, [260, y], IMG + "mark_break.png"),
            image("mininum_%d_img" % v, [320, y], IMG + "mark_mininum.png"),
            image("toplimit_%d_img" % v, [380, y], IMG + "mark_toplimit.png")]


RESULT = root(
    [screen_panel("touchLayer"),
     node("Panel", "Panel_bg", [0, 0], [W, H], {"bgOpacity": 0, "natural": False}, layout={"stretchWidth": True, "stretchHeight": True}, children=[
        big_panel("Panel_win", "result_win.png"),
        big_panel("Panel_lose", "result_lose.png"),
        centred(image("Panel_2", [682, 200], IMG + "result_detail.png", [700, 260], sum((seat_row(v) for v in range(1, 5)), []) + [
            atlas("lv_1_atlas", [520, 200], IMG + "gold_font.png"),
            atlas("lv_2_atlas", [620, 200], IMG + "gold_font.png"),
            node("Button", "btn_close", [670, 230], props={"normal": IMG + "btn_close.png", "title": ""}),
            image("guang_img", [560, 110], IMG + "guang.png"),
            # The finish picture (160 x 60) is centred on up_lv_img; the level count stands right of it.
            node("Sprite", "up_lv_img", [560, 110], children=[atlas("num_atlas", [105, 0], IMG + "gold_font.png")])])),
        from_right(node("Button", "Btn_share", [1250, 120], props={"normal": IMG + "btn_share.png", "title": "分享", "titleSize": 24}), 90)] + [
        across(atlas("label_%sgold%d" % (kind, v), pos, IMG + ("gold_font.png" if kind == "win" else "lose_font.png")))
        for v, pos in ((1, [682, 250]), (2, [1150, 420]), (3, [682, 640]), (4, [214, 420])) for kind in ("win", "lost")])],
    "the hand result: seat amounts, the win or lose panel that drops in, and the details; the touch layer lies under the buttons")

LAYOUTS = {
    "PairsLabel": PAIRS_LABEL, "last_turn_layer": LAST_TURN, "bottom_cards_layer": BOTTOM_CARDS,
    "GameTimesIntro": TIMES_INTRO, "EndCardUI": END_CARD, "GameResultLayer": RESULT,
}

# name: (size, fill, border)
IMAGES = {
    "TrelMoor/images/tractorLabel_1.png": ((60, 24), (200, 60, 40, 255), (255, 220, 80, 255)),
    "TrelMoor/images/tractorLabel.png": ((60, 24), (200, 60, 40, 255), (255, 220, 80, 255)),
    "TrelMoor/images/blank.png": ((12, 12), (255, 255, 255, 90), (255, 255, 255, 160)),
    "TrelMoor/images/tractorLabel_bg.png": ((12, 12), (255, 200, 60, 120), (255, 200, 60, 200)),
    "TrelMoor/images/common/jinbida.png": ((40, 40), (250, 200, 40, 255), (160, 110, 10, 255)),
    "TrelMoor/images/common/fen.png": ((40, 40), (90, 170, 250, 255), (30, 80, 160, 255)),
    "TrelMoor/images/common/ticket.png": ((40, 30), (240, 120, 160, 255), (150, 40, 80, 255)),
    IMG + "first_out.png": ((30, 30), (60, 160, 255, 255), (255, 255, 255, 255)),
    IMG + "bottom_bg.png": ((16, 16), (30, 50, 40, 220), (200, 180, 120, 255)),
    IMG + "row_cell.png": ((16, 16), (40, 40, 60, 200), (120, 120, 160, 255)),
    IMG + "intro_bg.png": ((16, 16), (20, 30, 50, 230), (200, 180, 120, 255)),
    IMG + "intro_inner.png": ((16, 16), (30, 40, 70, 230), (90, 90, 130, 255)),
    IMG + "end_win.png": ((120, 40), (220, 60, 40, 255), (255, 220, 80, 255)),
    IMG + "end_koudi.png": ((160, 40), (220, 120, 40, 255), (255, 220, 80, 255)),
    IMG + "end_lost.png": ((120, 40), (60, 80, 120, 255), (200, 200, 220, 255)),
    IMG + "end_baodi.png": ((160, 40), (60, 120, 120, 255), (200, 200, 220, 255)),
    IMG + "result_win.png": ((16, 16), (170, 40, 30, 235), (255, 210, 80, 255)),
    IMG + "result_lose.png": ((16, 16), (40, 60, 100, 235), (180, 190, 220, 255)),
    IMG + "result_detail.png": ((16, 16), (25, 25, 35, 230), (160, 160, 160, 255)),
    IMG + "btn_share.png": ((90, 40), (40, 150, 60, 255), (255, 255, 255, 255)),
    IMG + "guang.png": ((80, 40), (255, 240, 160, 160), (255, 255, 255, 200)),
}

# A seat's marks on the result: it went broke, it paid for the others, its winnings were capped.
MARKS = {
    IMG + "mark_break.png": ("破产", (120, 120, 120, 255)),
    IMG + "mark_mininum.png": ("包赔", (200, 90, 40, 255)),
    IMG + "mark_toplimit.png": ("封顶", (60, 160, 60, 255)),
}


FONTS = {"score_font.png": (255, 240, 200), "rate_font.png": (255, 230, 90),
         "gold_font.png": (255, 210, 60), "lose_font.png": (160, 200, 255)}

FINISHES = ["huanzhuang", "daguang", "xiaoguang"]
# Their words: the declarers lose the deal, a big sweep, a small sweep.
FINISH_WORDS = {"huanzhuang": "换庄", "daguang": "大光", "xiaoguang": "小光"}


def font_png(encode, rgb):
    canvas = Canvas(18 * len(ATLAS_CHARS), 24)
    for i, ch in enumerate(ATLAS_CHARS):
        for gy, bits in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(bits):
                if bit == "1":
                    canvas.fill(i * 18 + 2 + gx * 3, 2 + gy * 3, 3, 3, rgb + (255,))
    return canvas.png(encode)


def write_panels(root_dir, encode):
    for name, doc in LAYOUTS.items():
        save(root_dir, "TrelMoor/ui/%s.layout.json" % name, layout_json(doc))
    for path, ((w, h), fill, border) in IMAGES.items():
        canvas = Canvas(w, h)
        canvas.box(0, 0, w, h, fill, border)
        save(root_dir, path, canvas.png(encode), True)
    for path, (words, fill) in MARKS.items():
        canvas = Canvas(48, 26)
        canvas.box(0, 0, 48, 26, fill, (30, 30, 30, 255))
        draw_text(canvas, words, 24, 13, 18, (255, 255, 255), (0, 0, 0))
        save(root_dir, path, canvas.png(encode), True)
    # The detail panel's close button: a white cross on a red plate.
    save(root_dir, IMG + "btn_close.png", close_button(36).png(encode), True)
    for name, rgb in FONTS.items():
        save(root_dir, IMG + name, font_png(encode, rgb), True)
    # The six finish images, as sprite frames of one sheet.
    canvas = Canvas(160, 60 * 6)
    frames = {}
    for i, (side, look) in enumerate((s, f) for s in ("win", "lose") for f in FINISHES):
        fill = (200, 60, 40, 255) if side == "win" else (60, 80, 140, 255)
        canvas.box(0, i * 60, 160, 60, fill, (255, 230, 120, 255))
        draw_text(canvas, FINISH_WORDS[look], 80, i * 60 + 30, 36, (255, 255, 255), (0, 0, 0))
        frames["TrelMoor/images/result/%s_%s.png" % (side, look)] = {"rect": [0, i * 60, 160, 60], "size": [160, 60]}
    save(root_dir, "TrelMoor/plist/result.png", canvas.png(encode), True)
    save(root_dir, "TrelMoor/plist/result.plist",
         json.dumps({"texture": "TrelMoor/plist/result.png", "frames": frames}, indent=1) + "\n")
