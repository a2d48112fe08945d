#!/usr/bin/env python3
"""Writes the card table's layouts (GameCardsLayer, JiaoZhuUI, DoubleUI, GamePlayAnim and the
table animations with the kill captions' sheet and the score particles), their placeholder images and the settings panel's images (the table's sounds
come from placeholder_sounds.py). Layouts and the drawn art (buttons with their disabled looks, suit
faces, digits, settings widgets) are always rewritten; plain boxes that already exist are left
alone. Run from anywhere."""
import importlib.util
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas, FONT, close_button, save  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_panels import across, centred  # noqa: E402
from placeholder_output import ROOT, layout_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

_spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
_placeholders = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_placeholders)
png = _placeholders.png
colour = _placeholders.colour

W, H = 1364, 768
CX, CY = W // 2, H // 2


def box(path, w, h):
    """A framed box in a colour of its own."""
    full = os.path.join(ROOT, path)
    if os.path.exists(full):
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    r, g, b = colour(path)

    def pixel(x, y):
        edge = x < 2 or y < 2 or x >= w - 2 or y >= h - 2
        return (255, 255, 255, 255) if edge else (r, g, b, 230)

    with open(full, "wb") as f:
        f.write(png(w, h, pixel))
    print("wrote", path)


# Enabled faces are coloured, disabled ones grey: the title stays, the face goes dull.
GREY_FILL, GREY_EDGE, GREY_SIGN = (128, 128, 128, 255), (92, 92, 92, 255), (178, 178, 178)


def art(path, canvas):
    save(ROOT, path, canvas.png(png), True)


def face_pair(path, w, h, fill, edge, draw=None, looks=(False, True)):
    """A button face and its greyed disabled look ("_off"); draw(canvas, rgb_or_None) adds the sign."""
    for off in looks:
        canvas = Canvas(w, h)
        canvas.box(0, 0, w, h, GREY_FILL if off else fill, GREY_EDGE if off else edge)
        if not off:
            canvas.fill(3, h - 8, w - 6, 5, tuple(max(0, c - 40) for c in fill[:3]) + (255,))
        if draw:
            draw(canvas, GREY_SIGN if off else None)
        art(path.replace(".png", "_off.png") if off else path, canvas)


def layout(path, root):
    """A layout file (marked with its generator) or another JSON resource."""
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(layout_json(root) if path.endswith(".layout.json") else json.dumps(root, indent=1, ensure_ascii=False) + "\n")


def image(name, path, pos, size=None, visible=True, children=None, z=0):
    node = {"type": "ImageView", "name": name, "pos": pos, "props": {"image": path}}
    if size:
        node["size"] = size
        node["props"]["natural"] = False
    if not visible:
        node["visible"] = False
    if children:
        node["children"] = children
    if z:
        node["z"] = z
    return node


def atlas(name, pos, value, char_map):
    """A digit label of 20 x 30 glyphs starting at "0"."""
    return {"type": "TextAtlas", "name": name, "pos": pos,
            "props": {"text": value, "charMap": char_map, "itemWidth": 20, "itemHeight": 30, "startChar": "0"}}


def button(name, path, pos, size, touch=True, visible=True, title=None, title_size=24, title_colour=None):
    node = {
        "type": "Button",
        "name": name,
        "pos": pos,
        "size": size,
        "props": {"normal": path, "disabled": path.replace(".png", "_off.png"), "natural": False},
    }
    if title:
        node["props"]["title"] = title
        node["props"]["titleSize"] = title_size
        if title_colour:
            node["props"]["titleColor"] = list(title_colour)
    if not touch:
        node["props"]["touch"] = False
    if not visible:
        node["visible"] = False
    return node


def panel(name, pos, size, children=None, visible=True, colour_=None, opacity=0, touch=False):
    node = {"type": "Panel", "name": name, "pos": pos, "size": size, "props": {}}
    if colour_:
        node["props"]["bgColor"] = colour_
        node["props"]["bgOpacity"] = opacity
    if touch:
        node["props"]["touch"] = True
    if not visible:
        node["visible"] = False
    if children:
        node["children"] = children
    return node


def stretched(node, height=False):
    """As wide as the screen (and as high, with `height`)."""
    node["layout"] = {"stretchWidth": True}
    if height:
        node["layout"]["stretchHeight"] = True
    return node


IMG = "TrelMoor/images/"


