#!/usr/bin/env python3
"""Writes the placeholder layouts, animations and art of the table's quest widgets: the corner
widgets (treasure box, novice countdown, lucky bag, more benefits), the more-benefits panel with
its five cells, the box's jump and open animations (with the "load_ani" and "open_ani" ranges),
the lucky bag's rings and glow. Always rewritten. Run from anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas, close_button  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import H, W, art, button, image, layout, panel, png, text  # noqa: E402

IMG = "TrelMoor/images/task/"
LOTTERY = "TrelMoor/images/lottery/"
ANI = "TrelMoor/animation/"
GOLD = (255, 214, 90, 255)

# The corner widgets stand at the right edge, between the score cards under the info bar and the
# east seat's name; their texts stand in a column to their left, above the seat's ready mark.
CORNER_X, CORNER_Y = 70, 536
TEXT_W, TEXT_RIGHT = 122, 130  # the column's width and its right edge's margin
TEXT_X = W - TEXT_RIGHT - TEXT_W // 2


def plate(path, w, h, fill, border=GOLD, label=None, size=20):
    canvas = Canvas(w, h)
    canvas.box(0, 0, w, h, fill, border)
    if label:
        draw_text(canvas, label, w // 2, h // 2, size, (255, 255, 255))
    art(path, canvas)


def button_plate(path, w, h, fill, label=None, size=20):
    """A button's face and its greyed disabled look ("_off")."""
    plate(path, w, h, fill, label=label, size=size)
    plate(path.replace(".png", "_off.png"), w, h, (128, 128, 128, 255), border=(92, 92, 92, 255), label=label, size=size)


def ring(path, size, rgba, width=8):
    """A ring of `width` pixels round a transparent middle."""
    outer, inner = size / 2, size / 2 - width

    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        return rgba if inner <= d <= outer else (0, 0, 0, 0)

    full = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png(size, size, pixel))
    print("wrote", path)


def right(node, margin):
    """Kept `margin` from the right edge whatever the screen's width."""
    node["layout"] = {"hEdge": "right", "right": margin}
    return node


def root(comment, children):
    return {"type": "Layer", "name": "root", "size": [W, H], "comment": comment + " (placeholder art)",
            "children": children}


def project(name, file, pos, tag, visible=True):
    node = {"type": "ProjectNode", "name": name, "tag": tag, "pos": pos, "props": {"file": file}}
    if not visible:
        node["visible"] = False
    return node


def animation(path, comment, child, length, anims=None, tracks=None):
    doc = {"type": "Node", "name": "root", "comment": comment + " (placeholder animation)", "children": [child],
           "timeline": {"fps": 60, "length": length, "anims": anims or {}, "tracks": tracks or []}}
    layout(path, doc)


def animations():
    plate(IMG + "box.png", 96, 80, (168, 96, 36, 255), label="宝箱")
    plate(IMG + "box_open.png", 96, 80, (230, 170, 60, 255), label="开箱")
    sprite = lambda name, file: {"type": "Sprite", "name": name, "props": {"image": file}}  # noqa: E731
    animation(ANI + "ani_baoxiang/01tiaodong.layout.json", "the jumping box", sprite("box", IMG + "box.png"), 60,
              tracks=[{"node": "box", "property": "pos",
                       "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [0, 8]},
                                {"frame": 60, "value": [0, 0]}]}])
    animation(ANI + "ani_baoxiang/03kaixiang.layout.json", "the opening box", sprite("box", IMG + "box_open.png"), 90,
              anims={"load_ani": [0, 40], "open_ani": [41, 90]},
              tracks=[{"node": "box", "property": "scale",
                       "keys": [{"frame": 0, "value": [1, 1]}, {"frame": 20, "value": [1.06, 0.94]},
                                {"frame": 40, "value": [1, 1]}, {"frame": 60, "value": [1.15, 1.15]},
                                {"frame": 90, "value": [1, 1]}]}])
    ring(LOTTERY + "glow.png", 120, (255, 236, 120, 140), width=10)
    animation(ANI + "ani_lottery/ani_lottery.layout.json", "the lucky bag's glow", sprite("glow", LOTTERY + "glow.png"),
              60, tracks=[{"node": "glow", "property": "opacity",
                           "keys": [{"frame": 0, "value": 255}, {"frame": 30, "value": 90}, {"frame": 60, "value": 255}]}])
    ring(IMG + "more_glow.png", 104, (140, 220, 255, 150), width=8)
    animation(ANI + "ani_morebenefit/ani_morebenefit.layout.json", "the more-benefits glow",
              sprite("glow", IMG + "more_glow.png"), 60,
              tracks=[{"node": "glow", "property": "opacity",
                       "keys": [{"frame": 0, "value": 255}, {"frame": 30, "value": 80}, {"frame": 60, "value": 255}]}])


def wrapped(name, pos, value, size, box):
    node = text(name, pos, value, size)
    node["size"] = box
    node["props"]["natural"] = False
    return node


