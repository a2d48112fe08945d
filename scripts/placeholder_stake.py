#!/usr/bin/env python3
"""Writes the placeholder layouts and art of the table's paid tools: the card counter
(GameCardsHelper, its slots generated), the multiplier breakdown (GameDoubleInfo) and the wager
offer (DepositEgg), and of the achievement toast (GameAchLayer). Always rewritten. Run from
anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas, close_button  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import CX, CY, H, W, art, button, face_pair, image, layout, panel, text  # noqa: E402

IMG = "TrelMoor/images/stake/"
EDGE = (255, 236, 180, 255)


def plate(path, w, h, fill, border=(255, 214, 90, 255)):
    canvas = Canvas(w, h)
    canvas.box(0, 0, w, h, fill, border)
    art(path, canvas)


def screen_area(name, opacity):
    area = panel(name, [0, 0], [W, H], colour_=[0, 0, 0], opacity=opacity, touch=True)
    area["layout"] = {"stretchWidth": True, "stretchHeight": True}
    return area


def double_info():
    """Four rows, title and value: common, the player's, the opponents' average and the total."""
    plate(IMG + "intro_bg.png", 300, 220, (36, 36, 44, 235))
    rows = []
    for i, (name, title) in enumerate([("time_common", "底倍"), ("time_mine", "我的加倍"), ("time_other", "对手加倍"),
                                       ("time_total", "总倍数")]):
        y = 180 - i * 46
        rows += [text(name + "_title", [90, y], title, 22), text(name, [220, y], "1", 24)]
    intro = image("img_intro", IMG + "intro_bg.png", [260, 300], children=rows)
    layout("TrelMoor/ui/GameDoubleInfo.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the multiplier breakdown (placeholder art)",
            "children": [screen_area("touchLayer", 0), intro]})


def deposit_egg():
    """The offer's plate with its cost, and the three buttons under it."""
    plate(IMG + "deposit_bg.png", 520, 280, (120, 40, 36, 240))
    art(IMG + "btn_close.png", close_button(44))
    art(IMG + "btn_close_off.png", close_button(44, fill=(128, 128, 128, 255)))
    for name, fill in [("btn_next", (90, 96, 110, 255)), ("btn_get", (46, 108, 186, 255)),
                       ("btn_devote", (222, 128, 30, 255))]:
        face_pair(IMG + name + ".png", 200, 64, fill, EDGE)
    plate_node = image("depositBg", IMG + "deposit_bg.png", [CX, CY + 40], children=[
        text("title", [260, 240], "对局竞猜", 30),
        text("cost_title", [200, 140], "投入金币：", 24),
        text("Text_cost", [330, 140], "0", 28),
        text("tip", [260, 70], "猜中本局胜负，赢取更多金币", 20),
        button("btn_close", IMG + "btn_close.png", [500, 260], [44, 44])])
    buttons = [button("Btn_next", IMG + "btn_next.png", [CX - 215, CY - 170], [200, 64], title="下次再说"),
               button("Btn_get", IMG + "btn_get.png", [CX + 215, CY - 170], [200, 64], title="获取金币"),
               button("Btn_devote", IMG + "btn_devote.png", [CX + 215, CY - 170], [200, 64], title="投入")]
    bg = panel("Panel_bg", [CX, CY], [W, H], children=[plate_node] + buttons)
    bg["anchor"] = [0.5, 0.5]
    layout("TrelMoor/ui/DepositEgg.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the wager offer (placeholder art)",
            "children": [screen_area("touchLayer", 120), bg]})


CARD = "TrelMoor/images/card/"
SLOT_SCALE = 0.5  # the small cards are 54 x 71


def card_slot(name, card, pos):
    return {"type": "ImageView", "name": name, "pos": pos, "scale": SLOT_SCALE,
            "props": {"image": {"frame": CARD + "card_%x.png" % card}}}