# Table buttons: file stem, title, face colour.
TABLE_BUTTONS = {
    "btn_hidecard": ("扣底", (196, 78, 48, 255)),
    "btn_autohidecard": ("推荐扣底", (52, 140, 84, 255)),
    "btn_tip": ("提示", (46, 108, 186, 255)),
    "btn_outcard": ("出牌", (222, 128, 30, 255)),
}
EDGE = (255, 236, 180, 255)
# The stand-in ready panel's start button: the code names this plate and is never disabled.
START_BUTTON = ("btn_start", (214, 110, 36, 255))
# The table is laid out for a 768-high screen of any width. The code centres the hand, so what
# goes with it (the button panel, the forced-play marker) is centred too, and the covers span the
# width. Raised cards of the playing hand reach y 267 (centre 160, half height 80, raise 27): the
# hint and play buttons, and the forced-play marker between them, sit above that.
PLAY_BUTTONS_Y = 310
UNIQUE_OUT_Y = 310
# The player's bury clock stands at (CX, CY + 125), just above the two rows of the bury hand
# (raised cards reach y 451); the chosen-cards count goes above the clock, clear of its pulse.
HIDE_COUNT_Y = CY + 200


def digit_strip(path, w, h, rgb):
    """Digits 0-9 for a TextAtlas, one w x h cell each."""
    canvas = Canvas(10 * w, h)
    scale = max(1, min((w - 2) // 5, (h - 2) // 7))
    for d in range(10):
        canvas.text(d * w + (w - 5 * scale) // 2, (h - 7 * scale) // 2, str(d), scale, rgb)
    art(path, canvas)


def table_art():
    for stem, (_, fill) in TABLE_BUTTONS.items():
        face_pair(IMG + "table/" + stem + ".png", 140, 60, fill, EDGE)
    face_pair(IMG + "table/" + START_BUTTON[0] + ".png", 140, 60, START_BUTTON[1], EDGE, looks=(False,))
    canvas = Canvas(130, 50)
    canvas.box(0, 0, 130, 50, (36, 36, 44, 235), (230, 190, 80, 255))
    art(IMG + "table/hide_num_bg.png", canvas)
    digit_strip(IMG + "table/digits.png", 20, 30, (255, 255, 255))
    canvas = Canvas(130, 40)
    canvas.box(0, 0, 130, 40, (150, 40, 36, 240), (255, 214, 90, 255))
    art(IMG + "table/unique_out.png", canvas)


def table_button(name, stem, pos):
    title, _ = TABLE_BUTTONS[stem]
    return button(name, IMG + "table/" + stem + ".png", pos, [140, 60], title=title, title_size=24 if len(title) > 2 else 28)


# Marks by a seat: it passed the chao di, or its doubling choice (the code picks the image).
SEAT_MARKS = {
    "table/dipi_pass.png": "不炒",
    "callcard/tip_nodouble.png": "不加倍",
    "callcard/tip_double.png": "加倍",
    "callcard/tip_double_super.png": "超级加倍",
}


def seat_marks():
    for path, words in SEAT_MARKS.items():
        canvas = Canvas(80, 40)
        canvas.box(0, 0, 80, 40, (36, 36, 44, 235), (255, 214, 90, 255))
        draw_text(canvas, words, 40, 20, 22 if len(words) < 4 else 18, (255, 255, 255), (0, 0, 0))
        art(IMG + path, canvas)


def status_tip_art():
    """The status banner (GameStatusTip, stretched to its text in code) and its warning sign."""
    canvas = Canvas(30, 30)
    canvas.box(0, 0, 30, 30, (36, 36, 44, 235), (255, 214, 90, 255))
    art(IMG + "common/status_tip_bg.png", canvas)
    canvas = Canvas(36, 36)
    canvas.box(0, 0, 36, 36, (255, 214, 90, 255), (150, 40, 36, 255))
    draw_text(canvas, "!", 18, 18, 30, (150, 40, 36))
    art(IMG + "common/status_tip_bang.png", canvas)


def panel_frame(path, fill, border=(230, 200, 150, 255)):
    """A small framed plate that layouts stretch as a nine-slice image."""
    canvas = Canvas(30, 30)
    canvas.box(0, 0, 30, 30, fill, border)
    art(path, canvas)


def face_box(path, size):
    """A face placeholder until the player's own face is loaded: a head and shoulders."""
    canvas = Canvas(size, size)
    canvas.box(0, 0, size, size, (232, 186, 120, 255), (250, 230, 200, 255))
    r = size * 0.18
    for y in range(size):
        for x in range(size):
            u, v = x + 0.5 - size / 2, y + 0.5
            if u * u + (v - size * 0.38) ** 2 <= r * r or (v > size * 0.62 and abs(u) < size * 0.3):
                canvas.pixels[y][x] = (150, 100, 60, 255)
    art(path, canvas)


def side_panels_art():
    """Art the table's side panels name: the menu column, the exit reminder, the friend room's
    invitation list and stand-in page, and the result share page's face."""
    panel_frame(IMG + "menu/menu_bg.png", (70, 60, 50, 230))
    panel_frame(IMG + "reminder/bg.png", (70, 45, 30, 240))
    panel_frame(IMG + "invite/bg.png", (60, 40, 30, 240))
    panel_frame(IMG + "invite/cell_bg.png", (90, 65, 45, 240), (180, 150, 110, 255))
    face_box(IMG + "invite/head.png", 60)
    face_box(IMG + "share/head.png", 80)
    canvas = Canvas(300, 120)
    draw_text(canvas, "暂无好友", 150, 60, 32, (255, 240, 200), (0, 0, 0))
    art(IMG + "invite/no_friend.png", canvas)
    art(IMG + "common/btn_close.png", close_button(50))


def cards_layer():
    table_art()
    status_tip_art()
    side_panels_art()
    seat_marks()
    box(IMG + "blink.png", 60, 60)
    seats = {1: (CX, 400), 2: (1100, 450), 3: (CX, 560), 4: (264, 450)}
    marks = {1: (CX - 200, 400), 2: (1180, 520), 3: (CX + 200, 560), 4: (184, 520)}
    children = [
        stretched(panel("panel_hide_bg", [0, 0], [W, H], visible=False, colour_=[0, 0, 0], opacity=150), True),
        centred(panel(
            "panel_btn",
            [0, 0],
            [W, H],
            children=[
                table_button("btn_autohideCard", "btn_autohidecard", [CX - 200, CY + 150]),
                table_button("btn_hideCard", "btn_hidecard", [CX + 200, CY + 150]),
                image(
                    "img_hideCard",
                    IMG + "table/hide_num_bg.png",
                    [CX, HIDE_COUNT_Y],
                    children=[
                        {"type": "Text", "name": "text_hide_num", "pos": [40, 25], "props": {"text": "已选", "fontSize": 22}},
                        atlas("atlas_hide_num", [96, 25], "0", IMG + "table/digits.png"),
                    ],
                ),
                table_button("btn_tip", "btn_tip", [CX - 150, PLAY_BUTTONS_Y]),
                table_button("btn_outCard", "btn_outcard", [CX + 150, PLAY_BUTTONS_Y]),
            ],
        ), [0.5, 0]),
    ]
    for v in range(1, 5):
        children.append(across({"type": "Node", "name": "Panel_outcard%d" % v, "pos": list(seats[v])}))
        children.append(across(image("img_dipi_%d" % v, IMG + "table/dipi_pass.png", list(marks[v]), visible=False)))
        children.append(across(image("img_double_%d" % v, IMG + "callcard/tip_nodouble.png", list(marks[v]), visible=False)))
    children.append(
        centred(image(
            "unique_out_img",
            IMG + "table/unique_out.png",
            [CX, UNIQUE_OUT_Y],
            visible=False,
            children=[{"type": "Text", "name": "text_unique_out", "pos": [65, 20], "props": {"text": "唯一出法", "fontSize": 22}}],
        ))
    )
    children.append(stretched(panel("panel_auto", [0, 0], [W, 300], visible=False, colour_=[0, 0, 0], opacity=120, touch=True)))
    layout(
        "TrelMoor/ui/GameCardsLayer.layout.json",
        {
            "type": "Layer",
            "name": "root",
            "size": [W, H],
            "comment": "the card table: buttons, trick-row places, per-seat marks, the auto-play cover",
            "children": children,
        },
    )


RED, BLACK = (200, 30, 40), (30, 30, 40)
CREAM, GOLD = (250, 242, 220, 255), (200, 150, 50, 255)
# Calling faces by index 1-7: name, suit drawn on the face (None: none), title, face colour.
CALL_FACES = [
    ("btn_fang", "diamond", None, CREAM),
    ("btn_mei", "club", None, CREAM),
    ("btn_hong", "heart", None, CREAM),
    ("btn_hei", "spade", None, CREAM),
    ("btn_ntb", None, "小王", CREAM),
    ("btn_ntr", None, "大王", CREAM),
    ("btn_giveup", None, "不叫", (200, 216, 236, 255)),
]


def call_face_art(name, suit, fill):
    def sign(canvas, grey):
        if suit:
            rgb = grey or (RED if suit in ("heart", "diamond") else BLACK)
            canvas.suit(45, 52, 60, suit, rgb)
        elif name in ("btn_ntb", "btn_ntr"):
            rgb = grey or (RED if name == "btn_ntr" else BLACK)
            canvas.text(45 - 29, 10, "JOKER", 2, rgb)

    face_pair(IMG + "callcard/" + name + ".png", 90, 110, fill, GOLD, sign)


# The calling panel's titles: file, size, words, plate colour. The code swaps the opening tip's
# image by whether the declarers stay, so its words are drawn into the image; the level digit
# (`level_num`, at x 230) follows the words.
CALL_TITLES = [
    ("title_callcard", (160, 36), "叫主", (150, 40, 36, 240)),
    ("title_chaodi", (160, 36), "炒底", (150, 40, 36, 240)),
    ("bankcontinue_tip_1", (260, 50), "庄家连庄，本局打", (36, 36, 44, 235)),
    ("bankcontinue_tip_2", (260, 50), "叫主抢庄，本局打", (36, 36, 44, 235)),
    ("bankcontinue_wait", (260, 50), "等待叫主…", (36, 36, 44, 235)),
]
# Level texts are one character per rank ('0' + rank, so 10 to 13 are ":;<="); the font draws
# them as the ranks a player knows.
LEVEL_GLYPHS = ["0", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def calling_titles():
    for stem, (w, h), words, plate in CALL_TITLES:
        canvas = Canvas(w, h)
        canvas.box(0, 0, w, h, plate, (255, 214, 90, 255))
        tip = stem.startswith("bankcontinue_tip")
        draw_text(canvas, words, 112 if tip else w // 2, h // 2, 26 if h > 40 else 24, (255, 255, 255), (0, 0, 0))
        art(IMG + "callcard/" + stem + ".png", canvas)
    canvas = Canvas(20 * len(LEVEL_GLYPHS), 30)
    for i, glyph in enumerate(LEVEL_GLYPHS):
        draw_text(canvas, glyph, i * 20 + 10, 15, 30 if len(glyph) == 1 else 22, (255, 214, 90), (60, 30, 0))
    art(IMG + "callcard/level_digits.png", canvas)


def jiaozhu_ui():
    inner = []
    for i, (name, suit, title, fill) in enumerate(CALL_FACES):
        call_face_art(name, suit, fill)
        x = 60 + i * 100
        inner.append(button(name, IMG + "callcard/" + name + ".png", [x, 80], [90, 110], touch=False,
                            title=title, title_size=28, title_colour=(50, 36, 24)))
        inner.append(panel(name + "_bg", [x - 45, 25], [90, 110], touch=True))
    for i, name in enumerate(["label_fang", "label_mei", "label_hong", "label_hei"]):
        inner.append({"type": "Text", "name": name, "pos": [60 + i * 100, 15], "props": {"text": "0", "fontSize": 18}})
    box(IMG + "callcard/panel_bg.png", 720, 160)
    face_pair(IMG + "callcard/btn_cancel.png", 60, 60, (150, 84, 60, 255), EDGE)
    calling_titles()
    # The panel and its titles stay on the screen's centre line (the code centres the layout on the
    # table's centre); the cancel button rides on the panel's right end.
    inner.append(button("btn_cancel", IMG + "callcard/btn_cancel.png", [750, 150], [60, 60], title="不炒", title_size=20))
    children = [centred(node) for node in [
        image("Image_1", IMG + "callcard/panel_bg.png", [CX, CY], children=inner),
        image("img_callcard", IMG + "callcard/title_callcard.png", [CX, CY + 100], visible=False),
        image("img_chaodi", IMG + "callcard/title_chaodi.png", [CX, CY + 100], visible=False),
        image(
            "bankcontinueImg",
            IMG + "callcard/bankcontinue_tip_1.png",
            [CX, CY + 150],
            visible=False,
            children=[
                atlas("level_num", [230, 25], "2", IMG + "callcard/level_digits.png"),
            ],
        ),
        image("bankcontinue_wait", IMG + "callcard/bankcontinue_wait.png", [CX, CY + 150], visible=False),
    ]]
    layout(
        "TrelMoor/ui/JiaoZhuUI.layout.json",
        {
            "type": "Layer",
            "name": "root",
            "size": [W, H],
            "comment": "the trump-calling panel; each face's _bg panel takes its touches",
            "children": children,
        },
    )


def text(name, pos, value, size=20):
    return {"type": "Text", "name": name, "pos": pos,
            "props": {"text": value, "fontSize": size, "textColor": [255, 255, 255]}}


# The doubling choices: name, file stem, title (the words of the voice each plays), face colour.
DOUBLE_BUTTONS = [
    ("btn_nodouble", "btn_nodouble", "不加倍", (46, 108, 186, 255)),
    ("btn_double", "btn_double", "加倍", (222, 128, 30, 255)),
    ("btn_super_double", "btn_superdouble", "超级加倍", (196, 78, 48, 255)),
]


def double_ui():
    children = []
    for i, (name, stem, title, fill) in enumerate(DOUBLE_BUTTONS):
        face_pair(IMG + "callcard/" + stem + ".png", 150, 60, fill, EDGE)
        children.append(button(name, IMG + "callcard/" + stem + ".png", [CX - 200 + i * 200, CY], [150, 60],
                               title=title, title_size=26))
    # The super button's badges: the cards held (top-right corner) and the price of one (below).
    box(IMG + "callcard/tool_num_bg.png", 42, 44)
    box(IMG + "callcard/buy_bg.png", 120, 32)
    children[-1]["children"] = [
        image("tool_num_bg", IMG + "callcard/tool_num_bg.png", [150, 60], [42, 44], visible=False,
              children=[text("num", [21, 22], "0")]),
        image("buyBg", IMG + "callcard/buy_bg.png", [75, -18], [120, 32], visible=False,
              children=[text("payNum", [60, 16], ".0")]),
    ]
    layout(
        "TrelMoor/ui/DoubleUI.layout.json",
        {"type": "Layer", "name": "root", "size": [W, H], "comment": "the doubling panel", "children": children},
    )


SET = IMG + "set/"


def settings_art():
    """The table settings panel: its background, the close button's face, the volume sliders'
    track, fill and knob, and the do-not-disturb check box with its tick."""
    canvas = Canvas(90, 90)
    canvas.box(0, 0, 90, 90, (44, 52, 72, 245), (200, 170, 100, 255))
    art(SET + "set_bg.png", canvas)
    canvas = Canvas(60, 60)
    canvas.box(0, 0, 60, 60, (96, 64, 44, 255), (230, 200, 140, 255))
    art(IMG + "menu/btn_bg.png", canvas)
    for name, fill, edge in (("slider_bar", (28, 30, 38, 255), (130, 130, 140, 255)),
                             ("slider_progress", (76, 186, 92, 255), (150, 230, 150, 255))):
        canvas = Canvas(360, 30)
        canvas.box(0, 8, 360, 14, fill, edge)
        art(SET + name + ".png", canvas)
    canvas = Canvas(34, 34)
    for y in range(34):
        for x in range(34):
            d = ((x - 16.5) ** 2 + (y - 16.5) ** 2) ** 0.5
            if d <= 16.5:
                canvas.pixels[y][x] = (110, 110, 120, 255) if d > 13.5 else (250, 250, 245, 255)
    art(SET + "slider_ball.png", canvas)
    canvas = Canvas(40, 40)
    canvas.box(0, 0, 40, 40, (236, 236, 232, 255), (90, 90, 96, 255))
    art(SET + "check_bg.png", canvas)
    canvas = Canvas(40, 40)
    for (x0, y0, x1, y1) in ((7, 20, 16, 30), (16, 30, 33, 9)):
        for t in range(101):
            x, y = x0 + (x1 - x0) * t / 100, y0 + (y1 - y0) * t / 100
            canvas.fill(int(x) - 2, int(y) - 2, 5, 5, (30, 150, 60, 255))
    art(SET + "check_cross.png", canvas)


ANI = "TrelMoor/animation/"
# The table animations: file (without ".csb"), box size, the named children a caller looks up.
ANIMATIONS = [
    ("ani_add_sub/01jiafen", (120, 60), []), ("ani_add_sub/02jianfen", (120, 60), []),
    ("ani_jiabei/ani_jiabei", (90, 60), []),
    ("ani_po/aniPo", (300, 120), []), ("ani_po/aniPo2", (300, 120), []),
    ("ani_jiaozhu/jiaozhu_ani", (160, 70), []), ("ani_jiaozhu/fanzhu_ani", (160, 70), []),
    ("ani_jiaozhu/jiagu_ani", (160, 70), []), ("ani_jiaozhu/chaodi_ani", (160, 70), []),
    ("ani_tractor_ui/ani_tractor_ui", (400, 120), []), ("ani_tractor_text/ani_tractor_text", (240, 60), []),
    ("shunzi/shunzi", (200, 60), []), ("liandui/01liandui", (300, 100), []), ("sanshun/02feiji", (300, 100), []),
    ("ani_bile/ani_bile", (200, 100), []), ("ani_bile/ani_bile_text", (240, 60), ["bile_1", "bile_2", "bile_3"]),
    ("ani_card_fire/Fire", (60, 30), []),
]


def play_anim():
    """The animation layer's four labels and one pulsing box per table animation."""
    labels = [text(name, [CX, CY + 90], value, 32) for name, value in
              [("label_score_add", ".0"), ("label_score_sub", "/0"), ("label_chaoditime", "x2"),
               ("label_doubletime", ".2")]]
    for child in labels:
        child["visible"] = False
    layout("TrelMoor/ui/GamePlayAnim.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the table animation layer",
            "children": labels})
    pulse = {"fps": 60, "length": 48,
             "tracks": [{"node": "img", "property": "scale",
                         "keys": [{"frame": 0, "value": [0.6, 0.6]}, {"frame": 16, "value": [1.1, 1.1]},
                                  {"frame": 48, "value": [1, 1]}]}]}
    for name, (w, h), parts in ANIMATIONS:
        box(ANI + name + ".png", w, h)
        children = [{"type": "Sprite", "name": part, "pos": [(i - 1) * 60, 0], "props": {}}
                    for i, part in enumerate(parts)]
        layout(ANI + name + ".layout.json",
               {"type": "Node", "name": "root", "comment": "placeholder animation", "timeline": pulse,
                "children": [image("img", ANI + name + ".png", [0, 0], children=children)]})
    # The joker lead's flame holds the small card row in "Panel_1"/"cardNode".
    box(ANI + "ani_card_fire/HuoYan.png", 200, 150)
    layout(ANI + "ani_card_fire/HuoYan.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder joker flame", "timeline": pulse,
            "children": [image("img", ANI + "ani_card_fire/HuoYan.png", [0, 0]),
                         panel("Panel_1", [0, 0], [0, 0], children=[{"type": "Node", "name": "cardNode", "pos": [0, 0]}])]})


# The trump kill's caption frames, in a sheet the card game preloads: (frame, words).
KILL_CAPTIONS = [("bile.png", "毙了"), ("gaibi.png", "盖毙")]
CAPTION_W, CAPTION_H = 56, 40


def kill_captions():
    """The two caption frames of the trump kill (kill and over-kill) on one sheet."""
    canvas = Canvas(CAPTION_W * len(KILL_CAPTIONS), CAPTION_H)
    frames = {}
    for i, (frame, words) in enumerate(KILL_CAPTIONS):
        x = i * CAPTION_W
        canvas.box(x, 0, CAPTION_W, CAPTION_H, (176, 30, 30, 235), (255, 214, 90, 255))
        draw_text(canvas, words, x + CAPTION_W // 2, CAPTION_H // 2, 22, (255, 240, 200), (0, 0, 0))
        frames[ANI + "ani_bile/" + frame] = {"rect": [x, 0, CAPTION_W, CAPTION_H], "size": [CAPTION_W, CAPTION_H]}
    art("TrelMoor/plist/other_ani.png", canvas)
    layout("TrelMoor/plist/other_ani.plist", {"texture": "TrelMoor/plist/other_ani.png", "frames": frames})


def score_particles():
    """The score fly-ins' particle definitions: they run until the fly-in removes them."""
    for name in ("jiafen", "jianfen"):
        layout(ANI + "ani_add_sub/jiafen/" + name + ".plist", {"duration": -1})


def main():
    kill_captions()
    score_particles()
    cards_layer()
    jiaozhu_ui()
    double_ui()
    settings_art()
    play_anim()


if __name__ == "__main__":
    main()
