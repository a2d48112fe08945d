#!/usr/bin/env python3
"""Writes the placeholder layout and art of the table's chat pop-up (game_ui_chat): the panel, its
three tabs, the phrase row, the 16 emoticon buttons, the free-text box with its lock and the send
and close buttons. Always rewritten. Run from anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas, close_button  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import H, W, art, button, face_pair, image, layout, panel  # noqa: E402
from placeholder_props import plate  # noqa: E402

CHAT = "TrelMoor/images/chat/"
EDGE = (255, 236, 180, 255)
PANEL_W, PANEL_H = 800, 500


def text(name, pos, value, size=22, colour=(255, 255, 255), anchor=(0.5, 0.5)):
    return {"type": "Text", "name": name, "pos": pos, "anchor": list(anchor),
            "props": {"text": value, "fontSize": size, "textColor": list(colour)}}


def emoticon(n):
    hue = ((n * 47) % 200 + 40, (n * 89) % 200 + 40, (n * 131) % 200 + 40, 255)
    canvas = Canvas(64, 64)
    canvas.box(0, 0, 64, 64, hue, (40, 40, 40, 255))
    draw_text(canvas, str(n), 32, 32, 30, (255, 255, 255), (0, 0, 0))
    art(CHAT + "biaoqing_%d.png" % n, canvas)


def chat_art():
    plate(CHAT + "chat_bg.png", PANEL_W, PANEL_H, (236, 230, 214, 245), (120, 90, 50, 255))
    plate(CHAT + "list_bg.png", 640, 370, (250, 248, 240, 255), (190, 170, 130, 255))
    plate(CHAT + "row_bg.png", 600, 50, (244, 238, 222, 255), (210, 196, 160, 255))
    plate(CHAT + "liaotiankuang.png", 40, 40, (255, 255, 255, 255), (150, 150, 150, 255))
    plate(CHAT + "text_bg.png", 500, 52, (255, 255, 255, 255), (150, 150, 150, 255))
    plate(CHAT + "lock_bg.png", 500, 52, (90, 90, 90, 230), (60, 60, 60, 255))
    face_pair(CHAT + "btn_tab.png", 120, 60, (46, 108, 186, 255), EDGE)
    face_pair(CHAT + "btn_send.png", 120, 52, (222, 128, 30, 255), EDGE)
    art(CHAT + "btn_close.png", close_button(44))
    for n in range(1, 17):
        emoticon(n)


def tab(name, y, title):
    b = button(name, CHAT + "btn_tab.png", [80, y], [120, 60], title=title, title_size=24)
    b["props"]["disabled"] = CHAT + "btn_tab.png"
    return b


def chat_layer():
    chat_art()
    row = {"type": "Panel", "name": "chat_row", "size": [600, 50], "props": {"touch": True, "bgImage": CHAT + "row_bg.png"},
           "children": [text("chat_text", [16, 25], "", 22, (50, 50, 50), (0, 0.5))]}
    phrases = {"type": "ListView", "name": "chat_list_view", "pos": [150, 100], "size": [630, 340],
               "props": {"direction": "vertical", "itemMargin": 6, "scrollBar": False, "gravity": "center"},
               "children": [row]}
    faces = []
    for n in range(1, 17):
        col, line = (n - 1) % 8, (n - 1) // 8
        b = button("biaoqing_%d" % n, CHAT + "biaoqing_%d.png" % n, [42 + col * 78, 280 - line * 90], [64, 64])
        b["tag"] = n
        b["props"]["disabled"] = b["props"]["normal"]
        faces.append(b)
    emoticons = panel("chat_biaoqing_view", [150, 100], [630, 340], children=faces, visible=False)
    history = {"type": "ListView", "name": "chat_history_view", "pos": [150, 100], "size": [630, 340], "visible": False,
               "props": {"direction": "vertical", "itemMargin": 4, "scrollBar": False, "gravity": "left"}}
    field = {"type": "TextField", "name": "chat_msg_field", "pos": [250, 26], "anchor": [0.5, 0.5], "size": [480, 40],
             "props": {"text": "", "placeholder": "", "fontSize": 24, "maxLength": 15, "textColor": [0, 0, 0]}}
    box = image("chat_text_bg", CHAT + "text_bg.png", [400, 50], size=[500, 52], children=[field])
    lock = image("lock_bg", CHAT + "lock_bg.png", [400, 50], size=[500, 52], visible=False,
                 children=[text("lock_text", [250, 26], "对局满20局后可发送文字", 22)])
    send = button("send_btn", CHAT + "btn_send.png", [720, 50], [120, 52], title="发送", title_size=24)
    send["props"]["disabled"] = CHAT + "btn_send_off.png"
    close = button("close_btn", CHAT + "btn_close.png", [770, 470], [44, 44])
    close["props"]["disabled"] = CHAT + "btn_close.png"
    bg = image("chat_bg", CHAT + "chat_bg.png", [W // 2, H // 2],
               children=[tab("common_use_btn", 420, "常用语"), tab("talk_paopao_btn", 340, "表情"),
                         tab("history_btn", 260, "记录"), phrases, emoticons, history, box, lock, send, close])
    bg["props"]["touch"] = True
    bg["layout"] = {"hEdge": "center"}
    layout("TrelMoor/ui/game_ui_chat.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the chat pop-up (placeholder art)",
            "children": [bg]})


def main():
    chat_layer()


if __name__ == "__main__":
    main()
