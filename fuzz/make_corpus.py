#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses (fuzz/corpus/NAME/seed-*) from the game's
own files: the content's scenes, templates, config.json and clips.json, the examples of the
docs, and the store file and recording of a real run when given. Writes the dictionaries of
fuzz/dictionaries too: the words of each format, which libFuzzer splices into its inputs.

    python3 fuzz/make_corpus.py [--store prefs.db ...] [--recording script.txt] [--replay FILE ...]

Seeds this script wrote before are replaced, but for those of a real run's store files and
recording when none are given; every other file of a corpus (the inputs that once crashed a
harness, named regression-*) is left alone. Run it again when the content's
formats change.
"""

import argparse
import json
import re
import shutil
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
CORPUS = ROOT / "fuzz" / "corpus"
DICTIONARIES = ROOT / "fuzz" / "dictionaries"
JSON_TOKENS = ['{', '}', '[', ']', ':', ',', '"', '\\', 'true', 'false', 'null', '-0', '1e308', '0.5', '-1', '4294967296',
               '\\u0000']


def clear_seeds(name):
    folder = CORPUS / name
    folder.mkdir(parents=True, exist_ok=True)
    for seed in folder.glob("seed-*"):
        seed.unlink()
    return folder


def write(folder, name, data):
    path = folder / f"seed-{name}"
    path.write_bytes(data if isinstance(data, bytes) else data.encode())


# Scene files: a content folder as text, "#file <path>" before each file (see
# scene_files_fuzzer.cpp): a scene with its build list and every template it uses.


def templates_used(text, known):
    names = set(re.findall(r'"([^"\\]+)"', text))
    return sorted(names & known)


def scene_archive(scene):
    known = {path.stem for path in (CONTENT / "templates").glob("*.json")}
    text = (CONTENT / "scenes" / f"{scene}.json").read_text()
    files = [("scenes/build.json", json.dumps([scene])), (f"scenes/{scene}.json", text)]
    pending, seen = templates_used(text, known), set()
    while pending:
        name = pending.pop()
        if name in seen:
            continue
        seen.add(name)
        template = (CONTENT / "templates" / f"{name}.json").read_text()
        files.append((f"templates/{name}.json", template))
        pending.extend(templates_used(template, known))
    return "".join(f"#file {path}\n{body.rstrip()}\n" for path, body in files)


# level2 to level4 are made by the same script as Level1 and level5, and differ from them
# in numbers and colours only.
LIKE_OTHERS = {"level2", "level3", "level4"}


def scene_files():
    folder = clear_seeds("scene_files")
    for scene in json.loads((CONTENT / "scenes" / "build.json").read_text()):
        if scene not in LIKE_OTHERS:
            write(folder, scene, scene_archive(scene))
    # One file alone is a scene called Fuzz; the build list with every scene, each empty.
    write(folder, "plain-scene", (CONTENT / "scenes" / "Loading.json").read_text())
    scenes = json.loads((CONTENT / "scenes" / "build.json").read_text())
    write(folder, "build-list",
          f"#file scenes/build.json\n{json.dumps(scenes)}\n" + "".join(f"#file scenes/{s}.json\n{{}}\n" for s in scenes))


# The content configuration and the clip catalogue: the game's files and the docs' examples.

CONFIG_EXAMPLE = """{
  "advertising": {"applicationId": "orbivore-app", "bannerUnitId": "orbivore-banner",
                  "interstitialUnitId": "orbivore-interstitial", "rewardedVideoUnitId": "orbivore-rewarded"},
  "gameServices": {"leaderboards": {"TimerHighScore": "TimerHighScore"}, "achievements": {"TimerGoodPilot": "TimerGoodPilot"}},
  "input": {
    "buttons": {"Fire": ["Mouse0", "LeftControl"], "Jump": ["Space"]},
    "axes": {"Horizontal": {"negative": ["LeftArrow", "A"], "positive": ["RightArrow", "D"]}}
  }
}
"""

CLIPS_EXAMPLE = """{
  "instruments": {
    "lead": {"layers": [
      {"wave": "triangle", "gain": 0.8, "attack": 0.012, "decay": 0.9, "release": 0.05},
      {"wave": "sine", "ratio": 2, "gain": 0.18, "decay": 0.35}
    ]},
    "kick": {"layers": [
      {"wave": "sine", "pitch": {"from": 150, "to": 48, "curve": "settle", "time": 0.03},
       "attack": 0.001, "decay": 0.13, "release": 0.02}
    ]}
  },
  "clips": {
    "pickup": {"length": 0.25, "layers": [
      {"wave": "triangle", "pitch": 660, "gain": 0.5, "decay": 0.2, "length": 0.1},
      {"wave": "triangle", "pitch": [990, 880], "gain": 0.5, "decay": 0.2, "start": 0.1, "every": 0.05},
      {"wave": "noise", "lowPass": {"from": 0.9, "to": 0.1, "curve": "exponential"}, "highPass": true,
       "vibrato": {"rate": 5, "depth": 0.01}, "until": 0.2, "every": 0.01}
    ]},
    "tune": {"peak": 0.6, "sequence": {"tempo": 120, "beatsPerBar": 4, "bars": 2, "voices": [
      {"instrument": "lead", "bars": ["E5 - A4 B4 C5 - E5 - | F5 - E5 D5 C5+E5 - A4 ."]},
      {"instrument": "kick", "gain": 0.7, "bars": ["x . . . x . . x"]}
    ]}}
  }
}
"""


def content_files():
    folder = clear_seeds("content_configuration")
    write(folder, "game", (CONTENT / "config.json").read_bytes())
    write(folder, "example", CONFIG_EXAMPLE)
    write(folder, "empty", "{}\n")
    folder = clear_seeds("clip_catalogue")
    write(folder, "game", (CONTENT / "clips.json").read_bytes())
    write(folder, "example", CLIPS_EXAMPLE)


# The quick JSON reader beside the library's parser (well_formed_json_fuzzer.cpp): small
# files of the game, and texts at the edges of what each reads.

JSON_EDGES = {
    "numbers": '[0, -0, -0.0, 1e2, 1E+2, 2.5e-3, 1.5e-320, 18446744073709551615, 18446744073709551616, '
               '-9223372036854775808, -9223372036854775809, 1e400, 1e-400]',
    "strings": '["", "a\\"b\\\\c\\/d\\b\\f\\n\\r\\t", "\\u00e9\\u20AC\\ud83d\\ude00\\u0000", '
               '"caf\u00e9 \u20ac \U0001F600", "\\ud83d", "\\ude00"]',
    "keys": '{"b": 1, "a": [1, 2.0, "x", null, true, false, {"c": {}}], "b": {"last": true}}',
    "nesting": "[" * 140 + "]" * 140,
}


def json_texts():
    folder = clear_seeds("well_formed_json")
    for name in ("build", "LoadExample", "Loading"):
        write(folder, name, (CONTENT / "scenes" / f"{name}.json").read_bytes())
    write(folder, "config", (CONTENT / "config.json").read_bytes())
    for name, text in JSON_EDGES.items():
        write(folder, name, text)


def json_words(texts):
    """Every key and short text of the JSON files."""
    words = set()

    def walk(value):
        if isinstance(value, dict):
            for key, entry in value.items():
                words.add(key)
                walk(entry)
        elif isinstance(value, list):
            for entry in value:
                walk(entry)
        elif isinstance(value, str) and len(value) <= 40:
            words.add(value)

    for text in texts:
        walk(json.loads(text))
    return sorted(words)


def dictionary_entry(word):
    """A word as libFuzzer's dictionaries write it: quoted, with \\, \\" and \\xNN."""
    escaped = ""
    for byte in word.encode():
        char = chr(byte)
        if char in '\\"':
            escaped += "\\" + char
        elif 32 <= byte < 127:
            escaped += char
        else:
            escaped += f"\\x{byte:02x}"
    return f'"{escaped}"'


