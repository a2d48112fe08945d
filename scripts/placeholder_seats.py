#!/usr/bin/env python3
"""Writes the placeholder layouts and art of the table's seats and background: the four seat
panels (PlayersLayer) with their marks, bubbles, void-suit notes and the player's own info row,
the table background (GameEnterLayer) with its clock and network icon, the emoticon and network
sprite sheets, the purchase hint's frames and arrows, looping layouts for the equipment table's
head frames and table themes, the ready panels with their matching animations, and the info
bar with its badges. Always rewritten. Run from anywhere."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas, save  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import ROOT, button, face_pair, image, layout, panel, png  # noqa: E402
from placeholder_panels import ATLAS_CHARS, GLYPHS  # noqa: E402

W, H = 1364, 768
IMG = "TrelMoor/images/"
PLAYER = IMG + "player/"
# The own amount's number font: "." is its decimal point, "/" the long minus glyph.
AMOUNT_FONT = PLAYER + "amount_font.png"
HEAD = 70


def art(path, canvas):
    save(ROOT, path, canvas.png(png), True)


def plate(path, w, h, fill, edge, words=None, size=None, rgb=(255, 255, 255)):
    canvas = Canvas(w, h)
    canvas.box(0, 0, w, h, fill, edge)
    if words:
        draw_text(canvas, words, w // 2, h // 2, size or min(h - 8, 22), rgb, (0, 0, 0))
    art(path, canvas)


def text(name, pos, value, size=20, anchor=None, colour=(255, 255, 255), visible=True):
    node = {"type": "Text", "name": name, "pos": pos,
            "props": {"text": value, "fontSize": size, "textColor": list(colour)}}
    if anchor:
        node["anchor"] = anchor
    if not visible:
        node["visible"] = False
    return node


def hidden(node):
    node["visible"] = False
    return node


def touchable(node):
    node["props"]["touch"] = True
    return node


def anchored(node, anchor):
    node["anchor"] = anchor
    return node


def scale9(node):
    node["props"]["scale9"] = True
    node["props"]["capInsets"] = [6, 6, 4, 4]
    return node


# --- art ---

MARKS = {
    "banker.png": ((28, 28), (200, 50, 40, 255), "庄", 18),
    "offline.png": ((60, 26), (90, 90, 100, 240), "离线", 18),
    "delegate.png": ((60, 26), (40, 110, 170, 240), "托管", 18),
    "ready.png": ((60, 30), (50, 150, 70, 240), "准备", 20),
    "fang.png": ((28, 28), (210, 150, 30, 255), "房", 18),
    "sit.png": ((HEAD, HEAD), (40, 60, 50, 200), "坐下", 22),
}
# The five void-suit notes: diamonds, clubs, hearts, spades and trumps.
GAP_ICONS = [("方", (200, 40, 50)), ("梅", (30, 30, 40)), ("红", (200, 40, 50)), ("黑", (30, 30, 40)),
             ("主", (170, 110, 20))]


def seat_art():
    for name, ((w, h), fill, words, size) in MARKS.items():
        plate(PLAYER + name, w, h, fill, (255, 240, 200, 255), words, size)
    plate(PLAYER + "head_bg.png", 80, 80, (30, 40, 36, 220), (230, 200, 120, 255))
    plate(PLAYER + "name_bg.png", 24, 24, (20, 20, 28, 170), (120, 110, 90, 255))
    plate(PLAYER + "gold_bg.png", 24, 24, (20, 20, 28, 170), (200, 170, 60, 255))
    plate(PLAYER + "times_bg.png", 24, 24, (60, 30, 20, 200), (240, 190, 80, 255))
    plate(PLAYER + "btn_times.png", 26, 26, (200, 120, 30, 255), (255, 240, 200, 255), "?", 18)
    plate(PLAYER + "chat_bg.png", 24, 24, (250, 250, 240, 235), (120, 120, 120, 255))
    plate(PLAYER + "baozi_bg.png", 80, 80, (250, 250, 240, 200), (120, 120, 120, 255))
    plate(PLAYER + "gap_bg.png", 32, 180, (20, 20, 28, 160), (160, 160, 160, 255))
    for k, (words, rgb) in enumerate(GAP_ICONS, 1):
        plate(PLAYER + "gap_%d.png" % k, 26, 26, (245, 245, 235, 255), (90, 90, 90, 255), words, 18, rgb)
    for path, digit in (("jinbishuzi_wan.png", "万"), ("jinbishuzi_yi.png", "亿")):
        plate(PLAYER + path, 24, 24, (0, 0, 0, 0), (0, 0, 0, 0), digit, 20, (255, 210, 60))
    for path, rgb in (("maincardsline.png", (255, 210, 60, 255)), ("addtioncardsline.png", (90, 220, 120, 255))):
        canvas = Canvas(24, 24)
        canvas.box(0, 0, 24, 24, (0, 0, 0, 0), rgb)
        art(IMG + "guide/" + path, canvas)
    for path, rgb in (("adversary_arow.png", (240, 80, 60, 255)), ("companion_arow.png", (80, 200, 120, 255))):
        canvas = Canvas(40, 30)
        for x in range(40):
            half = int(15 * (1 - x / 40))
            canvas.fill(x, 15 - half, 1, 2 * half + 1, rgb)
        art(IMG + "guide/" + path, canvas)


def amount_font():
    glyphs = dict(GLYPHS)
    glyphs["."] = ["00000", "00000", "00000", "00000", "00000", "01100", "01100"]
    canvas = Canvas(18 * len(ATLAS_CHARS), 24)
    for i, ch in enumerate(ATLAS_CHARS):
        for gy, bits in enumerate(glyphs[ch]):
            for gx, bit in enumerate(bits):
                if bit == "1":
                    canvas.fill(i * 18 + 2 + gx * 3, 2 + gy * 3, 3, 3, (255, 210, 60, 255))
    art(AMOUNT_FONT, canvas)


def sheet(stem, frames):
    """One row of frames in one texture; frames: [(name, w, h, draw(canvas, x))]."""
    width = sum(w for _, w, _, _ in frames)
    height = max(h for _, _, h, _ in frames)
    canvas = Canvas(width, height)
    rects, x = {}, 0
    for name, w, h, draw in frames:
        draw(canvas, x, w, h)
        rects[name] = {"rect": [x, 0, w, h], "size": [w, h]}
        x += w
    art(stem + ".png", canvas)
    save(ROOT, stem + ".plist", json.dumps({"texture": stem + ".png", "frames": rects}, indent=1) + "\n")


def emoticon(n):
    def draw(canvas, x, w, h):
        hue = ((n * 47) % 200 + 40, (n * 89) % 200 + 40, (n * 131) % 200 + 40, 255)
        canvas.box(x, 0, w, h, hue, (40, 40, 40, 255))
        draw_text(canvas, str(n), x + w // 2, h // 2, 22, (255, 255, 255), (0, 0, 0))
    return draw


def bars(level, rgb):
    """A network icon: four rising bars, `level` of them lit from the left (4: all dim, no lag yet)."""
    def draw(canvas, x, w, h):
        for i in range(4):
            lit = i < (5 - level) if level < 4 else False
            bar = 6 + i * 6
            canvas.fill(x + 2 + i * 8, h - 2 - bar, 6, bar, rgb + (255,) if lit else (120, 120, 120, 255))
    return draw


def sheets():
    sheet("TrelMoor/plist/chat",
          [(IMG + "chat/%d.png" % n, 40, 40, emoticon(n)) for n in range(1, 17)])
    frames = []
    for kind, rgb in (("wifi", (90, 220, 120)), ("mobile", (90, 170, 250))):
        frames += [(IMG + "network/%s_%d.png" % (kind, level), 34, 30, bars(level, rgb)) for level in range(1, 5)]
    sheet("TrelMoor/plist/network", frames)


# --- the seat panels ---

def head_parts(view, x=45, y=45):
    # The marks on the face stay inside its box, which is what a tap on the face covers.
    parts = [
        image("img_headbg", PLAYER + "head_bg.png", [x, y], [HEAD, HEAD]),
        touchable(image("img_head", "faces/default.png", [x, y], [HEAD, HEAD],
                        children=[{"type": "Node", "name": "head_avatar", "pos": [HEAD // 2, HEAD // 2]}])),
        image("img_banker", PLAYER + "banker.png", [x - 20, y + 20], visible=False),
        hidden(image("img_off", PLAYER + "offline.png", [x, y])),
        hidden(image("img_delegate", PLAYER + "delegate.png", [x, y - 21])),
        hidden(image("img_fang", PLAYER + "fang.png", [x + 20, y + 20])),
        hidden(image("img_ready", PLAYER + "ready.png", [x, y - 73] if view == 3 else [x, y + 73])),
    ]
    return parts


def bubbles(view):
    """The chat bubble grows away from the screen's edge; the emoticon stands beside the face."""
    chat_pos, chat_anchor, text_anchor = {1: ([20, 175], [0, 0.5], [0, 0.5]), 2: ([-10, 120], [1, 0.5], [0, 0.5]),
                                          3: ([90, -25], [0, 0.5], [0, 0.5]), 4: ([90, 120], [0, 0.5], [0, 0.5])}[view]
    chat = hidden(anchored(scale9(image("img_chat", PLAYER + "chat_bg.png", chat_pos, [120, 40],
                                         children=[text("text_chat", [20, 20], "", 20, text_anchor,
                                                        (30, 30, 30))])), chat_anchor))
    baozi_pos = {1: [130, 165], 2: [-50, 45], 3: [260, 45], 4: [260, 45]}[view]
    baozi = hidden(image("img_baozi", PLAYER + "baozi_bg.png", baozi_pos,
                         children=[{"type": "Node", "name": "baozi_chat", "pos": [40, 8]}]))
    return [chat, baozi]


