#!/usr/bin/env python3
"""Placeholder art of the hall that a player must be able to read: the number fonts of the money
and reward labels (digits a player can read), the download dialog's frame, bar and button, the
reward pop-up's frame and title, the settings switch's off state, the user centre's button faces
and account-button words, close crosses, the match rows' sign-up states and the match information's tabs, the private-table
list's share hint, the reward icons, the hall's adverts, fallback tiles and private-table tile, the room
list's tab titles, and the faces the host stand-in answers for a face id (copies of the
face list's pictures). Always rewritten. Run from anywhere."""
import os
import shutil

from placeholder_cards import FONT, Canvas, close_button, save
from placeholder_text import draw_text
import placeholder_output

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = placeholder_output.ROOT

# Number fonts start at "." (the labels' start character): ".", "/", then 0 to 9.
ATLAS_CHARS = "./0123456789"
GLYPHS = dict(FONT)
GLYPHS["."] = ["00000", "00000", "00000", "00000", "00000", "01100", "01100"]
GLYPHS["/"] = ["00000"] * 7
TIMES = dict(GLYPHS)
TIMES["/"] = FONT["x"]  # the reward amounts read "x1000"
# The user centre's charm reads "/-5" for -5 (the "/" is the atlas's own minus in the original
# art): here "/" is blank and "-" the minus, so the label reads "-5".
CHARM = dict(GLYPHS)
CHARM["-"] = ["00000", "00000", "00000", "11111", "00000", "00000", "00000"]
DOT_TIMES = dict(GLYPHS)
DOT_TIMES["."] = FONT["x"]  # the table's exit reminder writes its amounts ".1000"


def glyph_strip(path, item_w, item_h, rgb, glyphs=GLYPHS, shadow=(40, 20, 0), chars=ATLAS_CHARS):
    """One glyph per item, centred, scaled to fill most of the item's height."""
    cv = Canvas(item_w * len(chars), item_h)
    scale = max(1, min((item_h - 4) // 7, (item_w - 2) // 5))
    gw, gh = 5 * scale, 7 * scale
    for i, ch in enumerate(chars):
        x0 = i * item_w + (item_w - gw) // 2
        y0 = (item_h - gh) // 2
        for dy, colour in ((1, shadow), (0, rgb)):
            for gy, bits in enumerate(glyphs[ch]):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        cv.fill(x0 + gx * scale + dy, y0 + gy * scale + dy, scale, scale, colour + (255,))
    save(ROOT, path, cv.png(png), True)


def framed(path, w, h, fill, border, inner=None):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), border + (255,))
    if inner:
        cv.fill(6, 6, w - 12, h - 12, inner + (255,))
    save(ROOT, path, cv.png(png), True)


# Letters of the game's name on its tiles.
LETTERS = dict(FONT)
LETTERS.update({
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
})
GAMES = {230: "TrelMoor"}