def counter():
    """The counter button, and the record panel with its two views: by suit (two slots per card of
    the decks, four for the jokers) and by seat (28 slots per seat row)."""
    plate(IMG + "counter_bg.png", 980, 470, (30, 40, 52, 240))
    plate(IMG + "confirm_bg.png", 420, 200, (60, 44, 30, 250))
    for name, fill in [("btn_jipaiqi", (52, 140, 84, 255)), ("btn_tab", (46, 108, 186, 255)), ("btn_use", (222, 128, 30, 255))]:
        face_pair(IMG + name + ".png", 120, 56, fill, EDGE)
    suits = []
    for row, suit in enumerate([4, 3, 2, 1]):
        y = 330 - row * 62
        suits.append(text("suit_%d" % suit, [40, y], "♠♥♣♦"[row], 26))
        for value in range(1, 14):
            for copy in range(2):
                x = 80 + ((value - 1) * 2 + copy) * 29
                suits.append(card_slot("card_%d%d%d" % (suit, value, copy), suit * 16 + value, [x, y]))
    for i, (value, copy) in enumerate([(14, 0), (14, 1), (15, 0), (15, 1)]):
        suits.append(card_slot("card_5%d%d" % (value, copy), 0x50 + value, [80 + i * 34, 82]))
    seats = []
    for row, title in enumerate(["自己", "右家", "对家", "左家"]):
        y = 330 - row * 70
        seats.append(text("seat_%d" % row, [40, y], title, 20))
        for place in range(28):
            slot = {"type": "ImageView", "name": "card_%d%d" % (row, place), "pos": [96 + place * 29, y],
                    "scale": SLOT_SCALE, "props": {"image": ""}}
            seats.append(slot)
    colour_panel = panel("panel_color", [20, 20], [940, 370], children=suits)
    chair_panel = panel("panel_chair", [20, 20], [940, 370], children=seats, visible=False)
    confirm = image("use_ok", IMG + "confirm_bg.png", [490, 235], visible=False, children=[
        text("ask", [210, 150], "使用一个记牌器？", 24),
        image("jipaiqi_cnt", IMG + "btn_jipaiqi.png", [120, 80], children=[
            text("cnt_title", [30, 28], "剩余", 18),
            {"type": "TextAtlas", "name": "label_cnt", "pos": [84, 28],
             "props": {"text": "0", "charMap": "TrelMoor/images/panels/gold_font.png", "itemWidth": 18,
                       "itemHeight": 24, "startChar": "-"}}]),
        button("btn_use", IMG + "btn_use.png", [300, 80], [120, 56], title="使用", title_size=24)])
    record = image("jipaiqi_bg", IMG + "counter_bg.png", [CX, CY + 40], visible=False, children=[
        button("btn_color", IMG + "btn_tab.png", [400, 430], [120, 56], title="按花色", title_size=22),
        button("btn_chair", IMG + "btn_tab.png", [580, 430], [120, 56], title="按座位", title_size=22),
        colour_panel, chair_panel, confirm])
    record["props"]["touch"] = True
    record["layout"] = {"hEdge": "center"}
    area = screen_area("touchLayer", 0)
    jipaiqi = button("btn_Jipaiqi", IMG + "btn_jipaiqi.png", [70, 600], [120, 56], visible=False, title="记牌器",
                     title_size=22)
    layout("TrelMoor/ui/GameCardsHelper.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the card counter (placeholder art)",
            "children": [area, jipaiqi, record]})


ACH = "TrelMoor/animation/ani_ach/"


def ach_layer():
    """The achievement toast: icon, name, reward count and a small shine that plays with it."""
    plate(IMG + "ach_bg.png", 300, 90, (60, 44, 30, 240))
    plate(ACH + "shine.png", 60, 60, (255, 240, 160, 120), (255, 240, 160, 200))
    shine = {"fps": 60, "length": 40, "tracks": [{"node": "shine", "property": "opacity",
                                                  "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255},
                                                           {"frame": 40, "value": 0}]}]}
    layout(ACH + "ach_shine.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder achievement shine", "timeline": shine,
            "children": [image("shine", ACH + "shine.png", [0, 0])]})
    toast = image("img_bg", IMG + "ach_bg.png", [W + 320, H - 170], visible=False, children=[
        image("img_ach", "achievement/icon/ac_1.png", [45, 45], size=[64, 64]),
        text("text_ach", [185, 60], "", 22),
        {"type": "TextAtlas", "name": "atlas_ach_count", "pos": [185, 25],
         "props": {"text": ".0", "charMap": "TrelMoor/images/panels/gold_font.png", "itemWidth": 18,
                   "itemHeight": 24, "startChar": "-"}},
        {"type": "ProjectNode", "name": "FileNode", "tag": 77, "pos": [45, 45],
         "props": {"file": ACH + "ach_shine.csb"}}])
    layout("TrelMoor/ui/GameAchLayer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the achievement toast (placeholder art)",
            "children": [toast]})


def main():
    ach_layer()
    counter()
    double_info()
    deposit_egg()


if __name__ == "__main__":
    main()
