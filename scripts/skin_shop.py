#!/usr/bin/env python3
"""The orb's skins and the skin shop, written from one table.

Writes content/templates/<Skin>.json (one carousel character per skin: its name, price and
a preview orb dressed by the skin's OrbSkin) and content/scenes/shop.json (the shop). Run it
again after changing SKINS (`python3 scripts/skin_shop.py`) rather than editing those files.

Every play scene's orb, and the one idling on the main menu, carries the skins too: a child
"Skins" (a CharacterSelectorClient whose children are one OrbSkin per skin) and a child
"SkinSelector" (a selector whose canvas stays hidden, so that the stored choice is announced
in that scene). scripts/battle_scenes.py takes them from orb_children() below; timer2, relax
and firstscene are written by hand, so `python3 scripts/skin_shop.py --orb-children` prints
the two children to paste into their orbs. tests/content/skin_shop_test.cpp checks that every
orb's skins match the templates.
"""

import random
import sys
from pathlib import Path

from scene_json import compact, label, rect

CONTENT = Path(__file__).resolve().parent.parent / "content"

# Each skin: the template's name (stored under "SelectedPlayer", and the name of the look
# child on every orb), the name shown, the base price (coins = price x 500), the look of the
# orb shader and its light (OrbSkin's fields, as the Orb names them) and the pulse of the
# core (ExampleOscillator's period, range and colours). The first is free and is the look the
# orbs wear before anything is chosen.
SKINS = [
    {"name": "Glacier", "shown": "GLACIER", "price": 0,
     "look": {"_core": 0.5, "_glowThickness": 0.55, "_edgeColor": [0.05, 0.2, 0.45, 1],
              "_glowColor": [0.37, 0.95, 1, 1], "_noiseColor": [0.1, 0.35, 0.6, 1], "_noiseAmount": 8,
              "_noiseAmplitude": 0.12},
     "pulse": {"pulsePeriod": 3, "pulseMin": 0.3, "pulseMax": 0.75,
               "pulseColorA": [0.2, 0.55, 1, 1], "pulseColorB": [0.35, 1, 0.85, 1]}},
    {"name": "Ember", "shown": "EMBER", "price": 3,
     "look": {"_core": 0.45, "_glowThickness": 0.7, "_edgeColor": [0.6, 0.1, 0.02, 1],
              "_glowColor": [1, 0.35, 0.05, 1], "_noiseColor": [0.5, 0.08, 0, 1],
              "_noiseAnimation": [0, 1.8, 0], "_noiseAmount": 1.5, "_noiseAmplitude": 0.2,
              "_lightIntensity": 2.4},
     "pulse": {"pulsePeriod": 1.6, "pulseMin": 0.35, "pulseMax": 0.6,
               "pulseColorA": [1, 0.45, 0.1, 1], "pulseColorB": [1, 0.7, 0.25, 1]}},
    {"name": "Verdant", "shown": "VERDANT", "price": 5,
     "look": {"_core": 0.5, "_glowThickness": 0.5, "_edgeColor": [0.05, 0.35, 0.1, 1],
              "_glowColor": [0.35, 1, 0.3, 1], "_noiseColor": [0.1, 0.4, 0.05, 1], "_noiseAmount": 1.5,
              "_noiseAmplitude": 0.1},
     "pulse": {"pulsePeriod": 2.5, "pulseMin": 0.3, "pulseMax": 0.7,
               "pulseColorA": [0.3, 0.95, 0.3, 1], "pulseColorB": [0.6, 1, 0.45, 1]}},
    {"name": "Nebula", "shown": "NEBULA", "price": 7,
     "look": {"_core": 0.4, "_glowThickness": 0.8, "_edgeColor": [0.3, 0.05, 0.5, 1],
              "_glowColor": [0.8, 0.35, 1, 1], "_noiseColor": [0.5, 0.1, 0.4, 1],
              "_noiseAnimation": [0, 0.7, 0], "_noiseAmount": 1.8, "_noiseAmplitude": 0.15},
     "pulse": {"pulsePeriod": 4, "pulseMin": 0.3, "pulseMax": 0.6,
               "pulseColorA": [0.65, 0.35, 1, 1], "pulseColorB": [0.95, 0.45, 0.9, 1]}},
    {"name": "Solar", "shown": "SOLAR", "price": 10,
     "look": {"_core": 0.6, "_glowThickness": 1, "_edgeColor": [0.9, 0.55, 0.05, 1],
              "_glowColor": [1, 0.75, 0.2, 1], "_noiseColor": [0.5, 0.3, 0, 1], "_noiseAmount": 1.5,
              "_noiseAmplitude": 0.06, "_lightIntensity": 3, "_relativeLightRange": 5},
     "pulse": {"pulsePeriod": 2, "pulseMin": 0.5, "pulseMax": 0.8,
               "pulseColorA": [1, 0.9, 0.5, 1], "pulseColorB": [1, 1, 0.85, 1]}},
    {"name": "Abyss", "shown": "ABYSS", "price": 15,
     "look": {"_core": 0.55, "_glowThickness": 0.65, "_edgeColor": [0.5, 0.2, 1, 1],
              "_glowColor": [0.45, 0.15, 1, 1], "_noiseColor": [0.35, 0.1, 0.6, 1], "_noiseAmount": 2,
              "_noiseAmplitude": 0.25, "_lightIntensity": 1.5},
     "pulse": {"pulsePeriod": 3.5, "pulseMin": 0.45, "pulseMax": 0.7,
               "pulseColorA": [0.03, 0.01, 0.1, 1], "pulseColorB": [0.14, 0.04, 0.3, 1]}},
    {"name": "Aurora", "shown": "AURORA", "price": 20,
     "look": {"_core": 0.45, "_glowThickness": 0.9, "_edgeColor": [0.55, 0.1, 0.6, 1],
              "_glowColor": [1, 0.4, 0.85, 1], "_noiseColor": [0.1, 0.5, 0.45, 1],
              "_noiseAnimation": [0, 1.3, 0], "_noiseAmount": 2, "_noiseAmplitude": 0.18,
              "_lightIntensity": 1.4, "_relativeLightRange": 5},
     "pulse": {"pulsePeriod": 5, "pulseMin": 0.3, "pulseMax": 0.65,
               "pulseColorA": [0.2, 0.95, 0.75, 1], "pulseColorB": [0.45, 1, 0.55, 1]}},
]