def write_dictionary(name, words, literal=()):
    DICTIONARIES.mkdir(parents=True, exist_ok=True)
    lines = [f"# Words of the {name} harness's format, written by fuzz/make_corpus.py."]
    # Colours are left out: there are hundreds, and the readers see every one alike. An empty
    # word is no word to libFuzzer: it refuses the whole dictionary.
    chosen = {dictionary_entry(word) for word in words if word and not re.fullmatch(r"#[0-9a-fA-F]{6,8}", word)}
    chosen |= {dictionary_entry(token) for token in literal}
    lines += sorted(chosen)
    (DICTIONARIES / f"{name}.dict").write_text("\n".join(lines) + "\n")


def dictionaries():
    scenes = [p.read_text() for p in (CONTENT / "scenes").glob("*.json")]
    templates = [p.read_text() for p in (CONTENT / "templates").glob("*.json")]
    markers = ["#file scenes/", "#file templates/", "#file scenes/build.json\n", ".json\n"]
    write_dictionary("scene_files", json_words(scenes + templates), JSON_TOKENS + markers)
    write_dictionary("well_formed_json", [], JSON_TOKENS + ["\\u", "\\ud83d", "\\ude00", "e+", "E-", "\u00e9", "\u20ac",
                                                           "\U0001F600", "\ufeff"])
    write_dictionary("content_configuration", json_words([(CONTENT / "config.json").read_text(), CONFIG_EXAMPLE]),
                     JSON_TOKENS)
    write_dictionary("clip_catalogue", json_words([(CONTENT / "clips.json").read_text(), CLIPS_EXAMPLE]),
                     JSON_TOKENS + ["C#4", "Bb2", "A3+C4+E4", " | ", " - ", " . ", " x "])
    write_dictionary("input_script", ["pointer", "key", "button", "axis", "click", "click-at", "frame-time", "down",
                                      "up", "@", "#", "\"", "\\", "Space", "Mouse0", "Keypad5", "1e15", "0.0172"])


