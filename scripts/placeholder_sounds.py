"""Placeholder sounds for every sound the card game's catalogue (src/cardgame/views/GameSoundMgr.h
and .cpp) and the hall's audio manager (src/hall/mgrs/AudioMgr.h) name: a short tone, chirp or
click per kind, and a short loop per tune. The names are read from those sources, so a sound added
there gets a placeholder at the next run. The catalogues name ".mp3" files; these are 16-bit mono
WAV of the same name with ".wav" (the engine plays a missing ".mp3" from its ".wav"). The bytes
depend only on this script: a re-run rewrites nothing."""
import io
import math
import os
import re
import wave
import zlib

import placeholder_output

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "..", "src")
CATALOGUE = os.path.join(SRC, "cardgame", "views", "GameSoundMgr")
HALL = os.path.join(SRC, "hall", "mgrs", "AudioMgr.h")
BASE = "TrelMoor/sound/"


def read(path):
    with open(path) as f:
        return f.read()


def block(text, name):
    """The body of `struct name { ... };` at the catalogue's indentation."""
    found = re.search(r"struct " + name + r" \{(.*?)\n    \};", text, re.S)
    return found.group(1) if found else ""


def mp3s(text):
    return re.findall(r'"([\w\-]+\.mp3)"', text)


def catalogue():
    """Every (path, kind, name) the sources name; kind is music, effect, man or woman."""
    header = read(CATALOGUE + ".h")
    numbered = re.findall(r'numbered\("(\w+)", \w+, (\d+)\)', read(CATALOGUE + ".cpp"))
    voices = mp3s(block(header, "Voice")) + [p + str(n) + ".mp3" for p, last in numbered for n in range(1, int(last) + 1)]
    sounds = [(BASE + "music/" + n, "music", n) for n in mp3s(block(header, "Music"))]
    sounds += [(BASE + "effect/" + n, "effect", n) for n in mp3s(block(header, "Effect"))]
    for gender, folder in (("man", "voice/man/"), ("woman", "voice/woman/")):
        sounds += [(BASE + folder + n, gender, n) for n in voices]
    for path in re.findall(r'"(sound/[\w\-]+\.mp3)"', read(HALL)):
        name = os.path.basename(path)
        sounds.append((path, "music" if name == "bgm.mp3" else "effect", name))
    return sounds


# --- synthesis: lists of floats in -1..1 ---

def hz(semitones, base=440.0):
    return base * 2.0 ** (semitones / 12.0)