# The carousel: copies this many pixels apart, each this many pixels tall (1.7 times when
# current), on a row whose middle is this share of the screen's height up.
SPACING = 300
COPY_SIZE = 100
ROW = 0.56


def orb_skin(skin):
    component = {"type": "OrbSkin"}
    component.update(skin["look"])
    component.update(skin["pulse"])
    return component


def template(skin):
    """One carousel character: an interface element with its name and price, and the preview
    orb the skin dresses, kept over the element in the world."""
    preview = {"name": "Preview",
               "components": [{"type": "FollowInterfaceElement"},
                              {"type": "Sprite", "shape": "circle", "radius": 0.5, "color": "#ffffff", "order": 10},
                              {"type": "Light", "color": "#ffffff", "intensity": 1, "range": 3},
                              {"type": "Orb"},
                              {"type": "ExampleOscillator"}],
               "children": [{"name": "Look", "components": [orb_skin(skin)]}]}
    return {"object": {"components": [{"type": "RectTransform", "size": [COPY_SIZE, COPY_SIZE]},
                                      {"type": "CharacterProperty", "nameObj": skin["shown"],
                                       "price": skin["price"]}],
                       "children": [preview]}}


def orb_children(orb_name="Orb"):
    """The two children every play scene's orb (and the main menu's) carries: its skins, the
    first shown, and the hidden selector that announces the stored choice in that scene."""
    looks = [{"name": skin["name"], **({} if i == 0 else {"active": False}), "components": [orb_skin(skin)]}
             for i, skin in enumerate(SKINS)]
    skins = {"name": "Skins", "components": [{"type": "CharacterSelectorClient"}], "children": looks}
    selector = {"name": "SkinSelector",
                "components": [{"type": "Canvas"}, {"type": "ManagerSelector"},
                               {"type": "CharacterSelector", "panel": "SkinStrip", "center": "SkinMarker",
                                "characterTemplates": [skin["name"] for skin in SKINS],
                                "charactersDistance": SPACING}],
                "children": [{"name": "Panel", "active": False, "children": [
                    {"name": "SkinStrip", "components": [{"type": "RectTransform", "size": [COPY_SIZE, COPY_SIZE]}]},
                    {"name": "SkinMarker", "components": [{"type": "RectTransform", "size": [COPY_SIZE, COPY_SIZE]}]}]}]}
    return [skins, selector]


