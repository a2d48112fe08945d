#!/usr/bin/env python3
"""Placeholder art of the hall's shop, purchase and auction screens: the price font (whose "/" is the
yuan sign), the bonus and balance unit marks, the product tiles, buttons, tabs and icons of the
recharge panels, the pay channel chooser and the item purchase dialog. Always rewritten. Run
from anywhere."""
import importlib.util
import os

import placeholder_hall as hall
from placeholder_cards import Canvas, close_button, save
from placeholder_text import draw_text

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = hall.ROOT
png = None  # the PNG writer of make-placeholders.py, set before main()


def framed(path, w, h, fill, border):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), border + (255,))
    save(ROOT, path, cv.png(png), True)

GOLD = (255, 214, 90)
CREAM = (255, 245, 220)
SHADOW = (40, 20, 10)


def text_strip(path, item_w, item_h, rgb, shown):
    """One character per item, drawn with the system font; `shown` maps an atlas character to
    what is drawn for it."""
    chars = "./0123456789"
    cv = Canvas(item_w * len(chars), item_h)
    for i, ch in enumerate(chars):
        draw_text(cv, shown.get(ch, ch), i * item_w + item_w / 2, item_h / 2, item_h - 4, rgb, SHADOW)
    save(ROOT, path, cv.png(png), True)


def word(path, w, h, words, size, rgb, fill=None, border=None):
    cv = Canvas(w, h)
    if fill:
        cv.box(0, 0, w, h, fill + (255,), (border or fill) + (255,))
    draw_text(cv, words, w / 2, h / 2, size, rgb, SHADOW)
    save(ROOT, path, cv.png(png), True)


TABS = {"wealth": "金蛋", "diamond": "钻石", "item": "道具", "zc": "ZC"}


def main():
    text_strip("images/Recharge3/num_price.png", 20, 30, GOLD, {"/": "¥"})
    for name, mark in (("qian", "千"), ("wan", "万"), ("yi", "亿")):
        word("images/Recharge3/blue_" + name + ".png", 26, 26, mark, 22, (120, 200, 255))
    for name, mark in (("wan", "万"), ("yi", "亿")):
        word("images/RechargeFull3/" + name + ".png", 26, 26, mark, 22, GOLD)
    framed("images/Recharge3/tile_bg.png", 64, 64, (95, 60, 35), (235, 200, 140))
    framed("images/Recharge3/buy_btn.png", 64, 40, (210, 110, 40), (255, 225, 160))
    framed("images/Recharge3/extra_bg.png", 40, 30, (60, 110, 170), (150, 210, 255))
    framed("images/Recharge3/box_bg.png", 64, 64, (60, 40, 25), (240, 210, 150))
    framed("images/Recharge3/offer_bg.png", 64, 64, (170, 50, 40), (255, 210, 120))
    framed("images/Recharge3/balance_bg.png", 64, 40, (40, 25, 15), (200, 170, 120))
    framed("images/Recharge3/channel_btn.png", 64, 40, (60, 120, 70), (190, 240, 190))
    word("images/Recharge3/hot.png", 48, 28, "热卖", 20, (255, 255, 255), (210, 40, 40), (255, 200, 200))
    word("images/Recharge3/add_btn.png", 40, 40, "+", 34, (255, 255, 255), (70, 150, 60), (200, 255, 190))
    word("images/Recharge3/plus_btn.png", 48, 48, "+", 40, (255, 255, 255), (70, 150, 60), (200, 255, 190))
    word("images/Recharge3/minus_btn.png", 48, 48, "-", 40, (255, 255, 255), (170, 80, 50), (255, 210, 190))
    hall.reward_icon("images/Misc3/zc_img.png", (150, 80, 220), "Z", 40)
    hall.reward_icon("images/Recharge3/wealth_icon.png", (245, 190, 40), "金蛋", 96)
    hall.reward_icon("images/Recharge3/diamond_icon.png", (70, 150, 240), "钻石", 96)
    hall.reward_icon("images/Recharge3/zc_icon.png", (150, 80, 220), "ZC", 96)
    for kind, words in TABS.items():
        word("images/RechargeFull3/recharge_type_" + kind + "_2.png", 150, 56, words, 30, CREAM, (90, 60, 35), (200, 170, 120))
        word("images/RechargeFull3/recharge_type_" + kind + "_1.png", 150, 56, words, 30, (90, 40, 10), (250, 200, 90), (255, 240, 200))
    save(ROOT, "images/Recharge3/close_btn.png", close_button(48).png(png), True)
    framed("images/Bank3/slider_bar.png", 64, 16, (40, 25, 15), (200, 170, 120))
    framed("images/Bank3/slider_progress.png", 64, 16, (230, 170, 40), (255, 225, 160))
    framed("images/Bank3/slider_ball.png", 32, 32, (250, 240, 220), (160, 110, 40))
    framed("images/Bank3/tab_off.png", 64, 40, (90, 60, 35), (200, 170, 120))
    framed("images/Bank3/tab_on.png", 64, 40, (250, 200, 90), (255, 240, 200))
    framed("images/Common3/btn_2.png", 64, 40, (60, 140, 60), (190, 240, 190))
    framed("images/Common3/btn_cancel_bg.png", 64, 40, (120, 110, 100), (220, 210, 200))
    word("images/Common3/ok.png", 80, 36, "确定", 28, CREAM)
    word("images/Common3/cancel_label.png", 80, 36, "取消", 28, CREAM)
    auction()


AUCTION_STATES = {"selling": ("出售中", (60, 140, 60)), "overdue": ("已过期", (120, 110, 100)),
                  "sold": ("已售出", (190, 60, 40)), "purchase": ("已购买", (50, 110, 180))}


def auction():
    """The auction house's state marks of my auctions."""
    for name, (words, fill) in AUCTION_STATES.items():
        word("images/Auction3/state_" + name + ".png", 96, 36, words, 22, (255, 255, 255), fill, CREAM)


if __name__ == "__main__":
    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = hall.png = _placeholders.png
    main()
