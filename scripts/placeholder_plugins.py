#!/usr/bin/env python3
"""Placeholder art of the hall's plug-in pages and content modules: the private-table rule
pages' check boxes and panel, the activity page's picture. Always rewritten. Run from anywhere."""
import importlib.util
import os

from placeholder_cards import Canvas, save
from placeholder_text import draw_text

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "res")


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


def main():
    check_box("rules/uibehave_3/images/check_bg.png", 36, False)
    check_box("rules/uibehave_3/images/check_cross.png", 36, True)
    panel("rules/uibehave_3/images/setting_bg.png", 64, 64, (92, 60, 34), (200, 160, 90))
    picture("activities/uibehave_3/activity_img_1.png", 720, 400, (150, 50, 40), "活动详情")


if __name__ == "__main__":
    _spec = importlib.util.spec_from_file_location("placeholders", os.path.join(HERE, "make-placeholders.py"))
    _placeholders = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_placeholders)
    png = _placeholders.png
    main()