# Input scripts: the example of docs/running.md, and the head and tail of a real recording.

SCRIPT_EXAMPLE = """# The example of docs/running.md
0.5   pointer 640 360        # pixels, origin bottom-left
1.0   key down 32            # key codes
1.1   key up Space           # or key names
2.0   button down Fire       # named buttons: Fire, Jump
2.2   button up Fire
3.0   axis Horizontal 1      # -1 to 1
4.0   click PauseButton      # click the active interface object of that name
4.5   click-at 1224 56       # click at a screen point
@300  click "Play Again"     # a frame number; quotes keep spaces and '#' in a name
@301  frame-time 0.0172      # this frame lasts 0.0172 s instead of 1/fps
@302  click "a \\"quoted\\" \\\\ name"
@303  key down keypad5
@303  key up Mouse0
"""


def input_scripts(recording):
    # Without a recording the one written before stays: it came from a real run.
    folder = CORPUS / "input_script"
    kept = (folder / "seed-recording").read_bytes() if not recording and (folder / "seed-recording").exists() else None
    folder = clear_seeds("input_script")
    write(folder, "example", SCRIPT_EXAMPLE)
    if kept is not None:
        write(folder, "recording", kept)
    if recording:
        lines = Path(recording).read_text().splitlines(keepends=True)
        write(folder, "recording", "".join(lines[:60] + lines[-2:]))


# Key bindings files: as the game saves them, and the cases of docs/loading-flow.md.

def input_settings():
    folder = clear_seeds("input_settings")
    write(folder, "saved", "Forward=273\nBack=274\nLeft=276\nRight=275\n")
    write(folder, "edited", "Forward=119\r\n Back =274\r\nBack= 274\nLeft=+97=ignored\nRight=x\nnothing\nRight=-5\n")


# Store files: real ones, as bytes; and rows for store_rows, written as FuzzedDataProvider
# reads them (whole numbers from the end of the input, texts from its front).

class Rows:
    def __init__(self, layout):
        self.front = b""
        self.back = [bytes([layout])]

    def byte(self, value):
        self.back.append(bytes([value]))

    def whole(self, value):  # a whole number of any size: kind 2
        self.byte(2)
        # Read as the most significant byte first, and as its distance from the least int64.
        self.back.append(struct.pack(">Q", (value + 2**63) % 2**64))

    def small(self, value):  # -2 to 4: kind 1
        self.byte(1)
        self.byte(value + 2)

    def text(self, value):  # kind 4
        self.byte(4)
        self.front += value.encode().replace(b"\\", b"\\\\") + b"\\;"

    def null(self):
        self.byte(0)

    def table(self, index):
        self.byte(index)

    def data(self):
        # self.back holds the bytes in the order they are read, and the provider reads them
        # from the end of the input: the last byte first.
        return self.front + b"".join(self.back)[::-1]


