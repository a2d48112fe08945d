#!/usr/bin/env python3
"""Writes the placeholder layouts and art of the friend room's panels at the table: the dismissal
vote (four heads with their vote labels, agree and refuse), the records panel (three tabs, the
rules, the records and ranking lists whose first rows are their templates, close, again and
share, and the touch area around it) with its medals and row backgrounds, and the friend-list
stub. Always rewritten. Run from anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas, close_button  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import CX, CY, H, W, art, button, face_pair, image, layout, panel, text  # noqa: E402

IMG = "TrelMoor/images/box/"
EDGE = (255, 236, 180, 255)
GOLD = (255, 214, 90, 255)


def plate(path, w, h, fill, border=GOLD, label=None, size=20):
    canvas = Canvas(w, h)
    canvas.box(0, 0, w, h, fill, border)
    if label:
        draw_text(canvas, label, w // 2, h // 2, size, (255, 255, 255))
    art(path, canvas)


def wrapped(name, pos, value, size, box):
    node = text(name, pos, value, size)
    node["size"] = box
    node["props"]["natural"] = False
    return node


def root(comment, children):
    return {"type": "Layer", "name": "root", "size": [W, H], "comment": comment + " (placeholder art)",
            "children": children}


def screen_area(name, opacity):
    area = panel(name, [0, 0], [W, H], colour_=[0, 0, 0], opacity=opacity, touch=True)
    area["layout"] = {"stretchWidth": True, "stretchHeight": True}
    return area


def cs_node(children):
    """The panels' own root, as large as the screen."""
    return {"type": "Node", "name": "CSNode", "size": [W, H], "layout": {"stretchWidth": True, "stretchHeight": True},
            "children": children}


def centred(node):
    node["layout"] = {"hEdge": "center"}
    return node


def dismiss():
    plate(IMG + "dismiss_bg.png", 640, 400, (30, 40, 52, 240))
    plate(IMG + "head_frame.png", 96, 96, (60, 70, 86, 255))
    plate(IMG + "check.png", 28, 28, (52, 140, 84, 255), label="√", size=18)
    for name, fill in [("btn_agree", (52, 140, 84, 255)), ("btn_refuse", (196, 78, 48, 255))]:
        face_pair(IMG + name + ".png", 160, 56, fill, EDGE)
    heads = []
    for view in range(1, 5):
        x = 95 + (view - 1) * 150
        heads.append(image("head_" + str(view), IMG + "head_frame.png", [x, 220], children=[
            image("face", "images/Face/1-1.png", [48, 48], size=[80, 80]),
            text("vote_label", [48, -22], "等待中", 20),
            image("check_img", IMG + "check.png", [84, 84], visible=False)]))
    bg = centred(image("layout_bg", IMG + "dismiss_bg.png", [CX, CY], children=[
        wrapped("title_text", [320, 350], "玩家申请解散房间，是否同意？", 22, [560, 60]),
        {"type": "Node", "name": "clock_node", "pos": [590, 350]}] + heads + [
        button("btn_agree", IMG + "btn_agree.png", [200, 60], [160, 56], title="同意"),
        button("btn_refuse", IMG + "btn_refuse.png", [440, 60], [160, 56], title="拒绝")]))
    layout("TrelMoor/ui/FriendDismissLayer.layout.json", root("the dismissal vote", [bg]))


BG_W, BG_H = 810, 560