def own_panel():
    money = image("img_bg_gold", PLAYER + "gold_bg.png", [350, 45], [160, 34], children=[
        image("img_score", IMG + "common/jinbida.png", [18, 17], [24, 24]),
        {"type": "TextAtlas", "name": "text_score", "pos": [36, 17], "anchor": [0, 0.5],
         "props": {"text": "0", "charMap": AMOUNT_FONT, "itemWidth": 18, "itemHeight": 24, "startChar": ATLAS_CHARS[0]},
         "children": [anchored(hidden(image("suffix_img", PLAYER + "jinbishuzi_wan.png", [0, 12])), [0, 0.5])]}])
    times = touchable(image("times_bg_img", PLAYER + "times_bg.png", [500, 45], [100, 34], children=[
        text("times_text", [40, 17], "1", 22, None, (255, 230, 120)),
        touchable(image("btn_times", PLAYER + "btn_times.png", [84, 17]))]))
    children = head_parts(1) + [
        scale9(image("img_name_bg", PLAYER + "name_bg.png", [170, 45], [160, 34],
                     children=[text("text_name", [10, 17], "", 20, [0, 0.5])])),
        scale9(money), scale9(times)] + bubbles(1)
    return hidden(panel("Panel_1", [10, 4], [560, 90], children))


