"""What the scripts that write scenes share: the interface pieces every scene has (a
RectTransform, a text label) and the layout of the files, JSON whose items run on along a line
while they fit, as in the hand-written scenes."""

import json

WIDTH = 118
WHITE = [255, 255, 255, 255]


def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    r = {"type": "RectTransform"}
    if list(anchor) != [0.5, 0.5]:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if pivot is not None:
        r["pivot"] = list(pivot)
    if list(position) != [0, 0]:
        r["anchoredPosition"] = list(position)
    r["size"] = list(size)
    return r


def scene_object(name, tag=None, active=True):
    """An object's name, then its tag and its hidden start only where they are not the default,
    in the order the scene files write them."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


def label(name, text, font, color=WHITE, align=None, active=True, tag=None, **placement):
    text_label = {"type": "TextLabel", "text": text, "color": color, "fontSize": font}
    if align:
        text_label["align"] = align
    o = scene_object(name, tag, active)
    o["components"] = [rect(**placement), text_label]
    return o


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def compact(value, column=0, hang=0):
    """JSON laid out as the hand-written scenes are: items run on along a line while they fit;
    a list of large objects hangs below its key, one object after another."""
    flat = one_line(value)
    if not isinstance(value, (dict, list)) or not value or column + len(flat) <= WIDTH:
        return flat
    if isinstance(value, list):
        aligned = [compact(item, column + 1, column + 1) for item in value]
        if all("\n" not in item for item in aligned):
            return run_on("[", aligned, "]", column)
        items = [compact(item, hang + 2, hang + 2) for item in value]
        return "[\n" + ",\n".join(" " * (hang + 2) + item for item in items) + "]"
    parts = []
    for key, item in value.items():
        prefix = json.dumps(key, ensure_ascii=False) + ": "
        parts.append(prefix + compact(item, column + 1 + len(prefix), column + 1))
    return run_on("{", parts, "}", column)


def run_on(opening, parts, closing, column):
    lines = [" " * column + opening]
    for i, part in enumerate(parts):
        text = part + ("," if i + 1 < len(parts) else closing)
        fresh = lines[-1].strip() == opening
        joined = lines[-1] + ("" if fresh else " ") + text
        if fresh and "\n" in part:
            lines[-1] = joined
        elif "\n" not in part and len(joined) <= WIDTH:
            lines[-1] = joined
        else:
            lines.append(" " * (column + 1) + text)
    return "\n".join(lines)[column:]