def records_panel():
    plate(IMG + "ach_bg.png", BG_W, BG_H, (30, 40, 52, 240))
    for i, fill in enumerate([(222, 170, 40, 255), (180, 180, 190, 255), (176, 110, 60, 255)], start=1):
        plate(IMG + "rank_%d.png" % i, 44, 44, fill, border=(255, 255, 255, 255), label=str(i), size=22)
    plate(IMG + "cell_bg.png", 700, 64, (60, 70, 86, 255))
    plate(IMG + "cell_bg2.png", 700, 64, (46, 54, 66, 255))
    plate(IMG + "owner.png", 36, 24, (196, 78, 48, 255), label="房主", size=14)
    for name, fill in [("btn_tab", (70, 80, 96, 255)), ("btn_again", (222, 128, 30, 255)),
                       ("btn_share", (46, 108, 186, 255))]:
        face_pair(IMG + name + ".png", 150, 52, fill, EDGE)
    art(IMG + "btn_close.png", close_button(48))
    art(IMG + "btn_close_off.png", close_button(48, fill=(128, 128, 128, 255)))

    tabs = [button(name, IMG + "btn_tab.png", [150 + i * 170, 520], [150, 52], title=title)
            for i, (name, title) in enumerate([("btn_rule", "房间规则"), ("btn_ach", "战绩"), ("btn_rank", "排行")])]
    rules = []
    for i, (name, title, value) in enumerate([("room_id", "房间号", "300001"), ("model", "玩法", "普通场"),
                                              ("rounds", "局数", "8局"), ("main_card", "打主", "固定打2"),
                                              ("play", "洗牌", "洗牌"), ("pay", "底分", "10")]):
        y = 340 - i * 52
        rules += [text(name + "_title", [200, y], title, 22), text(name, [420, y], value, 22)]
    record_row = image("row", IMG + "cell_bg.png", [350, 32], children=[text("row_num", [30, 32], "1", 20)] + [
        node for c in range(1, 5) for node in (
            image("face_%d" % c, "images/Face/1-1.png", [90 + (c - 1) * 160, 32], size=[44, 44]),
            text("name_%d" % c, [150 + (c - 1) * 160, 44], "玩家", 16),
            text("score_%d" % c, [150 + (c - 1) * 160, 18], "0", 16))])
    rank_row = image("row_bg", IMG + "cell_bg.png", [350, 32], children=[
        image("rank_img", IMG + "rank_1.png", [40, 32]), text("rank_num", [40, 32], "4", 22),
        image("face", "images/Face/1-1.png", [110, 32], size=[44, 44]), text("name", [220, 32], "玩家", 18),
        text("rounds", [340, 32], "0", 18), image("owner_img", IMG + "owner.png", [400, 32]),
        text("wins", [480, 32], "0", 18), text("total", [600, 32], "0", 18)])

    def listing(name, row):
        return {"type": "ListView", "name": name, "pos": [55, 20], "size": [700, 360],
                "props": {"direction": "vertical", "itemMargin": 6, "clip": True}, "children": [row]}

    pages = [panel("panel_rule", [0, 90], [BG_W, 390], children=rules),
             panel("panel_ach", [0, 90], [BG_W, 390], children=[listing("list_ach", record_row)]),
             panel("panel_rank", [0, 90], [BG_W, 390], children=[listing("list_rank", rank_row)])]
    bg = centred(image("bg_img", IMG + "ach_bg.png", [CX, CY], children=tabs + pages + [
        button("btn_close", IMG + "btn_close.png", [BG_W - 24, BG_H - 24], [48, 48]),
        button("btn_again", IMG + "btn_again.png", [285, 50], [150, 52], title="再来一局"),
        button("btn_share", IMG + "btn_share.png", [525, 50], [150, 52], title="分享")]))
    layout("TrelMoor/ui/FriendAchLayer.layout.json",
           root("the friend room's records panel", [cs_node([screen_area("touch_area", 120), bg])]))


def friend_list():
    plate(IMG + "friend_bg.png", 520, 480, (30, 40, 52, 240))
    plate(IMG + "no_friend.png", 160, 120, (60, 70, 86, 255), label="暂无好友", size=20)
    face_pair(IMG + "btn_invite.png", 100, 44, (52, 140, 84, 255), EDGE)
    row = image("row", IMG + "cell_bg.png", [230, 32], size=[460, 64], children=[
        button("btn_invite", IMG + "btn_invite.png", [400, 32], [100, 44], title="邀请")])
    friends = {"type": "ListView", "name": "list_friend", "pos": [30, 40], "size": [460, 380],
               "props": {"direction": "vertical", "itemMargin": 6, "clip": True}, "children": [row]}
    bg = centred(image("bg_img", IMG + "friend_bg.png", [CX, CY], children=[
        friends, image("icon_none", IMG + "no_friend.png", [260, 240], visible=False),
        button("btn_close", IMG + "btn_close.png", [496, 456], [48, 48])]))
    layout("TrelMoor/ui/FriendLayer.layout.json",
           root("the friend room's friend list", [cs_node([bg])]))


def main():
    dismiss()
    records_panel()
    friend_list()


if __name__ == "__main__":
    main()
