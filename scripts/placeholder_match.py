#!/usr/bin/env python3
"""Writes the placeholder resources of the table's opening and tournament animations (the versus
screen, the two parts of the level flip, promotion, elimination and the trophy panel), the
tournament overlay and its rank list, and the medal frames of the match sheet. Every timeline
carries the frame events the code advances on. Always rewritten. Run from anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from placeholder_cards import Canvas  # noqa: E402
from placeholder_text import draw_text  # noqa: E402
from placeholder_cardtable import ANI, CX, H, W, art, atlas, button, face_pair, image, layout, panel, text  # noqa: E402

IMG = "TrelMoor/images/"
MATCH = IMG + "match/"
FONT = IMG + "panels/gold_font.png"  # "-./0123456789" from "-"
WHITE = (255, 255, 255)


def gold_atlas(name, pos, value):
    return {"type": "TextAtlas", "name": name, "pos": pos,
            "props": {"text": value, "charMap": FONT, "itemWidth": 18, "itemHeight": 24, "startChar": "-"}}


def plate(path, w, h, fill, words=None, size=24, border=(255, 214, 90, 255)):
    canvas = Canvas(w, h)
    canvas.box(0, 0, w, h, fill, border)
    if words:
        draw_text(canvas, words, w // 2, h // 2, size, (255, 240, 200), (0, 0, 0))
    art(path, canvas)


def timeline(length, events, scale_node=None):
    doc = {"fps": 60, "length": length, "events": [{"frame": f, "name": n} for f, n in events]}
    if scale_node is not None:
        doc["tracks"] = [{"node": scale_node, "property": "scale",
                          "keys": [{"frame": 0, "value": [0.6, 0.6]}, {"frame": 12, "value": [1.05, 1.05]},
                                   {"frame": 20, "value": [1, 1]}]}]
    return doc


def screen_bg(name="bg_layout"):
    """A dark veil the code sizes to the screen, centred on the animation's node."""
    node = panel(name, [0, 0], [W, H], colour_=[0, 0, 0], opacity=150)
    node["anchor"] = [0.5, 0.5]
    return node


def head(name, pos, children=None):
    return image(name, IMG + "match/head_frame.png", pos, size=[90, 90], children=children)


def versus():
    """Four heads, the player's side in blue ("lan") and the other in red ("hot"), around "VS"."""
    plate(MATCH + "vs.png", 120, 80, (176, 30, 30, 235), "VS", 40)
    plate(MATCH + "head_frame.png", 90, 90, (60, 60, 72, 235))

    def seat(view, x, y):
        return head("head_img_%d" % view, [x, y], [text("name_text", [45, -14], "", 18)])

    lan = {"type": "Node", "name": "lan", "children": [seat(1, -300, -60), seat(3, -180, 60)]}
    hot = {"type": "Node", "name": "hot", "children": [seat(2, 300, 60), seat(4, 180, -60)]}
    layout(ANI + "ani_match/01duiju.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder versus screen", "size": [0, 0],
            "timeline": timeline(96, [(90, "event_end")], "vs"),
            "children": [screen_bg("bg_vs"), image("vs", MATCH + "vs.png", [0, 0]), lan, hot]})


def level_flip():
    """The first part: a card back turning (looping) in its frame; the second: the face in a glow."""
    plate(ANI + "ani_show_card/card_back.png", 100, 134, (40, 70, 150, 255), "?", 40, (255, 255, 255, 255))
    plate(ANI + "ani_show_card/glow.png", 160, 190, (255, 214, 90, 90), None, 24, (255, 240, 160, 160))
    first = timeline(30, [])
    first["tracks"] = [{"node": "back", "property": "scale",
                        "keys": [{"frame": 0, "value": [1, 1]}, {"frame": 15, "value": [0.1, 1]},
                                 {"frame": 30, "value": [1, 1]}]}]
    layout(ANI + "ani_show_card/fanpai-zuizhong.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder level flip, first part (loops)", "timeline": first,
            "children": [image("back", ANI + "ani_show_card/card_back.png", [0, 0],
                               children=[image("Image_frame", "", [50, 67])])]})
    layout(ANI + "ani_show_card/guangxiao_zuizhong _0.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder level flip, second part",
            "timeline": timeline(40, [(20, "event_show")], "glow"),
            "children": [image("glow", ANI + "ani_show_card/glow.png", [0, 0]),
                         image("card_frame", "", [0, 0], children=[image("card_41_2", "", [0, 0])])]})


