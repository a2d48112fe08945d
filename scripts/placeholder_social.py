#!/usr/bin/env python3
"""Placeholder art of the hall's social screens (contacts, invitations, tasks, sign-in, ranks, the
message centre, mails and the broadcast log): the gender icons, the recommendation labels with
their words, the tab faces (the chosen tab is drawn by the button's disabled image), the
new-request dot, the buttons and frames of the rows, the mail rows in their unread and read looks,
the mail marks and the broadcast marks. Always rewritten.
Run from anywhere."""
import os

from placeholder_cards import Canvas, save
from placeholder_text import draw_text
import placeholder_output

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = placeholder_output.ROOT


def framed(path, w, h, fill, border):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), border + (255,))
    save(ROOT, path, cv.png(png), True)


def worded(path, w, h, fill, border, words, letters, rgb=(255, 255, 255)):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), border + (255,))
    draw_text(cv, words, w // 2, h // 2, letters, rgb, (40, 20, 10))
    save(ROOT, path, cv.png(png), True)


def dot(path, size, rgb):
    cv = Canvas(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            if ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5 <= c - 0.5:
                cv.pixels[y][x] = rgb + (255,)
    save(ROOT, path, cv.png(png), True)


# Gender marks: a round plate with the sign's letter.
GENDERS = {"images/Contact3/female.png": ((220, 90, 150), "女"), "images/Contact3/male.png": ((70, 130, 220), "男")}

# Recommendation labels by number (the web API's label ids).
LABELS = {1: ((200, 120, 40), "同城"), 2: ((60, 150, 90), "活跃"), 3: ((120, 80, 180), "高手"), 4: ((180, 60, 60), "新人")}


def contact_art():
    for path, (rgb, words) in GENDERS.items():
        worded(path, 30, 30, rgb, (250, 250, 250), words, 20)
    for n, (rgb, words) in LABELS.items():
        worded("images/Contact3/label_%d.png" % n, 72, 30, rgb, (250, 230, 190), words, 20)
    framed("images/Contact3/label_bg.png", 80, 36, (60, 40, 30), (200, 170, 120))
    framed("images/Contact3/tab_off.png", 200, 60, (110, 70, 40), (230, 200, 150))
    framed("images/Contact3/tab_on.png", 200, 60, (210, 140, 50), (255, 230, 170))
    dot("images/Contact3/red_dot.png", 20, (230, 40, 40))
    framed("images/Contact3/cell_bg.png", 64, 64, (90, 60, 40), (200, 170, 120))
    framed("images/Contact3/btn_green.png", 64, 64, (60, 150, 80), (200, 250, 200))
    framed("images/Contact3/btn_orange.png", 64, 64, (210, 130, 50), (255, 225, 170))
    framed("images/Contact3/btn_grey.png", 64, 64, (120, 120, 120), (210, 210, 210))
    framed("images/Contact3/field_bg.png", 64, 64, (35, 25, 20), (170, 140, 100))


def task_art():
    framed("images/Task3/item_bg1.png", 64, 64, (80, 55, 35), (190, 160, 110))
    framed("images/Task3/item_bg2.png", 64, 64, (120, 70, 40), (250, 210, 140))
    worded("images/Task3/signin.png", 70, 70, (200, 90, 60), (255, 220, 160), "签", 40)
    worded("images/Task3/get_text.png", 100, 36, (60, 150, 80), (60, 150, 80), "领取", 28)
    worded("images/Task3/goto_text.png", 100, 36, (210, 130, 50), (210, 130, 50), "前往", 28)
    worded("images/Task3/done.png", 120, 44, (100, 100, 100), (200, 200, 200), "已领取", 26)
    framed("images/Task3/reward_bg.png", 100, 44, (60, 40, 25), (170, 140, 100))
    framed("images/Task3/tip_bg.png", 64, 40, (40, 30, 20), (240, 210, 150))
    framed("images/Common3/btn_3.png", 64, 64, (60, 150, 80), (200, 250, 200))
    framed("images/Common3/btn_4.png", 64, 64, (210, 130, 50), (255, 225, 170))
    worded("images/Task3/box_btn_1.png", 64, 56, (150, 90, 40), (250, 210, 120), "宝箱", 20)
    worded("images/Task3/box_open_btn_1.png", 64, 56, (230, 180, 60), (255, 240, 180), "已开", 20)
    worded("images/Task3/box_btn_2.png", 64, 56, (170, 60, 60), (255, 200, 120), "大箱", 20)
    worded("images/Task3/box_open_btn_2.png", 64, 56, (240, 150, 80), (255, 240, 180), "已开", 20)
    dot("images/Task3/check.png", 24, (60, 190, 80))
    framed("images/Task3/mark_on.png", 64, 28, (210, 150, 50), (255, 230, 160))
    framed("images/Task3/mark_off.png", 64, 28, (110, 100, 90), (180, 170, 160))


def signin_art():
    framed("images/Signin3/item_bg0.png", 170, 230, (90, 60, 40), (200, 170, 120))
    framed("images/Signin3/item_bg1.png", 170, 230, (70, 110, 70), (190, 230, 180))
    framed("images/Signin3/item_bg2.png", 170, 230, (200, 130, 50), (255, 230, 160))
    worded("images/Signin3/signed.png", 110, 50, (200, 50, 40), (255, 220, 200), "已签到", 26)


def rank_art():
    for n, rgb in ((1, (230, 180, 40)), (2, (190, 190, 200)), (3, (200, 120, 60))):
        worded("images/Rank3/no%d_bg.png" % n, 56, 56, rgb, (255, 245, 220), str(n), 30)
    worded("images/Rank3/norank.png", 80, 36, (100, 90, 80), (190, 180, 170), "未上榜", 20)


def mail_art():
    framed("images/Mail3/tab_off.png", 200, 60, (110, 70, 40), (230, 200, 150))
    framed("images/Mail3/tab_on.png", 200, 60, (210, 140, 50), (255, 230, 170))
    dot("images/Mail3/count_bg.png", 30, (230, 40, 40))
    framed("images/Mail3/notice_off.png", 64, 56, (90, 60, 40), (200, 170, 120))
    framed("images/Mail3/notice_on.png", 64, 56, (200, 130, 50), (255, 230, 160))
    framed("images/Mail3/detail_bg.png", 64, 64, (45, 32, 24), (150, 120, 90))
    framed("images/Mail3/youjianweidu.png", 64, 64, (120, 75, 40), (250, 210, 140))
    framed("images/Mail3/youjianyidu.png", 64, 64, (80, 72, 66), (160, 150, 140))
    worded("images/Mail3/xitongtouxiang1.png", 70, 70, (200, 120, 50), (255, 230, 160), "系统", 24)
    worded("images/Mail3/xitongtouxiang2.png", 70, 70, (110, 105, 100), (180, 175, 170), "系统", 24)
    worded("images/Mail3/new.png", 40, 24, (220, 40, 40), (255, 200, 200), "新", 18)
    worded("images/Mail3/wan.png", 24, 24, (200, 90, 40), (255, 220, 160), "万", 18)
    worded("images/Mail3/yi.png", 24, 24, (200, 60, 60), (255, 220, 160), "亿", 18)
    worded("images/Mail3/received.png", 64, 32, (60, 150, 80), (200, 250, 200), "已领取", 18)
    worded("images/Mail3/lingquzi.png", 100, 36, (60, 150, 80), (60, 150, 80), "领取", 28)
    worded("images/Common3/ok.png", 100, 36, (60, 150, 80), (60, 150, 80), "确定", 28)
    framed("images/Mail3/info_bg.png", 64, 64, (30, 22, 16), (240, 210, 150))
    worded("images/Mail3/system_mark.png", 56, 28, (200, 60, 40), (255, 210, 180), "系统", 18)
    worded("images/Mail3/horn_mark.png", 56, 28, (60, 110, 190), (190, 220, 255), "喇叭", 18)
    framed("images/Mail3/edit_bg.png", 64, 60, (35, 25, 20), (170, 140, 100))
    worded("images/Mail3/horn.png", 40, 40, (220, 160, 40), (255, 240, 190), "叭", 26)


def main():
    contact_art()
    mail_art()
    task_art()
    signin_art()
    rank_art()


if __name__ == "__main__":
    import importlib.util

    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = _placeholders.png
    main()
