"""Placeholder layouts and art of the tutorial's hint widgets: the text bubble, the pointer and its
looping animation, the tip box, the seat markers, the card captions and the step 5 captions.
Always rewritten."""

from placeholder_cards import Canvas, save
from placeholder_output import layout_json
from placeholder_panels import node
from placeholder_text import draw_text

IMG = "TrelMoor/images/guide/"


def text(name, pos, value="", size=24, colour=(60, 40, 20), **extra):
    return node("Text", name, pos, props={"text": value, "fontSize": size, "textColor": list(colour)}, **extra)


def image(name, pos, path, size=None, children=None, scale9=False, **extra):
    props = {"image": path}
    if size is not None:
        props["natural"] = False
    if scale9:
        props["scale9"] = True
        props["capInsets"] = [12, 12, 8, 8]
    return node("ImageView", name, pos, size, props, children, **extra)


def root(children, comment, timeline=None):
    r = {"type": "Layer", "name": "root", "size": [0, 0], "comment": comment, "children": children}
    if timeline:
        r["timeline"] = timeline
    return r


LAYOUTS = {
    "TrelMoor/ui/GuideLabel": root(
        [image("img_bubble", [0, 0], IMG + "bubble.png", [240, 50], [
            text("text_ctx", [120, 25]),
            image("img_arow", [120, -8], IMG + "bubble_arow.png")], scale9=True)],
        "placeholder art: the bubble stands on the widget's origin; setCtx widens it to the text + 40"),
    "TrelMoor/ui/GuideFiger": root(
        [node("Node", "node_figer", [0, 0])],
        "placeholder art: the pointer animation is added on node_figer"),
    "TrelMoor/ui/GuideTip": root(
        [image("img_bg", [0, 0], IMG + "tip_bg.png", [760, 220], [
            text("text_title", [380, 190], "", 30, (255, 220, 120)),
            node("Text", "text_ctx", [380, 90], [700, 140],
                 {"text": "", "fontSize": 24, "textColor": [255, 255, 255], "natural": False})], scale9=True)],
        "placeholder art: the tip box is centred on the widget's origin"),
    "TrelMoor/ui/GuideSide": root(
        [node("Node", "side_%d" % v, [0, 0], children=[
            image("img_line", [0, 0], IMG + "side_line.png"),
            image("img_arow", [dx, 0], (IMG + "adversary_arow_s.png").replace("_s.png", "_l.png") if v == 4
                  else IMG + ("companion_arow_s.png" if v == 3 else "adversary_arow_s.png"))])
         for v, dx in ((2, 60), (3, 60), (4, 60))],
        "placeholder art: one marker per seat view, each placed at that seat's head by the caller"),
    "TrelMoor/ui/GuideCardLabel": root(
        [image("img_main", [0, 0], IMG + "maincards.png"), image("img_addition", [0, 0], IMG + "addtioncards.png")],
        "placeholder art: the main and additional card captions"),
    "TrelMoor/animation/ani_guide_figer/ani_guide_figer": root(
        [image("img_figer", [20, -30], IMG + "figer.png")],
        "placeholder animation: the pointer taps its target in a loop",
        {"fps": 60, "length": 40, "tracks": [{"node": "img_figer", "property": "pos", "keys": [
            {"frame": 0, "value": [20, -30]}, {"frame": 20, "value": [10, -20]}, {"frame": 40, "value": [20, -30]}]}]}),
}

# Image: (size, fill, border, words)
IMAGES = {
    IMG + "bubble.png": ((64, 50), (255, 244, 214, 255), (200, 140, 60, 255), ""),
    IMG + "bubble_arow.png": ((24, 16), (255, 244, 214, 255), (200, 140, 60, 255), ""),
    IMG + "tip_bg.png": ((96, 96), (30, 40, 70, 235), (255, 220, 120, 255), ""),
    IMG + "side_line.png": ((80, 6), (255, 220, 120, 255), (255, 220, 120, 255), ""),
    IMG + "adversary_arow_s.png": ((40, 30), (220, 70, 60, 255), (255, 255, 255, 255), ""),
    IMG + "companion_arow_s.png": ((40, 30), (70, 170, 90, 255), (255, 255, 255, 255), ""),
    IMG + "adversary_arow_l.png": ((40, 30), (220, 70, 60, 255), (255, 255, 255, 255), ""),
    IMG + "info_bg.png": ((48, 48), (20, 30, 50, 200), (120, 140, 180, 255), ""),
    IMG + "figer.png": ((48, 64), (250, 210, 170, 255), (120, 80, 40, 255), ""),
    IMG + "maincards.png": ((110, 34), (200, 60, 40, 255), (255, 230, 120, 255), "主牌"),
    IMG + "addtioncards.png": ((110, 34), (60, 90, 160, 255), (255, 230, 120, 255), "副牌"),
}


# The table's info bar, until its own screen brings the full one: the names the tutorial's bar
# looks up, in the top left corner. Written only when there is none.
INFO_BAR = {"type": "Layer", "name": "root", "size": [1364, 768],
            "comment": "placeholder art: the table's info bar (points, base score, room, private-table box)",
            "children": [node("Node", "info_bar", [0, 0], children=[
                image("img_info_bg", [1200, 740], IMG + "info_bg.png", [300, 48], scale9=True, children=[
                    text("label_score_title", [60, 24], "得分", 22, (255, 255, 255)),
                    text("label_score", [140, 24], "0", 24, (255, 220, 120)),
                    text("room_name", [240, 24], "", 18, (255, 255, 255))]),
                node("Node", "node_BaseScore", [1200, 700], children=[
                    image("Image_difen", [-40, 0], IMG + "info_bg.png", [60, 30], scale9=True),
                    text("label_baseScore", [20, 0], "", 20, (255, 255, 255))]),
                text("label_match_cnt", [1200, 670], "", 20, (255, 255, 255)),
                node("Panel", "box_info", [1060, 600], [280, 60], {"bgOpacity": 0, "natural": False})])]}


def write_guide(root_dir, encode):
    for name, doc in LAYOUTS.items():
        save(root_dir, name + ".layout.json", layout_json(doc))
    for path, ((w, h), fill, border, words) in IMAGES.items():
        canvas = Canvas(w, h)
        canvas.box(0, 0, w, h, fill, border)
        if words:
            draw_text(canvas, words, w // 2, h // 2, 22, (255, 255, 255), (0, 0, 0))
        save(root_dir, path, canvas.png(encode), True)