def outcome(name, words, fill):
    plate(MATCH + name + "_title.png", 260, 80, fill, words, 44)
    layout(ANI + "ani_match/%s.layout.json" % name,
           {"type": "Node", "name": "root", "comment": "placeholder tournament outcome",
            "timeline": timeline(126, [(120, "event_end")], "title"),
            "children": [screen_bg(), image("title", MATCH + name + "_title.png", [0, 120]),
                         head("head_img", [0, 0]), gold_atlas("rank_atlas", [0, -90], "0/0")]})


def trophy():
    plate(MATCH + "trophy.png", 160, 140, (200, 150, 30, 255), "奖杯", 36)
    plate("images/Package3/icon_bg.png", 80, 80, (70, 60, 50, 235))
    face_pair(MATCH + "btn_share.png", 180, 60, (46, 108, 186, 255), (255, 236, 180, 255))
    face_pair(MATCH + "btn_continue.png", 180, 60, (222, 128, 30, 255), (255, 236, 180, 255))
    model = image("model_img", "images/Package3/icon_bg.png", [40, 40],
                  children=[image("reward_img", "", [40, 50]), gold_atlas("num_atlas", [40, 12], "")])
    rewards = {"type": "ListView", "name": "reward_list", "pos": [0, -130], "size": [80, 120], "anchor": [0.5, 0.5],
               "props": {"direction": "horizontal", "itemMargin": 50, "gravity": "center", "bounce": False,
                         "natural": False}, "children": [model]}
    buttons = {"type": "Node", "name": "btn_node", "pos": [0, -240], "children": [
        button("share_btn", MATCH + "btn_share.png", [-110, 0], [180, 60], title="分享", title_size=26),
        button("continue_btn", MATCH + "btn_continue.png", [110, 0], [180, 60], title="继续", title_size=26)]}
    # The panel stays until its end (or the continue button) leaves the table.
    layout(ANI + "ani_match/05jiangbei.layout.json",
           {"type": "Node", "name": "root", "comment": "placeholder trophy panel",
            "timeline": timeline(606, [(600, "event_end")], "trophy"),
            "children": [screen_bg(), image("trophy", MATCH + "trophy.png", [0, 100]),
                         gold_atlas("rank_atlas", [0, 10], "0"), rewards, buttons]})


def medals():
    """The three medal frames of places 1-3 on the preloaded match sheet."""
    canvas = Canvas(3 * 48, 48)
    frames = {}
    for i, (name, fill) in enumerate([("1st", (230, 180, 40, 255)), ("2nd", (190, 190, 200, 255)),
                                       ("3th", (190, 120, 60, 255))]):
        canvas.box(i * 48 + 4, 4, 40, 40, fill, (255, 255, 255, 255))
        draw_text(canvas, str(i + 1), i * 48 + 24, 24, 26, (60, 30, 0))
        frames[MATCH + name + ".png"] = {"rect": [i * 48, 0, 48, 48], "size": [48, 48]}
    art("TrelMoor/plist/match.png", canvas)
    layout("TrelMoor/plist/match.plist", {"texture": "TrelMoor/plist/match.png", "frames": frames})


