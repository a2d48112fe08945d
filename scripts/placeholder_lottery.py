#!/usr/bin/env python3
"""Placeholder art and layouts of the prize wheels: the card game's wheel
(res/ui/ui_3/lottery_layer.layout.json) and the hall's lottery plug-in page
(res/plugin/tmPluginNewLottery/res/ui/lottery_layer.layout.json), one layout shape with every widget
the wheel looks up, their ring, draw and waiting animations, the wheel disc, pointer, buttons,
slot pictures and cost icons. Always rewritten. Run from anywhere. The sample wheel files under
res/lottery/ are data, kept by hand."""
import importlib.util
import math
import os

from placeholder_cards import Canvas, save
from placeholder_output import ROOT, layout_json
from placeholder_text import draw_text

HERE = os.path.dirname(os.path.abspath(__file__))
IMG = "images/Lottery3/"

WHEEL = 460          # the disc's size
SLOTS = 8
CENTRE = (330, 300)  # of the wheel in the panel
PANEL = (1120, 640)


def disc(path, size, colours):
    cv = Canvas(size, size)
    r = size / 2 - 1
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - size / 2, size / 2 - (y + 0.5)
            d = math.hypot(dx, dy)
            if d > r:
                continue
            if d > r - 8:
                cv.pixels[y][x] = (250, 210, 110, 255)
                continue
            # Slot k spans 45 degrees centred (k - 1) x 45 clockwise from the top.
            angle = (math.degrees(math.atan2(dx, dy)) + 360 + 22.5) % 360
            cv.pixels[y][x] = colours[int(angle // (360 / SLOTS)) % len(colours)] + (255,)
    save(ROOT, path, cv.png(png), True)


def ring(path, size, rgb, width):
    cv = Canvas(size, size)
    r = size / 2 - 1
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            if r - width <= d <= r:
                cv.pixels[y][x] = rgb + (255,)
    save(ROOT, path, cv.png(png), True)


def dot(path, size, rgb):
    cv = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            if math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) <= size / 2 - 0.5:
                cv.pixels[y][x] = rgb + (255,)
    save(ROOT, path, cv.png(png), True)


def round_button(path, size, fill, words):
    cv = Canvas(size, size)
    r = size / 2 - 1
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            if d <= r:
                cv.pixels[y][x] = (255, 230, 150, 255) if d > r - 4 else fill + (255,)
    draw_text(cv, words, size // 2, size // 2, size // 4, (255, 255, 255), shadow=(60, 20, 0))
    save(ROOT, path, cv.png(png), True)


def plate(path, w, h, fill, words, size=None):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), (255, 225, 150, 255))
    if words:
        draw_text(cv, words, w // 2, h // 2, size or min(h - 12, 30), (255, 255, 255), shadow=(50, 20, 0))
    save(ROOT, path, cv.png(png), True)


def pointer(path, w, h):
    cv = Canvas(w, h)
    for y in range(h):
        half = (w / 2) * (1 - y / h)
        for x in range(w):
            if abs(x + 0.5 - w / 2) <= half:
                cv.pixels[y][x] = (230, 60, 40, 255)
    save(ROOT, path, cv.png(png), True)


PRIZES = [  # picture, words, colour
    ("wealth_small", "金币", (210, 160, 40)), ("thanks", "谢谢", (120, 120, 130)), ("diamond", "钻石", (60, 140, 220)),
    ("ticket", "奖券", (200, 80, 140)), ("wealth_big", "金币", (230, 120, 30)), ("phone_fare", "话费", (60, 170, 90)),
    ("card_counter", "记牌", (150, 90, 200)), ("goods", "实物", (200, 70, 60)),
]


def art():
    disc(IMG + "wheel_bg.png", WHEEL, [(150, 45, 40), (225, 150, 60)])
    ring(IMG + "outer_ring.png", WHEEL + 40, (250, 200, 90), 10)
    dot(IMG + "light.png", 14, (255, 250, 200))
    ring(IMG + "flash.png", WHEEL, (255, 250, 220), 6)
    dot(IMG + "waiting.png", 16, (255, 220, 120))
    pointer(IMG + "pointer.png", 40, 56)
    round_button(IMG + "lottery_btn.png", 130, (210, 50, 40), "抽奖")
    round_button(IMG + "lottery_btn_off.png", 130, (130, 120, 115), "抽奖")
    plate(IMG + "title.png", 300, 56, (190, 50, 40), "幸运转盘")
    plate(IMG + "collection_title.png", 300, 56, (160, 60, 150), "聚宝转盘")
    plate(IMG + "rule_btn.png", 150, 60, (170, 90, 40), "活动规则")
    plate(IMG + "right_btn.png", 150, 60, (170, 90, 40), "")
    plate(IMG + "approach_label.png", 110, 40, (170, 90, 40), "赚次数", 26)
    plate(IMG + "recharge_label.png", 110, 40, (170, 90, 40), "去充值", 26)
    plate(IMG + "go_btn.png", 110, 50, (60, 150, 80), "前往")
    plate(IMG + "panel_bg.png", 64, 64, (70, 35, 25), "")
    plate(IMG + "list_bg.png", 64, 64, (90, 45, 30), "")
    plate(IMG + "wan.png", 30, 30, (200, 60, 40), "万", 22)
    plate(IMG + "yi.png", 30, 30, (200, 60, 40), "亿", 22)
    for name, words, fill in PRIZES:
        plate("lottery/items/%s.png" % name, 64, 64, fill, words, 24)


def node(kind, name, pos=None, **extra):
    out = {"type": kind, "name": name}
    if pos is not None:
        out["pos"] = list(pos)
    out.update(extra)
    return out


def text(name, pos, words, size, colour=(255, 240, 200), **extra):
    return node("Text", name, pos, props={"text": words, "fontSize": size, "textColor": list(colour)}, **extra)


def image(name, pos, path, **extra):
    return node("ImageView", name, pos, props={"image": path}, **extra)


def button(name, pos, normal, disabled=None, **extra):
    props = {"normal": normal, "title": ""}
    if disabled:
        props["disabled"] = disabled
    return node("Button", name, pos, props=props, **extra)


def slots():
    """item_k and item_text_k on the disc: slot k at (k - 1) x 45 degrees clockwise from the pointer."""
    out = []
    c = WHEEL / 2
    for k in range(1, SLOTS + 1):
        a = math.radians((k - 1) * 360 // SLOTS)
        for name, radius in (("item_%d" % k, 170), ("item_text_%d" % k, 118)):
            pos = [round(c + radius * math.sin(a), 1), round(c + radius * math.cos(a), 1)]
            rot = (k - 1) * 360 // SLOTS
            if name.startswith("item_text"):
                out.append(text(name, pos, "奖品", 20, rot=rot))
            else:
                out.append(image(name, pos, "lottery/items/thanks.png", rot=rot))
    return out


def panel(name, scroll, inner, close):
    w, h = PANEL
    return node("Panel", name, [0, 0], size=[w, h], visible=False,
                props={"bgColor": [30, 15, 10], "bgOpacity": 235, "touch": True},
                children=[node("ScrollView", scroll, [140, 60], size=[840, 470],
                               props={"direction": "vertical", "bounce": True, "scrollBar": False}, children=inner),
                          button(close, [1060, 580], "images/Common3/btn_close.png")])


def layout(title, comment):
    w, h = PANEL
    cx, cy = CENTRE
    approach_row = node("Panel", "example_item", [0, 0], size=[840, 110], props={"bgImage": IMG + "list_bg.png"},
                        children=[text("way_text", [30, 80], "", 28, anchor=[0, 0.5]),
                                  text("detail_text", [30, 35], "", 22, (230, 210, 170), anchor=[0, 0.5]),
                                  button("approach_btn", [760, 55], IMG + "go_btn.png")])
    win_row = node("Panel", "win_example", [0, 0], size=[400, 40],
                   children=[text("nickname", [100, 20], "", 22), text("prize_text", [290, 20], "", 22, (255, 210, 90))])
    children = [
        image("title", [w / 2, 605], IMG + title),
        button("close_btn", [1075, 600], "images/Common3/btn_close.png"),
        node("ProjectNode", "lottery_outer_ani", [cx - 250, cy - 250], tag=1071,
             props={"file": "animation/lottery_outer_ani"}),
        node("ImageView", "lottery_items", [cx, cy], props={"image": IMG + "wheel_bg.png"}, children=slots()),
        node("ProjectNode", "lottery_inner_ani", [cx - WHEEL / 2, cy - WHEEL / 2], tag=1072,
             props={"file": "animation/lottery_inner_ani"}),
        image("lottery_pointer", [cx, cy + WHEEL / 2 + 10], IMG + "pointer.png"),
        button("lottery_btn", [cx, cy], IMG + "lottery_btn.png", IMG + "lottery_btn_off.png"),
        image("luckybag_img", [700, 520], IMG + "lucky_bag_img.png"),
        text("lottery_total_num", [790, 520], "0", 30, anchor=[0.5, 0.5]),
        image("wan_img", [860, 520], IMG + "wan.png"),
        image("yi_img", [860, 520], IMG + "yi.png"),
        image("cost_img", [940, 520], IMG + "lucky_bag_img.png", scale=0.75),
        text("cost_num", [1010, 520], "/1", 28, anchor=[0.5, 0.5]),
        node("ImageView", "win_list_bg", [860, 300], size=[440, 280],
             props={"image": IMG + "list_bg.png", "scale9": True, "capInsets": [8, 8, 48, 48]}),
        node("ListView", "win_list", [660, 180], size=[400, 240],
             props={"direction": "vertical", "itemMargin": 4, "bounce": False, "scrollBar": False, "clip": True},
             children=[win_row]),
        node("ProjectNode", "waiting_ani", [860, 300], tag=1073, props={"file": "animation/lottery_waiting_ani"}),
        button("rule_btn", [760, 90], IMG + "rule_btn.png"),
        node("Button", "right_top_btn", [960, 90], props={"normal": IMG + "right_btn.png", "title": ""},
             children=[image("label_img", [75, 30], IMG + "approach_label.png")]),
        panel("rule_panel", "rule_scrollView",
              [node("Text", "rule_text", [0, 0], anchor=[0, 0], size=[840, 100],
                    props={"text": "", "fontSize": 24, "textColor": [255, 240, 200], "natural": False})], "rule_close_btn"),
        panel("approach_panel", "approach_scrollView", [approach_row], "approach_close_btn"),
    ]
    return {"comment": comment + " Placeholder art (scripts/placeholder_lottery.py).",
            "type": "Node", "name": "root", "size": [1364, 768],
            "children": [node("ImageView", "lottery_bg", [682, 384], size=[w, h],
                              layout={"hEdge": "center", "vEdge": "center"},
                              props={"image": IMG + "panel_bg.png", "scale9": True, "capInsets": [8, 8, 48, 48]},
                              children=children)]}


def animations():
    lights = []
    tracks = []
    r = WHEEL / 2 + 10
    for i in range(12):
        a = math.radians(i * 30)
        name = "light_%d" % i
        lights.append(node("Sprite", name, [250 + r * math.sin(a), 250 + r * math.cos(a)], props={"image": IMG + "light.png"}))
        on, off = (0, 30) if i % 2 else (30, 0)
        tracks.append({"node": name, "property": "visible", "keys": [{"frame": on, "value": True}, {"frame": off, "value": False}]})
    outer = {"comment": "The wheel's ring: its lights blink in turn. Placeholder.", "type": "Node", "name": "outer",
             "size": [500, 500], "children": [image("ring", [250, 250], IMG + "outer_ring.png")] + lights,
             "timeline": {"fps": 60, "length": 59, "tracks": tracks}}
    inner = {"comment": "A draw's flash over the disc, played once. Placeholder.", "type": "Node", "name": "inner",
             "size": [WHEEL, WHEEL], "children": [node("Sprite", "flash", [WHEEL / 2, WHEEL / 2], props={"image": IMG + "flash.png"})],
             "timeline": {"fps": 60, "length": 40, "tracks": [
                 {"node": "flash", "property": "opacity", "keys": [{"frame": 0, "value": 255}, {"frame": 40, "value": 0}]}]}}
    dots = []
    wait_tracks = []
    for i in range(3):
        name = "dot_%d" % i
        dots.append(node("Sprite", name, [-30 + 30 * i, 0], props={"image": IMG + "waiting.png"}))
        wait_tracks.append({"node": name, "property": "visible",
                            "keys": [{"frame": 0, "value": False}, {"frame": 15 * (i + 1), "value": True}]})
    waiting = {"comment": "Waiting for the winners: three dots appear in turn. Placeholder.", "type": "Node",
               "name": "waiting", "children": dots, "timeline": {"fps": 60, "length": 60, "tracks": wait_tracks}}
    for name, doc in (("lottery_outer_ani", outer), ("lottery_inner_ani", inner), ("lottery_waiting_ani", waiting)):
        save(ROOT, "animation/%s.layout.json" % name, layout_json(doc))


def main():
    art()
    animations()
    save(ROOT, "ui/ui_3/lottery_layer.layout.json", layout_json(layout("title.png", "The card game's prize wheel.")))
    save(ROOT, "plugin/tmPluginNewLottery/res/ui/lottery_layer.layout.json",
         layout_json(layout("title.png", "The hall's prize wheel page.")))


if __name__ == "__main__":
    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = _placeholders.png
    main()