def corner_widgets():
    y = CORNER_Y
    plate(IMG + "btn_clear.png", 8, 8, (0, 0, 0, 0), border=(0, 0, 0, 0))
    plate(IMG + "btn_clear_off.png", 8, 8, (0, 0, 0, 0), border=(0, 0, 0, 0))
    icon = image("reward_icon", "images/Task3/diamond.png", [W - 80, H - 150], visible=False, children=[
        text("reward_count", [60, 20], ".0", 22)])
    layout("TrelMoor/ui/TaskBoxLayer.layout.json", root("the treasure box corner widget", [
        right(project("box_jump", ANI + "ani_baoxiang/01tiaodong", [W - CORNER_X, y], 301), CORNER_X),
        right(project("box_open", ANI + "ani_baoxiang/03kaixiang", [W - CORNER_X, y], 302, visible=False), CORNER_X),
        right(button("btn_collect", IMG + "btn_clear.png", [W - CORNER_X, y], [100, 84]), CORNER_X - 50),
        right(wrapped("task_text", [TEXT_X, y + 31], "任务已完成，快去领取奖励吧", 16, [TEXT_W, 40]), TEXT_RIGHT),
        icon]))

    button_plate(IMG + "novice_bg.png", 120, 100, (46, 108, 186, 255), label="新手")
    layout("TrelMoor/ui/TaskNewPlayerLayer.layout.json", root("the novice countdown corner widget", [
        right(button("btn_more", IMG + "novice_bg.png", [W - CORNER_X, y], [120, 100]), CORNER_X - 60),
        right(text("time_text", [W - TEXT_RIGHT - 30, y + 24], "00.00", 22), TEXT_RIGHT)]))

    for name, colour in [("progress_1", (70, 60, 50, 255)), ("progress_2", (255, 200, 60, 255))]:
        ring(LOTTERY + name + ".png", 112, colour)
    plate(LOTTERY + "btn_ani_icon_1.png", 64, 64, (196, 48, 48, 255), label="福", size=30)
    plate(LOTTERY + "lucky_bag_img.png", 56, 56, (196, 48, 48, 255), label="福袋", size=18)
    layout("TrelMoor/ui/TaskLotteryLayer.layout.json", root("the lucky bag corner widget", [
        right({"type": "Node", "name": "btn_node", "pos": [W - CORNER_X, y]}, CORNER_X),
        right({"type": "Node", "name": "complete_node", "pos": [W - CORNER_X, y], "visible": False}, CORNER_X),
        right(text("count_text", [W - TEXT_RIGHT - 15, y + 14], "0/3", 20), TEXT_RIGHT),
        right(wrapped("task_text", [TEXT_X, y + 41], "完成3局送福袋", 16, [TEXT_W, 24]), TEXT_RIGHT)]))

    button_plate(IMG + "more_btn.png", 96, 96, (52, 140, 84, 255), label="福利")
    layout("TrelMoor/ui/game_morebenefit_node.layout.json", root("the more-benefits corner widget", [
        right({"type": "Node", "name": "anim_node", "pos": [W - CORNER_X, y]}, CORNER_X),
        right(button("btn_more", IMG + "more_btn.png", [W - CORNER_X, y], [96, 96]), CORNER_X - 48)]))


CELL_W, CELL_H = 184, 230


def cell(name, title, colour, children, title_y=CELL_H // 2 - 28):
    button_plate(IMG + "cell_" + name + ".png", CELL_W, CELL_H, colour)
    btn = button("btn", IMG + "cell_" + name + ".png", [0, 0], [CELL_W, CELL_H])
    heading = text("title", [0, title_y], title, 24)
    layout("TrelMoor/ui/benefit/" + name + ".layout.json",
           {"type": "Node", "name": "root", "comment": "the more-benefits cell " + name + " (placeholder art)",
            "children": [btn, heading] + children})


def panel_layouts():
    plate(IMG + "benefit_bg.png", 820, 380, (30, 40, 52, 240))
    art(IMG + "btn_close.png", close_button(48))
    art(IMG + "btn_close_off.png", close_button(48, fill=(128, 128, 128, 255)))
    # Four cells fit; with all five the strip scrolls.
    scroll = {"type": "ScrollView", "name": "scroll_view", "pos": [20, 40], "size": [780, 280],
              "props": {"direction": "horizontal", "innerSize": [780, 280], "bounce": True, "touch": True, "clip": True}}
    bg = image("bg_img", IMG + "benefit_bg.png", [W // 2, H // 2], children=[
        text("title", [410, 350], "更多福利", 26), scroll,
        button("btn_close", IMG + "btn_close.png", [786, 346], [48, 48])])
    bg["layout"] = {"hEdge": "center"}
    area = panel("touch_area", [0, 0], [W, H], colour_=[0, 0, 0], opacity=120, touch=True)
    area["layout"] = {"stretchWidth": True, "stretchHeight": True}
    layout("TrelMoor/ui/MoreBenefit.layout.json", root("the more-benefits panel", [area, bg]))

    ring(LOTTERY + "progressState_1.png", 96, (70, 60, 50, 255), width=7)
    ring(LOTTERY + "progressState_2.png", 96, (255, 200, 60, 255), width=7)
    low = -CELL_H // 2
    cell("gift", "限时充值", (196, 78, 48, 255), [text("time_text", [0, low + 40], "30:00", 24)])
    cell("guess", "对局竞猜", (222, 128, 30, 255), [wrapped("task_text", [0, low + 40], "下一局押注赢金币", 16, [170, 40])])
    cell("lucky", "福袋", (150, 40, 90, 255), [text("count_text", [0, low + 70], "0/3", 22),
                                              wrapped("task_text", [0, low + 32], "完成3局送福袋", 16, [170, 40])],
         title_y=-8)  # under the ring the code puts at the top of the button
    cell("novice_gift", "新手奖励", (46, 108, 186, 255), [text("time_text", [0, low + 40], "00:00", 24)])
    cell("treasure", "任务宝箱", (52, 140, 84, 255), [wrapped("task_text", [0, low + 40], "完成任务领宝箱", 16, [170, 40])])


def main():
    animations()
    corner_widgets()
    panel_layouts()


if __name__ == "__main__":
    main()