# --- The shop scene -----------------------------------------------------------------------

def clicks():
    return {"type": "ButtonClicks", "clickSource": "UiSounds", "hoverSound": "Hover", "clickSound": "Click"}


# Keys that press a button (KeyShortcut): the shop has no focus panel, since the arrow keys
# step the carousel, so its buttons answer keys of their own.
PRESS = ["Return", "KeypadEnter", "Space", "GamepadA"]
BACK = ["Escape", "GamepadB"]


def button(name, text, bindings, color="#2a6fdb", font=28, picture=None, keys=None, **placement):
    image = {"type": "Image", "color": color}
    if picture:
        image["picture"] = picture
    components = [rect(**placement), image]
    if keys:
        components.append({"type": "KeyShortcut", "keys": keys})
    components += [{"type": "Button", "onClick": bindings}, clicks()]
    return {"name": name,
            "components": components,
            "children": [{"name": name.replace("Button", "Label"),
                          "components": [rect(stretch=True), {"type": "TextLabel", "text": text, "fontSize": font}]}]}


def on_selector(handler):
    return [{"object": "Selector", "component": "CharacterSelector", "handler": handler}]


def row(position=(0, 0), size=(100, 100), pivot=None):
    """Placed on the carousel's row, offset from the marker."""
    return {"anchor": (0.5, ROW), "position": position, "size": size, "pivot": pivot}


# Where no star goes: behind the texts, where a star reads as a stray mark on the letters,
# and on the marker's ring. World boxes (x from, x to, y from, y to) that hold those parts at
# every screen size from 800x600 to 1920x1080: the world is 10 units high on any screen, and
# the carousel's row is 0.6 above its middle.
STARLESS = [
    (-2.6, 2.6, 2.9, 5),      # the title and the FLYING line
    (-2, 2, -1.4, 2.6),       # the marker
    (-5, 5, -4.1, -0.5),      # the name, the price and BUY, NOT ENOUGH COINS
    (-6.4, 6.4, -5, -4.4),    # the hint
]


def stars():
    rng = random.Random(11)
    made = []
    while len(made) < 36:
        x, y = round(rng.uniform(-9.3, 9.3), 2), round(rng.uniform(-4.9, 4.9), 2)
        radius, alpha = round(rng.uniform(0.025, 0.06), 3), round(rng.uniform(0.25, 0.65), 2)
        if any(x0 < x < x1 and y0 < y < y1 for x0, x1, y0, y1 in STARLESS):
            continue
        made.append({"name": f"Star{len(made) + 1}", "position": [x, y],
                     "components": [{"type": "Sprite", "shape": "circle", "radius": radius,
                                     "color": [0.8, 0.88, 1, alpha], "order": -5}]})
    return made


