#!/usr/bin/env python3
"""Writes the placeholder layouts, art and sounds of the player card (UserInfoUI) and the props
layer (prop_layer): the card's plate, badges, prop icons, own-item images and void-suit toggles,
and per interactive prop a flying image, an animation with its "event_start" and "event_end"
frame events, and a sound. Always rewritten. Run from anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import ROOT, H, W, art, button, image, layout, panel  # noqa: E402
import placeholder_sounds as sounds  # noqa: E402

PLAYER = "TrelMoor/images/player/"
ITEM = "TrelMoor/images/item/"
PROP = "TrelMoor/images/prop/"
CARD = "TrelMoor/images/userinfo/"
FONT = "TrelMoor/images/panels/gold_font.png"  # glyphs from "-": "-", "." (plus), "/" (minus), digits
EDGE = (255, 236, 180, 255)

# The interactive props: name, sign on the icon, colour.
PROPS = [("good", "赞", (60, 150, 230)), ("egg", "蛋", (235, 220, 170)), ("flower", "花", (230, 90, 150)),
         ("brick", "砖", (170, 80, 50)), ("heart", "心", (220, 40, 60)), ("bomb", "雷", (70, 90, 60))]
ITEMS = [("item_7_1.png", "清零"), ("item_2012_1.png", "双倍"), ("jipaiqi_1.png", "记牌")]
GAPS = [("方", (200, 40, 50)), ("梅", (30, 30, 40)), ("红", (200, 40, 50)), ("黑", (30, 30, 40)), ("主", (170, 110, 20))]

CARD_W, CARD_H = 640, 420


def plate(path, w, h, fill, edge=EDGE, words=None, size=None, rgb=(255, 255, 255)):
    canvas = Canvas(w, h)
    canvas.box(0, 0, w, h, fill, edge)
    if words:
        draw_text(canvas, words, w // 2, h // 2, size or min(h - 8, 22), rgb, (0, 0, 0))
    art(path, canvas)


def text(name, pos, value="", size=20, colour=(255, 255, 255), anchor=(0, 0.5), visible=True, children=None):
    node = {"type": "Text", "name": name, "pos": pos, "anchor": list(anchor),
            "props": {"text": value, "fontSize": size, "textColor": list(colour)}}
    if not visible:
        node["visible"] = False
    if children:
        node["children"] = children
    return node


def atlas(name, pos, value="0", visible=True):
    node = {"type": "TextAtlas", "name": name, "pos": pos,
            "props": {"text": value, "charMap": FONT, "itemWidth": 18, "itemHeight": 24, "startChar": "-"}}
    if not visible:
        node["visible"] = False
    return node


def badge(name, text_name, path, pos, size, visible=True):
    node = image(name, path, pos, size=size, visible=visible,
                 children=[text(text_name, [size[0] // 2, size[1] // 2], "0", 16, anchor=(0.5, 0.5))])
    return node


def row(name, icon_name, icon_path, size, extra):
    w, h = size
    tile = panel(name, [0, 0], [w, h], children=[image(icon_name, icon_path, [w // 2, 64], size=[56, 56])] + extra)
    tile["props"]["touch"] = True
    return tile


def card_art():
    plate(CARD + "bg.png", CARD_W, CARD_H, (34, 40, 52, 240))
    plate(CARD + "head_bg.png", 108, 108, (30, 40, 36, 220), (230, 200, 120, 255))
    plate(CARD + "hold_bg.png", 40, 22, (40, 120, 60, 240), (200, 255, 200, 255))
    plate(CARD + "price_bg.png", 80, 22, (120, 80, 20, 240), (255, 220, 120, 255))
    plate(CARD + "time_bg.png", 150, 22, (40, 120, 60, 240), (200, 255, 200, 255))
    plate(CARD + "gap_bg.png", 600, 84, (20, 20, 28, 160), (160, 160, 160, 255))
    plate(CARD + "double_mark.png", 80, 30, (200, 60, 40, 255), EDGE, "双倍中", 18)
    plate(CARD + "btn_addfriend.png", 110, 44, (46, 108, 186, 255))
    for name, sign, rgb in PROPS:
        plate(PLAYER + name + ".png", 56, 56, rgb + (255,), EDGE, sign, 30)
        plate(PROP + name + ".png", 48, 48, rgb + (255,), EDGE, sign, 26)
    for path, words in ITEMS:
        plate(ITEM + path, 56, 56, (90, 60, 140, 255), EDGE, words, 20)
    for i, (sign, rgb) in enumerate(GAPS, 1):
        plate(PLAYER + "big_icon_%d.png" % i, 56, 56, (245, 245, 235, 255), (255, 200, 40, 255), sign, 30, rgb)
        plate(PLAYER + "big_icon_%d_1.png" % i, 56, 56, (120, 120, 120, 255), (70, 70, 70, 255), sign, 30,
              (200, 200, 200))


def user_info():
    card_art()
    stats = [("昵称", "label_name", 150, 385), ("魅力", "label_charm", 400, 385),
             ("财富", "label_gold", 150, 350), ("积分", "label_score", 400, 350),
             ("胜局", "label_winCnt", 150, 315), ("胜率", "label_winRate", 400, 315),
             ("托管率", "label_fleeRate", 150, 280)]
    children = [image("img_head_bg", CARD + "head_bg.png", [75, 345]),
                image("img_head", "faces/default.png", [75, 345], size=[100, 100])]
    for title, name, x, y in stats:
        children += [text(name + "_title", [x, y], title + "：", 20, (230, 210, 160)),
                     text(name, [x + 20 * (len(title) + 1), y], "", 20)]
    # The tickets show on the player's own card only: the title goes with the number.
    children.append(text("label_ticket", [460, 280], "", 20,
                         children=[text("label_ticket_title", [-60, 12], "奖券：", 20, (230, 210, 160))]))
    add = button("btn_addfriend", CARD + "btn_addfriend.png", [570, 240], [110, 44], title="加好友", title_size=22)
    add["props"]["disabled"] = CARD + "btn_addfriend.png"
    children += [add,
                 image("item_2012", CARD + "double_mark.png", [570, 240], visible=False),
                 text("prop_title", [320, 240], "互动道具", 22, (255, 230, 90), (0.5, 0.5), visible=False),
                 text("item_title", [320, 240], "我的道具", 22, (255, 230, 90), (0.5, 0.5), visible=False)]
    prop = row("prop_layout", "icon_img", PLAYER + "good.png", (96, 110), [
        atlas("diff_atlas", [24, 100], ".1"),
        badge("hold_bg", "num_text", CARD + "hold_bg.png", [74, 100], [40, 22]),
        badge("price_bg", "price_text", CARD + "price_bg.png", [48, 14], [80, 22])])
    item = row("item_layout", "item_img", ITEM + "item_7_1.png", (196, 110), [
        badge("hold_bg", "num_text", CARD + "time_bg.png", [98, 14], [150, 22]),
        badge("price_bg", "price_text", CARD + "price_bg.png", [98, 14], [80, 22])])
    for name, model in (("prop_list", prop), ("item_list", item)):
        children.append({"type": "ListView", "name": name, "pos": [20, 105], "size": [600, 112], "visible": False,
                         "props": {"direction": "horizontal", "itemMargin": 4, "scrollBar": False, "gravity": "center"},
                         "children": [model]})
    gap = image("GapBg", CARD + "gap_bg.png", [320, 52], visible=False, children=[
        button("Btn_card_%d" % i, PLAYER + "big_icon_%d_1.png" % i, [80 + (i - 1) * 110, 42], [56, 56])
        for i in range(1, 6)])
    for b in gap["children"]:
        b["props"]["disabled"] = b["props"]["normal"]
    children.append(gap)
    bg = image("bg_img", CARD + "bg.png", [W // 2, 250], children=children)
    bg["props"]["touch"] = True
    area = panel("touch_layout", [0, 0], [W, H], touch=True)
    area["layout"] = {"stretchWidth": True, "stretchHeight": True}
    layout("TrelMoor/ui/UserInfoUI.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the player card (placeholder art)",
            "children": [area, bg]})


# The seat anchors sit on the seat panels' faces (bottom, right, top, left); the right one keeps
# its margin as the panel does.
SEATS = {1: ([55, 49], None), 2: ([1195, 445], "right"), 3: ([475, 717], None), 4: ([59, 445], None)}


def seat_anchor(view):
    pos, edge = SEATS[view]
    node = {"type": "Node", "name": "player%d_node" % view, "pos": pos,
            "children": [atlas("count_atlas", [60, -35], ".2", visible=False)]}
    if edge == "right":
        node["layout"] = {"hEdge": "right", "right": W - pos[0]}
    return node


def prop_animation(name, sign, rgb):
    """A burst that grows and fades on the target, with its two frame events."""
    folder = "TrelMoor/animation/ani_prop/%s/" % name
    canvas = Canvas(96, 96)
    canvas.box(0, 0, 96, 96, rgb + (200,), (255, 255, 255, 255))
    draw_text(canvas, sign, 48, 48, 52, (255, 255, 255), (0, 0, 0))
    art(folder + "burst.png", canvas)
    timeline = {"fps": 60, "length": 60, "events": [{"frame": 1, "name": "event_start"}, {"frame": 60, "name": "event_end"}],
                "tracks": [{"node": "burst", "property": "scale",
                            "keys": [{"frame": 0, "value": [0.4, 0.4]}, {"frame": 20, "value": [1.2, 1.2]},
                                     {"frame": 30, "value": [1, 1]}]},
                           {"node": "burst", "property": "opacity",
                            "keys": [{"frame": 40, "value": 255}, {"frame": 60, "value": 0}]}]}
    layout(folder + name + ".layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder prop animation", "timeline": timeline,
            "children": [image("burst", folder + "burst.png", [0, 0])]})
    path = os.path.join(ROOT, "TrelMoor/sound/effect/%s.wav" % name)
    with open(path, "wb") as f:
        f.write(sounds.wav_bytes(sounds.samples("effect", name + ".mp3")))


def prop_layer():
    for name, sign, rgb in PROPS:
        prop_animation(name, sign, rgb)
    flights = panel("ani_layout", [0, 0], [W, H])
    flights["layout"] = {"stretchWidth": True, "stretchHeight": True}
    layout("TrelMoor/ui/prop_layer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the props layer (placeholder art)",
            "children": [seat_anchor(v) for v in range(1, 5)] + [flights]})


def main():
    user_info()
    prop_layer()


if __name__ == "__main__":
    main()
