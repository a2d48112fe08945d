#!/usr/bin/env python3
"""Writes the card table's layouts (GameCardsLayer, JiaoZhuUI, DoubleUI, GamePlayAnim and the
table animations), their placeholder images and the placeholder sounds the table plays. Layouts
are always rewritten; images and sounds that already exist are left alone. Run from anywhere."""
import importlib.util
import json
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "res")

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


def layout(path, root):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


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


def button(name, path, pos, size, touch=True, visible=True):
    node = {
        "type": "Button",
        "name": name,
        "pos": pos,
        "size": size,
        "props": {"normal": path, "disabled": path.replace(".png", "_off.png"), "natural": False},
    }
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


IMG = "TrelMoor/images/"


def cards_layer():
    for name in ("btn_hidecard", "btn_autohidecard", "btn_tip", "btn_outcard"):
        box(IMG + "table/" + name + ".png", 140, 60)
        box(IMG + "table/" + name + "_off.png", 140, 60)
    box(IMG + "table/hide_num_bg.png", 90, 50)
    box(IMG + "table/digits.png", 200, 30)
    box(IMG + "table/unique_out.png", 120, 40)
    box(IMG + "table/dipi_pass.png", 80, 40)
    box(IMG + "blink.png", 60, 60)
    box(IMG + "callcard/tip_nodouble.png", 80, 40)
    box(IMG + "callcard/tip_double.png", 80, 40)
    box(IMG + "callcard/tip_double_super.png", 80, 40)
    seats = {1: (CX, 400), 2: (1100, 450), 3: (CX, 560), 4: (264, 450)}
    marks = {1: (CX - 200, 400), 2: (1180, 520), 3: (CX + 200, 560), 4: (184, 520)}
    children = [
        panel("panel_hide_bg", [0, 0], [W, H], visible=False, colour_=[0, 0, 0], opacity=150),
        panel(
            "panel_btn",
            [0, 0],
            [W, H],
            children=[
                button("btn_autohideCard", IMG + "table/btn_autohidecard.png", [CX - 200, CY + 150], [140, 60]),
                button("btn_hideCard", IMG + "table/btn_hidecard.png", [CX + 200, CY + 150], [140, 60]),
                image(
                    "img_hideCard",
                    IMG + "table/hide_num_bg.png",
                    [CX, CY + 150],
                    children=[
                        atlas("atlas_hide_num", [45, 25], "0", IMG + "table/digits.png"),
                    ],
                ),
                button("btn_tip", IMG + "table/btn_tip.png", [CX - 150, 300], [140, 60]),
                button("btn_outCard", IMG + "table/btn_outcard.png", [CX + 150, 300], [140, 60]),
            ],
        ),
    ]
    for v in range(1, 5):
        children.append({"type": "Node", "name": "Panel_outcard%d" % v, "pos": list(seats[v])})
        children.append(image("img_dipi_%d" % v, IMG + "table/dipi_pass.png", list(marks[v]), visible=False))
        children.append(image("img_double_%d" % v, IMG + "callcard/tip_nodouble.png", list(marks[v]), visible=False))
    children.append(image("unique_out_img", IMG + "table/unique_out.png", [CX, 250], visible=False))
    children.append(panel("panel_auto", [0, 0], [W, 300], visible=False, colour_=[0, 0, 0], opacity=120, touch=True))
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


def jiaozhu_ui():
    faces = ["btn_fang", "btn_mei", "btn_hong", "btn_hei", "btn_ntb", "btn_ntr", "btn_giveup"]
    inner = []
    for i, name in enumerate(faces):
        box(IMG + "callcard/" + name + ".png", 90, 110)
        box(IMG + "callcard/" + name + "_off.png", 90, 110)
        x = 60 + i * 100
        inner.append(button(name, IMG + "callcard/" + name + ".png", [x, 80], [90, 110], touch=False))
        inner.append(panel(name + "_bg", [x - 45, 25], [90, 110], touch=True))
    for i, name in enumerate(["label_fang", "label_mei", "label_hong", "label_hei"]):
        inner.append({"type": "Text", "name": name, "pos": [60 + i * 100, 15], "props": {"text": "0", "fontSize": 18}})
    box(IMG + "callcard/panel_bg.png", 720, 160)
    box(IMG + "callcard/btn_cancel.png", 60, 60)
    box(IMG + "callcard/btn_cancel_off.png", 60, 60)
    box(IMG + "callcard/title_callcard.png", 160, 36)
    box(IMG + "callcard/title_chaodi.png", 160, 36)
    box(IMG + "callcard/bankcontinue_tip_1.png", 260, 50)
    box(IMG + "callcard/bankcontinue_tip_2.png", 260, 50)
    box(IMG + "callcard/bankcontinue_wait.png", 260, 50)
    box(IMG + "callcard/level_digits.png", 280, 30)
    children = [
        image("Image_1", IMG + "callcard/panel_bg.png", [CX, CY], children=inner),
        button("btn_cancel", IMG + "callcard/btn_cancel.png", [CX + 390, CY + 70], [60, 60]),
        image("img_callcard", IMG + "callcard/title_callcard.png", [CX, CY + 100], visible=False),
        image("img_chaodi", IMG + "callcard/title_chaodi.png", [CX, CY + 100], visible=False),
        image(
            "bankcontinueImg",
            IMG + "callcard/bankcontinue_tip_1.png",
            [CX, CY + 140],
            visible=False,
            children=[
                atlas("level_num", [230, 25], "2", IMG + "callcard/level_digits.png"),
            ],
        ),
        image("bankcontinue_wait", IMG + "callcard/bankcontinue_wait.png", [CX, CY + 140], visible=False),
    ]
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


def double_ui():
    children = []
    for i, (name, art) in enumerate([("btn_nodouble", "btn_nodouble"), ("btn_double", "btn_double"),
                                     ("btn_super_double", "btn_superdouble")]):
        box(IMG + "callcard/" + art + ".png", 150, 60)
        box(IMG + "callcard/" + art + "_off.png", 150, 60)
        children.append(button(name, IMG + "callcard/" + art + ".png", [CX - 200 + i * 200, CY], [150, 60]))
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


SOUNDS = {
    "effect": ["dispatchcard.mp3", "click.mp3", "out_card.mp3"],
    "voice/man": ["chaodi.mp3", "buchaodi.mp3", "throw_card.mp3"],
    "voice/woman": ["chaodi.mp3", "buchaodi.mp3", "throw_card.mp3"],
}


def sounds():
    source = os.path.join(ROOT, "TrelMoor", "sound", "effect", "clock.mp3")
    for folder, names in SOUNDS.items():
        for name in names:
            full = os.path.join(ROOT, "TrelMoor", "sound", folder, name)
            if os.path.exists(full):
                continue
            os.makedirs(os.path.dirname(full), exist_ok=True)
            shutil.copyfile(source, full)
            print("wrote", os.path.relpath(full, ROOT))


def main():
    cards_layer()
    jiaozhu_ui()
    double_ui()
    play_anim()
    sounds()


if __name__ == "__main__":
    main()