def label(cv, text, scale, rgb, cx, cy):
    """Text in the 5 x 7 letters, centred on (cx, cy), with a dark shadow."""
    w, h = (len(text) * 6 - 1) * scale, 7 * scale
    x0, y0 = cx - w // 2, cy - h // 2
    for dy, colour in ((max(1, scale // 2), (30, 20, 10)), (0, rgb)):
        for i, ch in enumerate(text):
            for gy, bits in enumerate(LETTERS[ch]):
                for gx, bit in enumerate(bits):
                    if bit == "1":
                        cv.fill(x0 + (i * 6 + gx) * scale + dy, y0 + gy * scale + dy, scale, scale, colour + (255,))


def game_tiles():
    """The game tiles' pictures and titles name the game, so a player can tell the tiles apart."""
    base = "images/addin/game/logo/"
    for game_id, name in GAMES.items():
        for path, w, h, scale, fill in (("newMain/title/", 240, 60, 4, (240, 230, 200)),
                                        ("newSub/title/", 140, 40, 2, (240, 230, 200)),
                                        ("main/", 220, 300, 3, (40, 120, 70))):
            cv = Canvas(w, h)
            cv.box(0, 0, w, h, fill + (255,), (250, 250, 240, 255))
            label(cv, name, scale, (200, 60, 40) if h <= 60 else (255, 240, 200), w // 2, h // 2 if h <= 60 else h - 50)
            save(ROOT, base + path + "%d.png" % game_id, cv.png(png), True)


# The money units, 9 x 9: ten thousand and a hundred million.
UNITS = {
    "wan": ["111111111", "000100000", "000100000", "001111110", "001000010",
            "001000010", "010000010", "010000010", "100001100"],
    "yi": ["010111111", "010000010", "110000100", "010001000", "010010000",
           "010100000", "010100000", "010100001", "010011111"],
}


# The private-table tile's title, 11 x 11 each: "包厢".
GAMEBOX = [
    ["00100000000", "01111111110", "10000000010", "00111111010", "00100001010", "00111111010",
     "00100000010", "00100001010", "00100000110", "00100000001", "00011111110"],
    ["11111111111", "10000000000", "10001000000", "10111110111", "10001000101", "10011100111",
     "10101010101", "10001000111", "10001000101", "10001000111", "10001000000"],
]


def glyph_title(path, glyphs, w, h, scale, rgb, fill):
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), (250, 250, 240, 255))
    size = 11 * scale
    gap = scale * 3
    x0 = (w - len(glyphs) * size - (len(glyphs) - 1) * gap) // 2
    y0 = (h - size) // 2
    for i, bits in enumerate(glyphs):
        for gy, row in enumerate(bits):
            for gx, bit in enumerate(row):
                if bit == "1":
                    cv.fill(x0 + i * (size + gap) + gx * scale, y0 + gy * scale, scale, scale, rgb + (255,))
    save(ROOT, path, cv.png(png), True)


def unit(path, bits, size, rgb):
    cv = Canvas(size, size)
    scale = size // 9
    x0 = (size - 9 * scale) // 2
    for gy, row in enumerate(bits):
        for gx, bit in enumerate(row):
            if bit == "1":
                cv.fill(x0 + gx * scale, x0 + gy * scale, scale, scale, rgb + (255,))
    save(ROOT, path, cv.png(png), True)


def reward_light(path, size):
    """The glow behind a received reward (drawn additive): warm light fading to nothing."""
    cv = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5 / (size / 2)
            if d < 1:
                a = int(160 * (1 - d) ** 2)
                cv.pixels[y][x] = (255, 220, 120, a)
    save(ROOT, path, cv.png(png), True)


# Reward icons (the reward pop-up, the task list, the table's reminder): a round badge with the
# first character of what is given.
REWARD_ICONS = {
    "images/Task3/wealth.png": ((245, 190, 40), "金"),
    "images/Task3/diamond.png": ((70, 150, 240), "钻"),
    "images/Task3/ticket.png": ((230, 110, 150), "券"),
    "images/Task3/star.png": ((250, 210, 60), "星"),
}


def reward_icon(path, rgb, char, size=64):
    cv = Canvas(size, size)
    r = size / 2 - 1
    edge = tuple(max(0, c - 90) for c in rgb)
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5
            if d <= r:
                cv.pixels[y][x] = (edge if d > r - 3 else rgb) + (255,)
    draw_text(cv, char, size // 2, size // 2, 34, (255, 255, 255), edge)
    save(ROOT, path, cv.png(png), True)


def switch_slot(path, w, h):
    """The unlit half of a switch: a dark empty slot, so only the lit half (green "on" or grey
    "off", with its text) catches the eye."""
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, (45, 35, 30, 255), (90, 75, 60, 255))
    save(ROOT, path, cv.png(png), True)


# User centre buttons: faces under the layout's titles; the account button's words are in its
# label image, which the code swaps by user type (upgrade a guest, else change the password).
USER_CENTRE = "images/UserInfo3/Info/"
USER_CENTRE_FACES = {
    "copy_btn.png": (90, 40, (200, 120, 50)),
    "rename_btn.png": (50, 40, (200, 120, 50)),
    "bind_btn.png": (90, 40, (60, 150, 80)),
    "add_btn.png": (40, 40, (200, 120, 50)),
    "anti_addiction_btn.png": (200, 60, (60, 110, 170)),
}
ACCOUNT_LABELS = {"update_account_label_1.png": "升级账号", "update_account_label_2.png": "修改密码"}


def user_centre():
    for name, (w, h, fill) in USER_CENTRE_FACES.items():
        framed(USER_CENTRE + name, w, h, fill, (250, 220, 160))
    for name, words in ACCOUNT_LABELS.items():
        cv = Canvas(160, 40)
        draw_text(cv, words, 80, 20, 30, (255, 255, 255), (30, 20, 10))
        save(ROOT, USER_CENTRE + name, cv.png(png), True)


# Close buttons: a white cross on a red plate, so a player sees where a dialog closes.
CLOSE_BUTTONS = {"images/Common3/btn_close.png": 60, "images/Login3/close_btn.png": 48, "images/Match3/close_btn.png": 60,
                 "images/GameBoxList3/btn_back.png": 72}

# Images whose words the code swaps with the image (a match row's sign-up state) or that stand
# alone as a title or a hint: size, face, frame, words, letter size.
WORDED = {
    "images/Match3/sign_btn.png": ((120, 52), (220, 120, 40), (255, 220, 160), "报名", 26),
    "images/Match3/signed_btn.png": ((120, 52), (70, 160, 80), (200, 250, 200), "已报名", 26),
    "images/Match3/matched_btn.png": ((120, 52), (120, 120, 120), (200, 200, 200), "进行中", 26),
    "images/GameBoxList3/img_share.png": ((160, 36), (70, 120, 60), (150, 200, 140), "分享邀请好友", 20),
    "images/Common3/reward_title.png": ((360, 56), (200, 70, 45), (250, 210, 120), "获得奖励", 32),
}


# The match information's tab words, bright on the chosen tab and dim on the other (the code
# swaps the images).
TAB_LABELS = {
    "images/Match3/reward_text_1.png": ("奖励", (255, 240, 200)),
    "images/Match3/reward_text_2.png": ("奖励", (150, 140, 120)),
    "images/Match3/match_info_text_1.png": ("详情", (255, 240, 200)),
    "images/Match3/match_info_text_2.png": ("详情", (150, 140, 120)),
}


def tab_label(path, words, rgb):
    cv = Canvas(100, 30)
    draw_text(cv, words, 50, 15, 26, rgb, (30, 20, 10))
    save(ROOT, path, cv.png(png), True)


def worded(path, size, fill, border, words, letters):
    w, h = size
    cv = Canvas(w, h)
    cv.box(0, 0, w, h, fill + (255,), border + (255,))
    draw_text(cv, words, w // 2, h // 2, letters, (255, 255, 255), (40, 20, 10))
    save(ROOT, path, cv.png(png), True)


def close_cross(path, size):
    save(ROOT, path, close_button(size, (190, 50, 45, 255), (250, 220, 160, 255)).png(png), True)


def faces():
    """The stand-in answers "faces/face_N.png" for face id N and "faces/default.png" for 0; the face
    list shows face id N as images/Face/(N+1)-1.png, so the same picture stands behind both."""
    folder = os.path.join(ROOT, "images", "Face")
    count = len([f for f in os.listdir(folder) if f.endswith("-1.png")])
    os.makedirs(os.path.join(ROOT, "faces"), exist_ok=True)
    for face_id in range(count):
        name = "default.png" if face_id == 0 else "face_%d.png" % face_id
        shutil.copyfile(os.path.join(folder, "%d-1.png" % (face_id + 1)), os.path.join(ROOT, "faces", name))
        print("wrote", "faces/" + name)


# The adverts say where a tap leads (res/hallAds/ads.json): the game, the more-games list, the
# activity page, the auction house.
ADVERTS = {
    "hallAds/ad_1.png": ((200, 80, 60), "TrelMoor"),
    "hallAds/ad_2.png": ((60, 140, 200), "更多游戏"),
    "hallAds/ad_3.png": ((200, 180, 60), "活动"),
    "hallAds/ad_4.png": ((150, 70, 160), "拍卖行"),
}


def advert(path, rgb, words):
    cv = Canvas(560, 300)
    cv.box(0, 0, 560, 300, rgb + (255,), (250, 240, 220, 255))
    draw_text(cv, words, 280, 150, 80, (255, 255, 255), (40, 20, 10))
    save(ROOT, path, cv.png(png), True)


def game_fallback_tile():
    """A game tile's face where the game has no art of its own (its art covers the middle)."""
    cv = Canvas(220, 300)
    cv.box(0, 0, 220, 300, (90, 60, 120, 255), (90, 60, 120, 255))
    draw_text(cv, "游戏", 110, 150, 48, (230, 220, 240), (40, 25, 55))
    save(ROOT, "images/Hall3/widgets/tile.png", cv.png(png), True)


def gamebox_picture():
    """The private-table tile's picture: a card table seen from above, four seats round it."""
    size = 150
    cv = Canvas(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2) ** 0.5
            if d <= 44:
                cv.pixels[y][x] = ((40, 120, 70) if d <= 40 else (150, 100, 50)) + (255,)
    for sx, sy in ((c, c - 58), (c, c + 58), (c - 58, c), (c + 58, c)):
        cv.box(int(sx) - 10, int(sy) - 10, 20, 20, (240, 200, 90, 255), (120, 80, 30, 255))
    cv.box(int(c) - 14, int(c) - 20, 28, 40, (250, 250, 245, 255), (60, 60, 60, 255))
    save(ROOT, "images/Hall3/widgets/gamebox_img.png", cv.png(png), True)


# The room list's tab titles, drawn at their own size on the tab: the game's own rooms, and each
# station by its UI-behave id (0: a station with no picture of its own).
ROOM_TABS = {
    "images/addin/game/title/230.png": "TrelMoor",
    "images/addin/game/title/station/0.png": "房间",
    "images/addin/game/title/station/1.png": "练习场",
    "images/addin/game/title/station/2.png": "财富场",
    "images/addin/game/title/station/3.png": "私人房",
    "images/addin/game/title/station/4.png": "比赛场",
}


def room_tab(path, words):
    cv = Canvas(160, 44)
    draw_text(cv, words, 80, 22, 30, (255, 245, 220), (40, 20, 10))
    save(ROOT, path, cv.png(png), True)


def main():
    glyph_strip("images/Hall3/widgets/digits.png", 18, 28, (255, 214, 90))
    glyph_strip("images/Match3/num_wealth.png", 18, 26, (255, 214, 90))
    glyph_strip("images/Common3/num_reward.png", 22, 30, (255, 240, 160), TIMES)
    glyph_strip("TrelMoor/images/reminder/num_atlas.png", 16, 22, (255, 240, 160), DOT_TIMES)
    reward_light("images/Common3/reward_light.png", 150)
    reward_light("images/Hall3/widgets/glow.png", 108)  # the pulse behind the quick-start buttons
    glyph_strip("images/UserInfo3/Info/num_charm.png", 14, 24, (255, 255, 255), CHARM, chars="-" + ATLAS_CHARS)
    for path, (rgb, char) in REWARD_ICONS.items():
        reward_icon(path, rgb, char)
    framed("images/Common3/dialog_bg.png", 64, 64, (70, 45, 30), (230, 200, 150))
    framed("images/Common3/reward_bg.png", 64, 64, (90, 60, 35), (240, 210, 150))
    framed("images/Common3/progress_bg.png", 64, 30, (30, 25, 20), (200, 180, 140))
    framed("images/Common3/progress.png", 490, 22, (90, 200, 90), (90, 200, 90))
    framed("images/Common3/btn_cancel.png", 160, 60, (200, 120, 50), (250, 220, 160))
    unit("images/Hall3/widgets/wan.png", UNITS["wan"], 28, (255, 214, 90))
    unit("images/Hall3/widgets/yi.png", UNITS["yi"], 28, (255, 214, 90))
    unit("images/Match3/wan_img.png", UNITS["wan"], 28, (255, 214, 90))
    unit("images/Match3/yi_img.png", UNITS["yi"], 28, (255, 214, 90))
    switch_slot("images/Hall3/widgets/switch_slot.png", 90, 40)
    glyph_title("images/Hall3/widgets/gamebox_title.png", GAMEBOX, 140, 40, 2, (200, 60, 40), (240, 230, 200))
    user_centre()
    for path, size in CLOSE_BUTTONS.items():
        close_cross(path, size)
    for path, look in WORDED.items():
        worded(path, *look)
    for path, (words, rgb) in TAB_LABELS.items():
        tab_label(path, words, rgb)
    faces()
    game_tiles()
    for path, (rgb, words) in ADVERTS.items():
        advert(path, rgb, words)
    game_fallback_tile()
    gamebox_picture()
    for path, words in ROOM_TABS.items():
        room_tab(path, words)


if __name__ == "__main__":
    import importlib.util

    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = _placeholders.png
    main()