def tone(freq, seconds, level=0.5, shape="sine", fall=None):
    """One note with a quick attack and a fade; `fall` bends the pitch to that frequency."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = freq if fall is None else freq + (fall - freq) * t
        phase += f / RATE
        x = math.sin(2 * math.pi * phase)
        if shape == "square":
            x = 0.6 if x >= 0 else -0.6
        env = min(1.0, i / (0.004 * RATE)) * (1.0 - t) ** 1.5
        out.append(level * env * x)
    return out


def noise(seconds, level=0.5, seed=1):
    """A click: seeded noise, falling off fast."""
    n, state, out = int(seconds * RATE), seed, []
    for i in range(n):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(level * (state / 0x3FFFFFFF - 1.0) * (1.0 - i / n) ** 4)
    return out


def rest(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        for i, x in enumerate(p):
            out[i] += x
    return out


def notes(steps, seconds, base=440.0, shape="sine", level=0.4):
    return [x for s in steps for x in tone(hz(s, base), seconds, level, shape)]


def tune(chords, beat, level):
    """A loop: a bass note and an arpeggio over each chord."""
    out = []
    for root, third, fifth in chords:
        bass = tone(hz(root - 24), beat * 4, level * 0.8)
        arp = notes([root, third, fifth, third + 12], beat, level=level * 0.6)
        out += mix(bass, arp)
    return out


def pitch_of(name, low, span):
    """A stable pitch for a name without a recipe of its own."""
    return low + zlib.crc32(name.encode()) % span


# Effects by file name: clicks for buttons, thumps for cards, chirps for moments, fanfares for results.
EFFECTS = {
    "click.mp3": lambda: noise(0.03, 0.6),
    "ready_btn.mp3": lambda: tone(hz(7), 0.08, 0.5, "square"),
    "out_card.mp3": lambda: mix(noise(0.02, 0.5, 7), tone(160, 0.09, 0.6, fall=90)),
    "select_card.mp3": lambda: tone(hz(19), 0.04, 0.4),
    "selec_card.mp3": lambda: tone(hz(17), 0.04, 0.4),
    "dispatchcard.mp3": lambda: noise(0.02, 0.5, 3) + rest(0.03) + noise(0.02, 0.5, 4) + rest(0.03) + noise(0.02, 0.5, 5),
    "clock.mp3": lambda: tone(hz(15), 0.05, 0.5, "square"),
    "shoot.mp3": lambda: tone(hz(12), 0.12, 0.5, fall=hz(24)),
    "game_start.mp3": lambda: notes([0, 4, 7, 12], 0.08),
    "game_end.mp3": lambda: notes([7, 3, 0], 0.1),
    "game_end2.mp3": lambda: notes([0, 7, 12], 0.1),
    "game_win.mp3": lambda: notes([0, 4, 7, 12, 16], 0.09),
    "game_lose.mp3": lambda: notes([7, 6, 5, 0], 0.11, shape="square", level=0.3),
    "game_warn.mp3": lambda: notes([12, 0, 12], 0.07, shape="square", level=0.3),
    "jiabei.mp3": lambda: notes([0, 12], 0.08),
    "scroe_add.mp3": lambda: tone(hz(0), 0.15, 0.5, fall=hz(12)),
    "score_les.mp3": lambda: tone(hz(12), 0.15, 0.5, fall=hz(0)),
    "tractor.mp3": lambda: notes([0, 2, 4, 5], 0.05, base=330),
    "throw_card_award.mp3": lambda: notes([4, 7, 11, 16], 0.06),
    "throw_card_error.mp3": lambda: notes([1, 0], 0.1, base=220, shape="square", level=0.3),
    "trophy.mp3": lambda: notes([0, 4, 7, 12, 7, 12], 0.08),
    "promotion.mp3": lambda: notes([0, 5, 9, 12], 0.08),
    "elimination.mp3": lambda: notes([12, 8, 5, 0], 0.1, base=220),
    "vslightning.mp3": lambda: mix(noise(0.2, 0.4, 11), tone(880, 0.2, 0.3, fall=110)),
    "po.mp3": lambda: mix(noise(0.15, 0.5, 13), tone(120, 0.15, 0.6, fall=60)),
    "dingpai.mp3": lambda: mix(noise(0.12, 0.3, 17), tone(hz(-5), 0.18, 0.5, fall=hz(7))),
    "suijizhu_fanpai.mp3": lambda: noise(0.02, 0.5, 19) + tone(hz(9), 0.1, 0.4),
    "straight.mp3": lambda: tone(hz(0), 0.12, 0.4, fall=hz(7)),
    "ship.mp3": lambda: tone(hz(0), 0.16, 0.4, fall=hz(12)),
    "plane.mp3": lambda: tone(hz(0), 0.22, 0.4, fall=hz(19)),
    "bgmturn-po80.mp3": lambda: notes([0, 4, 7], 0.08, base=523),
    "bgmturn-beipo80.mp3": lambda: notes([7, 3, 0], 0.08, base=523),
    "bgmturn-haoduofen.mp3": lambda: notes([0, 0, 7], 0.07, base=523),
    "baoxianghuangdong_1.mp3": lambda: noise(0.04, 0.4, 23) + rest(0.04) + noise(0.04, 0.4, 29),
    "baoxianghuangdong_2.mp3": lambda: noise(0.04, 0.4, 31) + rest(0.02) + noise(0.04, 0.4, 37) + rest(0.02) + noise(0.04, 0.4, 41),
    "rewards.mp3": lambda: notes([0, 4, 7, 12, 16, 19], 0.06, base=523),
    "lottery.mp3": lambda: [x for i in range(6) for x in noise(0.015, 0.4, 43 + i) + rest(0.035)],
}

TUNES = {
    "bgm.mp3": ([(0, 4, 7), (5, 9, 12), (7, 11, 14), (0, 4, 7)], 0.2),
    "bgm1.mp3": ([(-5, -1, 2), (0, 4, 7), (2, 5, 9), (-5, -1, 2)], 0.2),
    "bgm2.mp3": ([(-3, 0, 4), (-3, 0, 4), (-7, -3, 0), (-5, -2, 2)], 0.14),
}


def voice(name, base):
    """A voice line as tones by what is said: a single's rank as one note, a pair's as two, a chat
    phrase as a three-note figure; a man's an octave below a woman's."""
    single = re.fullmatch(r"([12])_(\d+)\.mp3", name)
    if single:
        pitch = hz(int(single.group(2)), base)
        count = int(single.group(1))
        return [x for _ in range(count) for x in tone(pitch, 0.07, 0.5) + rest(0.01)]
    chat = re.fullmatch(r"chat_(\d+)\.mp3", name)
    if chat:
        n = int(chat.group(1))
        return notes([n, n + 4, n + 2], 0.06, base)
    step = pitch_of(name, 0, 12)
    return notes([step, step + 5], 0.07, base, "square", 0.3)


def samples(kind, name):
    if kind == "music":
        chords, beat = TUNES.get(name, ([(0, 4, 7)], 0.2))
        return tune(chords, beat, 0.3)
    if kind in ("man", "woman"):
        return voice(name, 220.0 if kind == "man" else 440.0)
    recipe = EFFECTS.get(name)
    return recipe() if recipe else tone(hz(pitch_of(name, -12, 24)), 0.1, 0.4, fall=hz(pitch_of(name, 0, 24)))


def wav_bytes(data):
    frames = bytearray()
    for x in data:
        v = max(-32767, min(32767, int(round(x * 32767))))
        frames += v.to_bytes(2, "little", signed=True)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out.getvalue()


def wav_name(path):
    return os.path.splitext(path)[0] + ".wav"


def write_sounds(root):
    """Writes every placeholder sound below root; only files whose bytes change are touched."""
    total = 0
    for path, kind, name in catalogue():
        data = wav_bytes(samples(kind, name))
        total += len(data)
        target = os.path.join(root, wav_name(path))
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        print("wrote", wav_name(path))
    return total


if __name__ == "__main__":
    print("sounds:", write_sounds(placeholder_output.ROOT), "bytes")
