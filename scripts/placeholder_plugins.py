#!/usr/bin/env python3
"""Placeholder art of the hall's plug-in pages and content modules: the private-table rule
pages' check boxes and panel, the activity page's picture, the long sign-in page's tiles, frames,
stamp, button, count digits and gift pictures, the month card and guide-flow pages' panels,
cards and pictures, and the bar buttons of every plug-in package.
Always rewritten. Run from anywhere."""
import importlib.util
import os

from placeholder_cards import Canvas, save
from placeholder_text import draw_text
import placeholder_output

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = placeholder_output.ROOT


def check_box(path, size, ticked):
    cv = Canvas(size, size)
    cv.box(0, 0, size, size, (250, 246, 232, 255), (120, 90, 40, 255))
    if ticked:
        cv.fill(size // 4, size // 4, size // 2, size // 2, (60, 170, 60, 255))
    save(ROOT, path, cv.png(png), True)


def panel(path, w, h, fill, border):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), border + (255,))
    save(ROOT, path, cv.png(png), True)


def picture(path, w, h, fill, words):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), (255, 230, 160, 255))
    draw_text(cv, words, w // 2, h // 2, 48, (255, 255, 255), shadow=(40, 20, 0))
    save(ROOT, path, cv.png(png), True)


def ring(path, w, h, rgb, width):
    cv = Canvas(w, h)
    cv.fill(0, 0, w, h, rgb + (255,))
    cv.fill(width, width, w - 2 * width, h - 2 * width, (0, 0, 0, 0))
    save(ROOT, path, cv.png(png), True)


def gift(path, fill, words):
    cv = Canvas(72, 72)
    cv.box(0, 0, 72, 72, fill + (255,), (255, 240, 200, 255))
    draw_text(cv, words, 36, 36, 26, (255, 255, 255), shadow=(30, 20, 10))
    save(ROOT, path, cv.png(png), True)


SIGNIN = "plugin/tmPluginLongSignIn/res/"


def long_sign_in():
    import placeholder_hall as hall
    hall.png = png
    img = SIGNIN + "images/"
    panel(img + "week_tile.png", 64, 64, (120, 70, 40), (230, 190, 110))
    panel(img + "day_tile.png", 64, 64, (150, 95, 50), (240, 200, 120))
    panel(img + "marker.png", 32, 8, (255, 210, 80), (255, 210, 80))
    panel(img + "sign_btn.png", 64, 64, (210, 120, 40), (255, 220, 150))
    panel(img + "sign_btn_off.png", 64, 64, (120, 110, 100), (170, 160, 150))
    ring(img + "select.png", 64, 64, (120, 200, 255), 4)
    ring(img + "frame.png", 64, 64, (255, 220, 80), 5)
    ring(img + "frame_big.png", 64, 64, (255, 120, 60), 7)
    ring(img + "glow.png", 64, 64, (255, 240, 160), 3)
    ring(img + "sparkle.png", 64, 64, (255, 255, 200), 2)
    picture(img + "stamp.png", 96, 96, (190, 40, 40), "已签")
    hall.glyph_strip(img + "num_count.png", 14, 20, (255, 240, 160), hall.DOT_TIMES)
    for name, fill, words in (("item_000", (110, 110, 110), "?"), ("wealth_1", (200, 160, 40), "币"),
                              ("wealth_2", (230, 180, 30), "币币"), ("diamond", (60, 140, 220), "钻"),
                              ("item_201", (220, 80, 140), "花")):
        gift(SIGNIN + "gifts/" + name + ".png", fill, words)


def labelled(path, w, h, fill, words, size):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), (255, 230, 160, 255))
    draw_text(cv, words, w // 2, h // 2, size, (255, 255, 255), shadow=(40, 20, 0))
    save(ROOT, path, cv.png(png), True)


def month_card():
    mc = "images/MonthCard3/"
    panel(mc + "bg.png", 64, 64, (70, 40, 30), (220, 170, 90))
    panel(mc + "cell_bg.png", 64, 64, (110, 60, 40), (240, 200, 120))
    panel(mc + "reward_bg.png", 64, 64, (130, 80, 50), (240, 200, 120))
    ring(mc + "light.png", 300, 56, (255, 220, 120), 3)
    ring(mc + "shine.png", 200, 140, (255, 250, 220), 6)
    for name, fill, words in (("huangjinzi", (200, 150, 30), "黄金月卡"), ("baiyinzi", (150, 150, 160), "白银月卡"),
                              ("qingtongzi", (160, 100, 50), "青铜月卡"), ("yuekazi", (120, 80, 160), "月卡")):
        labelled(mc + name + ".png", 180, 44, fill, words, 26)
    for name, fill in (("yk_huangjin", (220, 170, 40)), ("yk_baiyin", (170, 170, 185)), ("yk_qingtong", (170, 110, 60))):
        labelled(mc + name + ".png", 200, 140, fill, "月卡", 40)
    gift("images/Lottery3/lucky_bag_img.png", (200, 60, 60), "福袋")


def guide_flow():
    gf = "plugin/tmPluginGuideFlow/res/images/"
    panel(gf + "bg.png", 64, 64, (40, 60, 80), (150, 190, 230))
    panel(gf + "top_bg.png", 64, 64, (55, 80, 105), (150, 190, 230))
    panel(gf + "row_bg.png", 64, 64, (60, 90, 120), (170, 210, 240))
    panel(gf + "download_btn.png", 64, 64, (60, 160, 80), (200, 240, 200))
    panel(gf + "download_btn_off.png", 64, 64, (110, 110, 110), (170, 170, 170))
    labelled(gf + "soon.png", 64, 30, (200, 80, 60), "即将", 18)
    for name, fill, words in (("ddz", (200, 90, 40), "斗地主"), ("mj", (40, 140, 90), "麻将"), ("xq", (150, 60, 60), "象棋")):
        labelled(gf + "icon_" + name + ".png", 100, 100, fill, words, 24)
        labelled(gf + "max_" + name + ".png", 220, 180, fill, words, 44)


BUTTONS = {
    "Activity": [("activity_btn.png", "活动")], "Bank": [("bank_btn.png", "银行")],
    "CollectionLottery": [("CollectionLottery_ani.png", "集卡")], "Contact": [("contact_btn.png", "好友")],
    "Exchange": [("exchange_btn.png", "兑换")], "FirstRecharge": [("first_recharge_btn.png", "首充")],
    "GameHelp": [("game_help_btn.png", "帮助")], "GuideFlow": [("guide_flow_btn.png", "精品")],
    "LongSignIn": [("setting_btn.png", "签到")],
    "Lottery": [("lottery_ani_0_1.png", "抽奖"), ("lottery_ani_0.png", "抽奖")],
    "NewLottery": [("lottery_ani_0_1.png", "抽奖"), ("lottery_ani_0.png", "抽奖")],
    "Message": [("message_btn.png", "消息")], "NoviceBoot": [("boot_btn.png", "新手")],
    "Rank": [("rank_btn.png", "排行")], "Recommend": [("recommend_btn.png", "邀请")],
    "Setting": [("setting_btn.png", "设置")], "Share": [("share_btn.png", "分享")], "Task": [("task_btn.png", "任务")],
}


def round_button(path, size, fill, words, dim=False):
    cv = Canvas(size, size)
    r = size / 2 - 1
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5
            if d <= r:
                cv.pixels[y][x] = (240, 210, 140, 255) if d > r - 3 else fill + (255,)
    draw_text(cv, words, size // 2, size // 2, 26, (120, 120, 120) if dim else (255, 255, 255), shadow=(40, 20, 0))
    save(ROOT, path, cv.png(png), True)


def buttons():
    import zlib
    for package, images in BUTTONS.items():
        for i, (name, words) in enumerate(images):
            h = zlib.crc32(package.encode())
            fill = (90 + (h & 0x5F), 60 + ((h >> 8) & 0x5F), 40 + ((h >> 16) & 0x5F))
            round_button("plugin/tmPlugin%s/res/%s" % (package, name), 96, fill, words, dim=(i == 1))
    save(ROOT, "plugin/images/btn_clear.png", Canvas(96, 96).png(png), True)
    round_button("plugin/images/shop_ani.png", 96, (200, 60, 60), "商城")
    round_button("plugin/images/month_card_ani.png", 96, (60, 120, 200), "月卡")
    round_button("images/addin/hall/extra_activity/extra_activity_btn.png", 96, (200, 90, 160), "活动")


def main():
    check_box("rules/uibehave_3/images/check_bg.png", 36, False)
    check_box("rules/uibehave_3/images/check_cross.png", 36, True)
    panel("rules/uibehave_3/images/setting_bg.png", 64, 64, (92, 60, 34), (200, 160, 90))
    picture("activities/uibehave_3/activity_img_1.png", 720, 400, (150, 50, 40), "活动详情")
    long_sign_in()
    month_card()
    guide_flow()
    buttons()


if __name__ == "__main__":
    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = _placeholders.png
    main()