def shop_scene():
    flying = [label(skin["name"], "FLYING: " + skin["shown"], 22, color=[150, 190, 255, 255],
                    active=i == 0, anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -90), size=(420, 30))
              for i, skin in enumerate(SKINS)]
    canvas_children = [
        label("Title", "SKINS", 64, anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -14), size=(360, 80)),
        {"name": "NowFlying", "components": [{"type": "CharacterSelectorClient"}], "children": flying},
        # The balance holds seven digits on one line (a label wraps what is wider than it).
        {"name": "Wallet",
         "components": [rect(anchor=(1, 1), pivot=(1, 1), position=(-16, -16), size=(200, 52)),
                        {"type": "Image", "color": [0.09, 0.13, 0.3, 0.92], "picture": "clock-panel",
                         "raycastTarget": False}],
         "children": [
             {"name": "WalletCoin",
              "components": [rect(anchor=(0, 0.5), pivot=(0, 0.5), position=(12, 0), size=(32, 32)),
                             {"type": "Image", "picture": "coin", "raycastTarget": False}]},
             label("Cash", "0", 30, align="right", anchor=(1, 0.5), pivot=(1, 0.5), position=(-16, 0),
                   size=(136, 40))]},
        # The carousel: drags and swipes anywhere on its row move the strip.
        {"name": "SwipeArea",
         "components": [{"type": "RectTransform", "anchorMin": [0, ROW], "anchorMax": [1, ROW], "size": [0, 250]},
                        {"type": "Image", "color": [0, 0, 0, 0]},
                        {"type": "PointerEvents", "dragBegin": on_selector("StartDrag"),
                         "dragEnd": on_selector("EndDrag")},
                        {"type": "DragScroll", "content": "Strip"}]},
        {"name": "Strip", "components": [rect(**row(size=(COPY_SIZE, COPY_SIZE)))]},
        {"name": "Marker",
         "components": [rect(**row(size=(236, 236))),
                        {"type": "Image", "color": [0.75, 0.85, 1, 0.55], "picture": "selection-ring",
                         "raycastTarget": False}]},
        button("PreviousButton", "<", on_selector("previousCharacter"), color=[0.16, 0.3, 0.62, 0.85], font=30,
               picture="round-button", **row(position=(-180, 0), size=(56, 56))),
        button("NextButton", ">", on_selector("nextCharacter"), color=[0.16, 0.3, 0.62, 0.85], font=30,
               picture="round-button", **row(position=(180, 0), size=(56, 56))),
        label("CharacterName", "", 44, **row(position=(0, -150), size=(520, 56))),
        {"name": "FreeGroup", "components": [rect(**row(position=(0, -212), size=(420, 52)))],
         "children": [button("ChooseButton", "FLY THIS ONE", on_selector("CharacterSelected"), keys=PRESS,
                             size=(260, 52))]},
        {"name": "PriceGroup", "components": [rect(**row(position=(0, -212), size=(420, 52)))],
         "children": [
             {"name": "PriceCoin",
              "components": [rect(anchor=(0, 0.5), pivot=(0, 0.5), position=(18, 0), size=(32, 32)),
                             {"type": "Image", "picture": "coin", "raycastTarget": False}]},
             label("Price", "", 30, align="left", anchor=(0, 0.5), pivot=(0, 0.5), position=(58, 0),
                   size=(150, 44)),
             button("BuyButton", "BUY", on_selector("buyCharacterWithCash"), color="#2f9e5b", keys=PRESS,
                    anchor=(1, 0.5), pivot=(1, 0.5), size=(190, 52))]},
        label("NotEnoughCoins", "NOT ENOUGH COINS: PLAY A ROUND TO EARN MORE", 22, color=[255, 110, 110, 255],
              active=False, **row(position=(0, -262), size=(620, 30))),
        button("BackButton", "BACK", [{"object": "ShopManager", "component": "Buttonmanager",
                                       "handler": "Newgamebtn", "argument": "firstscene"}], keys=BACK,
               anchor=(0, 1), pivot=(0, 1), position=(16, -16), size=(150, 52)),
        label("Hint", "Drag, swipe or ← → to browse  ·  Enter buys or flies  ·  10 points earn a coin",
              18, color=[120, 140, 190, 255], anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 6), size=(760, 24)),
    ]
    return {"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5, "background": "#070b1a"}]},
        {"name": "Sky", "children": stars()},
        {"name": "Music",
         "components": [{"type": "NonStopPlay", "keepPlaying": True},
                        {"type": "SoundSource", "clip": "MenuMusic", "volume": 0.6, "loop": True, "playOnStart": True,
                         "mixerGroup": "music"}]},
        {"name": "UiSounds", "components": [{"type": "SoundSource", "volume": 0.7, "mixerGroup": "sfx"}]},
        {"name": "ShopManager", "components": [{"type": "Buttonmanager"}]},
        {"name": "Shop", "components": [{"type": "Canvas", "sortOrder": 1}], "children": canvas_children},
        {"name": "Selector",
         "components": [{"type": "CharacterSelector", "panel": "Strip", "center": "Marker",
                         "characterTemplates": [skin["name"] for skin in SKINS], "btnFree": "FreeGroup",
                         "btnPrice": "PriceGroup", "txtName": "CharacterName", "txtGeneralCash": "Cash",
                         "txtPriceCash": "Price", "charactersDistance": SPACING, "notEnoughCash": "NotEnoughCoins"}]},
    ]}


def write(path, value):
    path.write_text(compact(value) + "\n", encoding="utf-8")
    print(f"wrote {path.relative_to(CONTENT.parent)}")


def main():
    if "--orb-children" in sys.argv:
        # Indented to sit in the orb's "children" list of timer2 and relax.
        print(",\n".join(" " * 7 + compact(child, 7, 7) for child in orb_children()))
        return
    for skin in SKINS:
        write(CONTENT / "templates" / f"{skin['name']}.json", template(skin))
    write(CONTENT / "scenes" / "shop.json", shop_scene())


if __name__ == "__main__":
    main()