def store_rows():
    folder = clear_seeds("store_rows")
    rows = Rows(1 | 4 | 16 | 32)  # prefs, game_scores, game_achievements, a write-ahead log
    for key, kind, value in [("VetraScore", 1, 430), ("Coins", 1, 120), ("musicVolume", 2, -10)]:
        rows.table(0)
        rows.text(key)
        rows.small(kind)
        rows.whole(value)
    rows.table(0)
    rows.text("Chosen")
    rows.small(3)
    rows.text("Kelmo")
    for entry, score in [(1, 10), (2, 20), (3, 430)]:
        rows.table(1)
        rows.whole(entry)
        rows.text("TimerHighScore")
        rows.whole(score)
        rows.whole(1798081772665 + entry)
        rows.small(1)
    rows.table(2)
    rows.text("TimerGoodPilot")
    rows.whole(1798081773495)
    write(folder, "game-layout", rows.data())

    old = Rows(1 | 4 | 8)  # game_scores from before rounds were kept
    old.table(1)
    old.null()
    old.text("RelaxHighScore")
    old.whole(500)
    old.whole(1798081772665)
    write(folder, "old-scores", old.data())

    replays = Rows(1 | 4 | 16 | 128)  # with the replay a round left, as a real store names it
    replays.table(1)
    replays.whole(1)
    replays.text("RelaxHighScore")
    replays.whole(10)
    replays.whole(1798085096541)
    replays.small(1)
    replays.table(3)
    replays.small(1)
    replays.text("20261224-040456-379-r00001-relax-scored.orbivore-replay")
    replays.text("62cbb28741ca680687bbc0c1ad0246ba0f1f12c7af8b22fdb64b631f69e37d2a")
    write(folder, "round-replays", replays.data())


def store_files(stores):
    folder = clear_seeds("store_file")
    for index, store in enumerate(stores):
        write(folder, f"real-{index + 1}", Path(store).read_bytes())


# Replays of real rounds (--record), named by their files. They must be recorded against
# this content, or every mutation is refused for its content digest before it plays.


def replays(files):
    folder = clear_seeds("replay")
    for file in files:
        write(folder, Path(file).name.split(".")[0], Path(file).read_bytes())


# Command lines of docs/running.md, one argument a line.

COMMAND_LINES = {
    "demo": "--headless --scene timer2 --autoplay --seed 7 --frames 4500 --summary",
    "script": "--headless --scene timer2 --frames 600 --input round.txt --data-dir /tmp/orbi --summary",
    "record": "--headless --frames 300 --record run.orbivore-replay --fps 30",
    "window": "--scene timer2 --frames 600 --screenshot round.png --window 800x600 --renderer software --fullscreen",
    "records": "--leaderboard TimerHighScore --data-dir /tmp/orbi --content content",
    "achievements": "--achievements",
    "replay": "--headless --replay run.orbivore-replay --summary",
    "verify": "--verify run.orbivore-replay",
    "verify-entries": "--leaderboard TimerHighScore --verify --data-dir /tmp/orbi",
    "ads": "--headless --scene relax --autoplay --ads fill=0.5,failures=0.1,delay=2,viewer=close",
    "help": "--help",
}


def command_lines():
    folder = clear_seeds("command_line")
    for name, line in COMMAND_LINES.items():
        write(folder, name, "\n".join(line.split()) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--store", action="append", default=[], help="a real store file (prefs.db)")
    parser.add_argument("--recording", help="an input script a real run played (--input)")
    parser.add_argument("--replay", action="append", default=[], help="a replay of a real round (--record)")
    options = parser.parse_args()
    scene_files()
    content_files()
    json_texts()
    input_scripts(options.recording)
    input_settings()
    store_rows()
    if options.store:
        store_files(options.store)
    if options.replay:
        replays(options.replay)
    command_lines()
    dictionaries()


if __name__ == "__main__":
    main()