def overlay():
    """The countdown and the rank button at the right, under the table menu."""
    plate(MATCH + "count_down_bg.png", 200, 56, (36, 36, 44, 220), None)
    plate(MATCH + "count_down_cell.png", 48, 36, (20, 20, 26, 255), None, 24, (120, 120, 130, 255))
    face_pair(MATCH + "btn_rank.png", 150, 48, (52, 140, 84, 255), (255, 236, 180, 255))
    count = image("count_down_img", MATCH + "count_down_bg.png", [W - 130, H - 170], children=[
        text("count_down_title", [50, 28], "报名截止", 18),
        image("minute_img", MATCH + "count_down_cell.png", [120, 28], children=[gold_atlas("num_atlas", [24, 18], "00")]),
        image("second_img", MATCH + "count_down_cell.png", [172, 28], children=[gold_atlas("num_atlas", [24, 18], "00")])])
    count["layout"] = {"hEdge": "right", "right": 30}
    rank = button("rank_btn", MATCH + "btn_rank.png", [W - 130, H - 230], [150, 48])
    rank["props"]["scale9"] = True
    rank["children"] = [text("rank_text", [75, 24], "排名：0/0", 20)]
    rank["layout"] = {"hEdge": "right", "right": 55}
    layout("TrelMoor/ui/match_layer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the tournament overlay (placeholder art)",
            "children": [count, rank]})


def rank_list():
    """The ranking page and the rules page, over a full-screen touch area."""
    plate(MATCH + "rank_bg.png", 520, 520, (40, 46, 60, 240), None)
    plate(MATCH + "row_bg.png", 460, 56, (60, 66, 84, 255), None, 24, (90, 96, 120, 255))
    face_pair(MATCH + "btn_rule.png", 140, 48, (46, 108, 186, 255), (255, 236, 180, 255))
    row = image("rank_layout", MATCH + "row_bg.png", [230, 28], children=[
        image("rank_img", "", [40, 28]), text("rank_text", [40, 28], "", 22),
        text("nickname_text", [190, 28], "", 20), text("score_text", [380, 28], "", 20)])
    row_list = {"type": "ListView", "name": "rank_list", "pos": [30, 90], "size": [460, 360],
                "props": {"direction": "vertical", "itemMargin": 6, "gravity": "center", "natural": False,
                          "bounce": False}, "children": [row]}
    page = image("rank_img", MATCH + "rank_bg.png", [CX, H // 2], children=[
        text("rank_title", [260, 490], "当前排名", 26), row_list,
        button("rule_btn", MATCH + "btn_rule.png", [260, 45], [140, 48], title="比赛规则", title_size=22)])
    page["props"]["touch"] = True
    page["layout"] = {"hEdge": "center"}
    rewards = {"type": "ScrollView", "name": "match_rewards_scroll", "pos": [40, 40], "size": [440, 220],
               "props": {"direction": "vertical", "innerSize": [440, 220], "bounce": False, "natural": False},
               "children": [{"type": "Text", "name": "match_rewards_text", "pos": [0, 220], "anchor": [0, 1],
                             "size": [440, 220], "props": {"text": "", "fontSize": 20, "natural": False}}]}
    rules = image("rule_img", MATCH + "rank_bg.png", [CX, H // 2], visible=False, children=[
        text("rule_title", [260, 490], "比赛规则", 26),
        text("stage_index_title", [120, 430], "当前阶段", 20), text("stage_index_text", [340, 430], "", 20),
        text("stage_mode_title", [120, 380], "赛制", 20), text("stage_mode_text", [340, 380], "", 20),
        text("stage_win_title", [120, 330], "晋级规则", 20), text("stage_win_text", [340, 330], "", 20),
        rewards])
    rules["props"]["touch"] = True
    rules["layout"] = {"hEdge": "center"}
    area = panel("touch_layout", [0, 0], [W, H], colour_=[0, 0, 0], opacity=120, touch=True)
    area["layout"] = {"stretchWidth": True, "stretchHeight": True}
    layout("TrelMoor/ui/rank_layer.layout.json",
           {"type": "Layer", "name": "root", "size": [W, H], "comment": "the tournament rank list (placeholder art)",
            "children": [area, page, rules]})


def main():
    versus()
    level_flip()
    outcome("02jinji", "晋级", (52, 140, 84, 235))
    outcome("04taotai", "淘汰", (120, 60, 60, 235))
    trophy()
    medals()
    overlay()
    rank_list()


if __name__ == "__main__":
    main()
