#!/usr/bin/env python3
"""Placeholder art of the prize screens (delivery address form, phone binding, prize claim,
prize exchange and detail): the title images the dialogs swap, each saying what it titles, the
grey face of a disabled button, the exchange's tab, label and state images and the prize pictures. Always rewritten. Run from anywhere."""
import os

from placeholder_cards import Canvas, save
from placeholder_text import draw_text
import placeholder_output

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = placeholder_output.ROOT

# Title images: words, size.
TITLES = {
    "images/Exchange/addressee_title.png": ("收货地址", (240, 50)),
    "images/Exchange/bind_title.png": ("绑定手机", (240, 50)),
    "images/Exchange/exchange_title.png": ("兑换奖品", (240, 50)),
    "images/Exchange/tip_title.png": ("温馨提示", (240, 50)),
    "images/Exchange/confirm_title.png": ("确认领取", (240, 50)),
    "images/Exchange/exhcange_title.png": ("领取成功", (240, 50)),
    "images/Hall3/SysProperty/title.png": ("绑定手机进房间", (300, 50)),
}


def title(path, words, size):
    w, h = size
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, (200, 70, 45, 255), (250, 210, 120, 255))
    draw_text(cv, words, w // 2, h // 2, 30, (255, 255, 255), (40, 20, 10))
    save(ROOT, path, cv.png(png), True)


def disabled_button(path, w, h):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, (150, 150, 150, 255), (200, 200, 200, 255))
    save(ROOT, path, cv.png(png), True)


# Worded images of the exchange: words, size, face.
WORDED = {
    "images/Exchange/tab_on.png": ("", (200, 60), (200, 110, 50)),
    "images/Exchange/hot_label.png": ("热", (44, 30), (220, 50, 40)),
    "images/Exchange/examine.png": ("审核中", (110, 40), (150, 150, 150)),
    "images/Exchange/grant.png": ("已发放", (110, 40), (70, 160, 80)),
    "images/Exchange/low_stocks_btn.png": ("库存不足", (170, 50), (150, 150, 150)),
    "prize/telephone_fare.png": ("话费", (100, 100), (60, 130, 200)),
    "prize/goods.png": ("实物", (100, 100), (200, 120, 60)),
}


def worded(path, words, size, fill):
    w, h = size
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), (250, 220, 160, 255))
    if words:
        draw_text(cv, words, w // 2, h // 2, min(h - 10, 30), (255, 255, 255), (40, 20, 10))
    save(ROOT, path, cv.png(png), True)


def main():
    for path, (words, size) in TITLES.items():
        title(path, words, size)
    disabled_button("images/Exchange/btn_disabled.png", 120, 56)
    for path, (words, size, fill) in WORDED.items():
        worded(path, words, size, fill)


if __name__ == "__main__":
    import importlib.util

    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = _placeholders.png
    main()
