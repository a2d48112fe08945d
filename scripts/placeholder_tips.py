#!/usr/bin/env python3
"""Writes the layouts of the table's status strip and its two tip panels (GamePlayStatus,
GameTips3, GameTipsOnce) and their placeholder images, the four-column suit image among them.
Always rewritten. Run from anywhere."""

import placeholder_panels as panels
from placeholder_cards import Canvas, save
from placeholder_output import layout_json
from placeholder_cardtable import ROOT, png

node, text, image, root, screen_panel = panels.node, panels.text, panels.image, panels.root, panels.screen_panel
IMG = "TrelMoor/images/status/"
W, H = panels.W, panels.H

STATUS = root([
    image("img_turnlogiccolor", [682, 520], IMG + "strip_bg.png", [200, 44], [
        image("img_mainvalue", [30, 22], IMG + "trump_mark.png"),
        image("img_color", [30, 22], IMG + "suit_frame.png"),
        node("Node", "node_color", [30, 22]),
        image("img_splitline", [70, 22], IMG + "split_line.png"),
        text("label_score", [120, 22], "0", 24),
        image("img_labelscore", [165, 22], IMG + "score_mark.png")], visible=False),
    image("img_cardselecttip", [682, 470], IMG + "notice_bg.png", [260, 44], [
        image("Image_55", [130, 22], IMG + "notice_inner.png", [240, 36], [
            text("label_expert", [70, 18], "0", 24),
            text("label_sels", [170, 18], "0", 24)])], visible=False),
    image("img_comparecard", [682, 420], IMG + "compare_bg.png", [160, 40], [
        text("label_tip", [80, 20], "能大过", 22)], visible=False),
    image("img_discard", [682, 474], IMG + "notice_bg.png", [300, 44], [
        text("label_tip", [150, 22], "", 22)], visible=False),
    image("img_taxbg", [682, 560], IMG + "notice_bg.png", [340, 44], [
        text("label_tip", [170, 22], "", 22)], visible=False),
    image("img_cardstatus", [682, 380], IMG + "notice_bg.png", [120, 40], visible=False)],
    "the status strip: led suit or trump mark with the points on the table, the count notice, the compare mark, waiting and fee notices")

TIPS3 = root([
    screen_panel("touch_layout", touch=False),
    image("img_tips", [682, 300], IMG + "tip_bg.png", [460, 110], [
        text("label_title", [230, 86], "", 24, (255, 230, 120)),
        node("Text", "label_tips", [230, 42], [420, 60], {"text": "", "fontSize": 20, "natural": False})])],
    "novice tips while following a lead; the panel never takes touches")


def score_page(n, children=None):
    return image("layout_score%d" % n, [300, 170], IMG + "page_%d.png" % n, [560, 300], children, visible=False)


ONCE = root([
    screen_panel("touch_layout"),
    image("img_tips", [682, 384], IMG + "tip_bg.png", [600, 340], [
        score_page(0), score_page(1), score_page(2),
        score_page(3, [image("img_cardbg", [280, 110], IMG + "card_bg.png", [520, 120], [
            node("Panel", "panel_card", [10, 10], [500, 100], {"bgOpacity": 0, "natural": False})])])]),
    image("match_tips", [682, 384], IMG + "page_match.png", [600, 340], [
        node("Button", "btn_close", [580, 320], props={"normal": "TrelMoor/images/panels/btn_close.png", "title": ""})],
        visible=False)],
    "one-time pages of special tables; the touch layer closes the panel, the tournament page closes on its button")

IMAGES = {
    "strip_bg.png": ((16, 16), (20, 20, 30, 200), (200, 180, 120, 255)),
    "trump_mark.png": ((36, 36), (200, 40, 40, 255), (255, 230, 120, 255)),
    "suit_frame.png": ((36, 36), (0, 0, 0, 0), (255, 255, 255, 200)),
    "split_line.png": ((2, 30), (200, 200, 200, 255), (200, 200, 200, 255)),
    "score_mark.png": ((30, 30), (90, 170, 250, 255), (30, 80, 160, 255)),
    "notice_bg.png": ((16, 16), (0, 0, 0, 170), (120, 120, 120, 200)),
    "notice_inner.png": ((16, 16), (40, 40, 60, 200), (90, 90, 130, 255)),
    "compare_bg.png": ((16, 16), (40, 140, 60, 220), (255, 255, 255, 255)),
    "tip_bg.png": ((16, 16), (30, 40, 70, 230), (200, 180, 120, 255)),
    "card_bg.png": ((16, 16), (20, 60, 40, 220), (200, 180, 120, 255)),
    "page_0.png": ((16, 16), (60, 120, 60, 230), (255, 255, 255, 255)),
    "page_1.png": ((16, 16), (120, 90, 40, 230), (255, 255, 255, 255)),
    "page_2.png": ((16, 16), (120, 40, 60, 230), (255, 255, 255, 255)),
    "page_3.png": ((16, 16), (40, 80, 120, 230), (255, 255, 255, 255)),
    "page_match.png": ((16, 16), (90, 60, 130, 230), (255, 255, 255, 255)),
}

# Diamonds, clubs, hearts, spades, left to right.
SUITS = [(230, 60, 40, 255), (30, 30, 30, 255), (220, 30, 60, 255), (20, 20, 60, 255)]


def main():
    for name, doc in (("GamePlayStatus", STATUS), ("GameTips3", TIPS3), ("GameTipsOnce", ONCE)):
        save(ROOT, "TrelMoor/ui/%s.layout.json" % name, layout_json(doc))
    for name, ((w, h), fill, border) in IMAGES.items():
        canvas = Canvas(w, h)
        canvas.box(0, 0, w, h, fill, border)
        save(ROOT, IMG + name, canvas.png(png), True)
    canvas = Canvas(128, 32)
    for i, rgb in enumerate(SUITS):
        canvas.box(i * 32, 0, 32, 32, (255, 255, 255, 255), rgb)
        canvas.fill(i * 32 + 8, 8, 16, 16, rgb)
    save(ROOT, "TrelMoor/images/turncolor.png", canvas.png(png), True)


if __name__ == "__main__":
    main()