SIDE_PANELS = {
    # view: panel position, its layout, the void-suit holder's x
    2: ([1150, 400], {"hEdge": "right", "right": 14}, -20),
    3: ([430, 672], None, -20),
    4: ([14, 400], None, 215),
}


def side_panel(view):
    pos, place, gap_x = SIDE_PANELS[view]
    icons = [hidden(image("cardType_%d" % k, PLAYER + "gap_%d.png" % k, [16, 46 + 28 * (k - 1)])) for k in range(1, 6)]
    children = head_parts(view) + [
        text("text_name", [90, 62], "", 20, [0, 0.5]),
        image("img_score", IMG + "common/jinbida.png", [102, 28], [24, 24]),
        text("text_score", [118, 28], "", 20, [0, 0.5], (255, 220, 90)),
        hidden(anchored(image("img_gap_iconBg", PLAYER + "gap_bg.png", [gap_x, 90], children=icons), [0.5, 1])),
    ] + bubbles(view)
    node = hidden(panel("Panel_%d" % view, pos, [200, 90], children))
    if place:
        node["layout"] = place
    return node


def sit_buttons():
    """One seat button per view, on that view's face."""
    spots = {1: ([55, 49], None), 2: ([1195, 445], {"hEdge": "right", "right": 1364 - 1195 - HEAD // 2}),
             3: ([475, 717], None), 4: ([59, 445], None)}
    buttons = []
    for view, (pos, place) in spots.items():
        node = hidden(touchable(image("img_sit%d" % view, PLAYER + "sit.png", pos, [HEAD, HEAD])))
        if place:
            node["layout"] = place
        buttons.append(node)
    node = panel("Panel_sit", [0, 0], [W, H], buttons)
    node["layout"] = {"stretchWidth": True, "stretchHeight": True}
    return node


def players_layer():
    layout("TrelMoor/ui/PlayersLayer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H],
            "comment": "placeholder seat panels: the player's own at the bottom left, the others right, top and left",
            "children": [own_panel()] + [side_panel(v) for v in (2, 3, 4)] + [sit_buttons()]})


# --- the table background ---

def background_art():
    for name, fill, edge in (("bg_tm.png", (24, 96, 58, 255), (60, 140, 90, 255)),
                             ("bg_morvel.png", (30, 70, 100, 255), (70, 120, 160, 255))):
        plate(IMG + "table/" + name, 32, 32, fill, edge)
    plate(IMG + "table/status_bg.png", 24, 24, (10, 20, 16, 170), (90, 120, 100, 255))


def enter_layer():
    def full(name, path):
        node = scale9(image(name, path, [W // 2, H // 2], [W, H]))
        node["layout"] = {"percentX": 0.5, "percentY": 0.5, "stretchWidth": True, "stretchHeight": True}
        return node
    strip = scale9(image("Image_2", IMG + "table/status_bg.png", [220, 745], [170, 36], children=[
        text("label_time", [50, 18], "00:00", 20),
        {"type": "ImageView", "name": "network_img", "pos": [128, 18], "props": {}}]))
    layout("TrelMoor/ui/GameEnterLayer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H],
            "comment": "placeholder table background with its theme holder, clock and network icon",
            "children": [full("img_bg", IMG + "table/bg_morvel.png"), full("img_tmbg", IMG + "table/bg_tm.png"),
                         {"type": "Node", "name": "theme", "pos": [0, 0]}, strip]})


# --- equipment looks: looping head frames and table themes ---

PULSE = {"fps": 60, "length": 60,
         "tracks": [{"node": "glow", "property": "opacity",
                     "keys": [{"frame": 0, "value": 90}, {"frame": 30, "value": 230}, {"frame": 60, "value": 90}]}]}
HEAD_FRAMES = {"spring": (230, 60, 60), "dog": (200, 150, 60), "qixi": (230, 120, 200),
               "snowman": (200, 230, 255), "christmas": (60, 180, 80), "pig": (250, 170, 190)}
THEMES = {"2101": (255, 220, 120), "2102": (150, 220, 255)}


def equipment_looks():
    for name, rgb in HEAD_FRAMES.items():
        path = "public/ui/frame/ani_head_%s" % name
        canvas = Canvas(HEAD, HEAD)
        canvas.box(0, 0, HEAD, HEAD, (0, 0, 0, 0), rgb + (255,))
        canvas.fill(4, 4, HEAD - 8, 2, rgb + (255,))
        art(path + ".png", canvas)
        layout(path + ".layout.json",
               {"type": "Node", "name": "root", "comment": "placeholder head frame", "timeline": PULSE,
                "children": [image("glow", path + ".png", [0, 0])]})
    for item, rgb in THEMES.items():
        path = "public/ui/theme/theme_%s" % item
        plate(path + ".png", 48, 48, rgb + (70,), rgb + (200,))
        corners = [anchored(image("glow" if i == 0 else "corner_%d" % i, path + ".png", pos), anc)
                   for i, (pos, anc) in enumerate((([4, 4], [0, 0]), ([W - 4, 4], [1, 0]),
                                                   ([4, H - 4], [0, 1]), ([W - 4, H - 4], [1, 1])))]
        corners[1]["layout"] = {"hEdge": "right", "right": 4}
        corners[3]["layout"] = {"hEdge": "right", "right": 4}
        layout(path + ".layout.json",
               {"type": "Layer", "name": "root", "size": [W, H], "comment": "placeholder table theme",
                "timeline": PULSE, "children": corners})


# --- the ready panels (their widgets stand around the panel's origin, (screen width / 2, 240)) ---

READY_BUTTONS = {
    "btn_ready": ("准备", (214, 110, 36, 255)),
    "btn_changeTable": ("换桌", (46, 108, 186, 255)),
    "btn_matchstart": ("开始匹配", (52, 140, 84, 255)),
    "btn_continue": ("继续", (214, 110, 36, 255)),
    "btn_invite": ("邀请好友", (52, 140, 84, 255)),
    "btn_copy": ("复制房号", (46, 108, 186, 255)),
    "btn_start": ("开始", (214, 110, 36, 255)),
}


def ready_button(name, pos, children=None):
    title, _ = READY_BUTTONS[name]
    node = button(name, IMG + "ready/" + name + ".png", pos, [140, 60], title=title, title_size=24 if len(title) > 2 else 28)
    if children:
        node["children"] = children
    return node


def ready_panels():
    for name, (_, fill) in READY_BUTTONS.items():
        face_pair(IMG + "ready/" + name + ".png", 140, 60, fill, (255, 236, 180, 255))
    tick = text("ticktime", [124, 46], "3", 22, None, (255, 240, 120), visible=False)
    panels = {
        "UI_CommonReady": [ready_button("btn_continue", [-120, 0]), ready_button("btn_changeTable", [120, 0]),
                           ready_button("btn_matchstart", [0, 0])],
        "UI_CommonReadyOld": [ready_button("btn_ready", [-120, 0]), ready_button("btn_changeTable", [120, 0], [tick]),
                              ready_button("btn_matchstart", [0, 0]), hidden(ready_button("btn_continue", [0, 0]))],
        "UI_AuditionReady": [ready_button("btn_matchstart", [0, 0])],
        "UI_MatchReady": [],
        "UI_CommonReadyFriend": [ready_button("btn_invite", [-200, 0]), ready_button("btn_ready", [0, 0]),
                                 ready_button("btn_copy", [200, 0]), ready_button("btn_start", [0, 0])],
    }
    for name, children in panels.items():
        for child in children:
            child["visible"] = False
        layout("TrelMoor/ui/%s.layout.json" % name,
               {"type": "Node", "name": "root", "comment": "placeholder ready panel; widgets around the panel's origin",
                "children": children})
    plate(IMG + "ready/matching_bg.png", 24, 24, (20, 20, 28, 200), (230, 200, 120, 255))
    glow = {"fps": 60, "length": 60,
            "tracks": [{"node": "img_bg", "property": "opacity",
                        "keys": [{"frame": 0, "value": 150}, {"frame": 30, "value": 255}, {"frame": 60, "value": 150}]}]}
    layout("TrelMoor/animation/ani_change_tb/changing.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder change-table animation (loops)", "timeline": glow,
            "children": [scale9(image("img_bg", IMG + "ready/matching_bg.png", [0, 0], [260, 56],
                                      children=[text("label", [130, 28], "正在换桌…", 24)]))]})
    ranges = {"fps": 60, "length": 119, "anims": {"animation0": [0, 59], "animation1": [60, 119]},
              "tracks": [{"node": "matching", "property": "visible",
                          "keys": [{"frame": 0, "value": True}, {"frame": 60, "value": False}]},
                         {"node": "waitrank", "property": "visible",
                          "keys": [{"frame": 0, "value": False}, {"frame": 60, "value": True}]},
                         {"node": "matching", "property": "opacity",
                          "keys": [{"frame": 0, "value": 150}, {"frame": 30, "value": 255}, {"frame": 59, "value": 150}]},
                         {"node": "waitrank", "property": "opacity",
                          "keys": [{"frame": 60, "value": 150}, {"frame": 90, "value": 255}, {"frame": 119, "value": 150}]}]}
    layout("TrelMoor/animation/ani_match_tb/loading.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder matching animations: animation0 waits for a table, "
                                                       "animation1 for the ranking", "timeline": ranges,
            "children": [scale9(image("matching", IMG + "ready/matching_bg.png", [0, 0], [260, 56],
                                      children=[text("label", [130, 28], "正在配桌…", 24)])),
                         scale9(image("waitrank", IMG + "ready/matching_bg.png", [0, 70], [260, 56],
                                      children=[text("label", [130, 28], "等待排名…", 24)]))]})


# --- the info bar ---

INFO = IMG + "info/"
LEVEL_FONT = INFO + "level_font.png"
SCORE_FONT = IMG + "panels/score_font.png"
BADGES = {"match": "比赛", "xinshou": "新手", "chuji": "初级", "zhongji": "中级", "gaoji": "高级",
          "chaodi": "炒地", "buxipaichaodi": "不洗牌", "suiji": "随机", "510K": "510K"}


def level_font():
    """Level glyphs from "0": 0-9, then 10, J, Q and K on ":", ";", "<" and "="."""
    glyphs = [str(d) for d in range(10)] + ["10", "J", "Q", "K"]
    canvas = Canvas(24 * len(glyphs), 30)
    for i, g in enumerate(glyphs):
        scale = 3 if len(g) == 1 else 2
        width = len(g) * 6 * scale - scale
        canvas.text(i * 24 + (24 - width) // 2, (30 - 7 * scale) // 2, g, scale, (255, 240, 200))
    art(LEVEL_FONT, canvas)


def badge(name, words):
    width = 120

    def draw(canvas, x, w, h):
        canvas.box(x, 0, w, h, (120, 40, 30, 235), (250, 210, 90, 255))
        draw_text(canvas, words, x + w // 2, h // 2, 22, (255, 240, 200), (0, 0, 0))
    return (IMG + "table/%s.png" % name, width, 40, draw)


def info_sheet():
    frames = [badge(name, words) for name, words in BADGES.items()]

    def bar(canvas, x, w, h):
        canvas.box(x, 0, w, h, (16, 28, 22, 200), (200, 170, 90, 255))
    frames.append((INFO + "infobg_tm.png", 40, 40, bar))
    sheet("TrelMoor/plist/info", frames)


def level(name, pos, visible=True):
    node = {"type": "TextAtlas", "name": name, "pos": pos, "anchor": [0, 0.5],
            "props": {"text": "2", "charMap": LEVEL_FONT, "itemWidth": 24, "itemHeight": 30, "startChar": "0"}}
    if not visible:
        node["visible"] = False
    return node


def info_layer():
    level_font()
    info_sheet()
    plate(INFO + "myside.png", 48, 26, (170, 60, 40, 255), (255, 230, 150, 255), "我方", 18)
    plate(INFO + "otherside.png", 48, 26, (50, 80, 140, 255), (200, 210, 240, 255), "对方", 18)
    plate(INFO + "difen.png", 48, 26, (40, 40, 40, 200), (200, 170, 90, 255), "底分", 18)
    plate(INFO + "lianda.png", 40, 24, (150, 30, 30, 255), (255, 220, 120, 255), "连打", 16)
    plate(INFO + "info_bg.png", 24, 24, (16, 28, 22, 200), (200, 170, 90, 255))
    sides = []
    for side, y, mark, path in ((1, 62, "img_myside", "myside.png"), (2, 26, "info_otherside", "otherside.png")):
        for i in (0, 1):
            sides.append(image("%s%d" % (mark, i), INFO + path, [32, y], visible=i == 1))
            sides.append(level("label_lv%d%d" % (side, i), [62, y], visible=False))
    score = {"type": "TextAtlas", "name": "label_score", "pos": [150, 62], "anchor": [0, 0.5], "visible": False,
             "props": {"text": "0", "charMap": SCORE_FONT, "itemWidth": 18, "itemHeight": 24, "startChar": ATLAS_CHARS[0]}}
    base = {"type": "Node", "name": "node_BaseScore", "pos": [300, 26], "children": [
        image("Image_difen", INFO + "difen.png", [0, 0]),
        text("label_baseScore", [50, 0], "0", 20, [0, 0.5])]}
    # Room codes have six digits and series up to two: the row ends well inside the bar's right edge.
    box = {"type": "Node", "name": "box_info", "pos": [140, 26], "visible": False, "children": [
        text("titile_roomid", [0, 0], "房号", 18, [0, 0.5]), text("label_roomid", [42, 0], "0", 18, [0, 0.5]),
        text("di", [112, 0], "第", 18, [0, 0.5]), text("label_cur_round", [134, 0], "0", 18, [0, 0.5]),
        text("gang", [158, 0], "/", 18, [0, 0.5]), text("lable_max_round", [168, 0], "0", 18, [0, 0.5]),
        text("ju", [192, 0], "局", 18, [0, 0.5])]}
    bar = scale9(image("Image_bg", INFO + "info_bg.png", [1149, 718], [420, 90],
                       children=sides + [score, base, box,
                                         {"type": "Panel", "name": "layout_scoreCards", "pos": [130, -40],
                                          "size": [290, 1], "props": {}}]))
    bar["layout"] = {"hEdge": "right", "right": 5}
    plate(INFO + "badge_bg.png", 120, 40, (120, 40, 30, 235), (250, 210, 90, 255))
    badge_node = image("room_name", INFO + "badge_bg.png", [W // 2, 640], visible=False, children=[
        hidden({"type": "TextAtlas", "name": "index_atlas", "pos": [60, 20],
                "props": {"text": "0", "charMap": LEVEL_FONT, "itemWidth": 24, "itemHeight": 30, "startChar": "0"}}),
        hidden(image("lianda_img", INFO + "lianda.png", [0, 20]))])
    badge_node["layout"] = {"hEdge": "center"}
    layout("TrelMoor/ui/GameInfoLayer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H],
            "comment": "placeholder info bar: levels and sides, points, base score or private-table box, badge",
            "children": [bar, badge_node, text("label_match_cnt", [W // 2, 470], "", 26, visible=False)]})


def main():
    seat_art()
    amount_font()
    sheets()
    players_layer()
    background_art()
    enter_layer()
    equipment_looks()
    ready_panels()
    info_layer()


if __name__ == "__main__":
    main()
