#!/usr/bin/env python3
"""Writes the Battle scenes: content/scenes/Level1.json, level2.json .. level5.json and
finalscene.json.

The five levels share their orb, play field, interface and menus; they differ in the data of
LEVELS below (colours, the enemies, shooters, planets and debris they hold, how fast the
pickups come). Scene files cannot include one another, so this script is where the shared
parts live once: change it and run it again (`python3 scripts/battle_scenes.py`), rather
than editing the scene files by hand. What the scenes spawn (enemies, projectiles, shooters,
planets, the mothership, pickups) lives in content/templates/.
"""

import random
from pathlib import Path

from scene_json import compact, label, rect, scene_object
from skin_shop import orb_children

CONTENT = Path(__file__).resolve().parent.parent / "content"

# The play field: the camera follow of the Battle levels keeps the camera centre within
# x -30.46..31.47 and y -32.41..32.69; the field reaches a 16:9 view of CAMERA_SIZE (half the
# view's height) beyond that, so the camera never shows past its edges.
CAMERA_SIZE = 10
FIELD_CENTER = [0.5, 0.14]
FIELD_SIZE = [97.6, 85.2]
# Enemies, shooters and planets arrive in two belts, north and south, and never in the middle
# lane where the orb starts.
BELTS = {"NorthBelt": [0.5, 27.5], "SouthBelt": [0.5, -27.5]}
BELT_SIZE = [92, 24]

LEVELS = [
    {
        "scene": "Level1", "marker": "Level1", "number": 1, "title": "FIRST CONTACT", "goal": 160,
        "background": "#0b1430", "edge": "#22407a", "stars": "#9fb8ff",
        "hint": "Eat green to score. Blue rings shield you. Orange freezes the enemies.",
        "debris": 22,
        "chasers": {"NorthBelt": ("Enemy", 1), "SouthBelt": ("Enemy", 1)}, "chaserEvery": 20,
        "shooters": {},
        "planets": {"NorthBelt": [("Planet", 1)], "SouthBelt": [("Planet", 1)]},
        "food2Stock": 45, "food2Every": 2.2, "foodEvery": 4.0, "boostEvery": 7.0, "superOrbEvery": 35.0,
        "teleportEvery": 16.0,
    },
    {
        "scene": "level2", "marker": "Level2", "number": 2, "title": "CROSSFIRE", "goal": 170,
        "background": "#08222a", "edge": "#1d5f6b", "stars": "#a8fff2",
        "hint": "Turrets fire homing shots: outrun them, or shield up.",
        "debris": 24,
        "chasers": {"NorthBelt": ("Enemy", 1), "SouthBelt": ("Enemy", 1)}, "chaserEvery": 18,
        "shooters": {"NorthBelt": 1, "SouthBelt": 1},
        "planets": {"NorthBelt": [("Planet", 1)], "SouthBelt": [("PlanetGiant", 1)]},
        "food2Stock": 44, "food2Every": 2.2, "foodEvery": 3.5, "boostEvery": 7.0, "superOrbEvery": 35.0,
        "teleportEvery": 16.0,
    },
    {
        "scene": "level3", "marker": "Level3", "number": 3, "title": "PLANET BELT", "goal": 180,
        "background": "#1a0f2e", "edge": "#5a3a8c", "stars": "#e0c8ff",
        "hint": "Planets sweep across the belts: cross behind them.",
        "debris": 26,
        "chasers": {"NorthBelt": ("Enemy", 1), "SouthBelt": ("Enemy", 1)}, "chaserEvery": 16,
        "shooters": {"NorthBelt": 1},
        "planets": {"NorthBelt": [("Planet", 1), ("PlanetFast", 1), ("PlanetGiant", 1)],
                    "SouthBelt": [("Planet", 1), ("PlanetFast", 1), ("PlanetGiant", 1)]},
        "food2Stock": 44, "food2Every": 2.1, "foodEvery": 3.5, "boostEvery": 6.5, "superOrbEvery": 30.0,
        "teleportEvery": 15.0,
    },
    {
        "scene": "level4", "marker": "Level4", "number": 4, "title": "THE SWARM", "goal": 190,
        "background": "#2a0e10", "edge": "#7a2a2a", "stars": "#ffc8b0",
        "hint": "Fast hunters in numbers: keep a shield handy.",
        "debris": 28,
        "chasers": {"NorthBelt": ("EnemyFast", 2), "SouthBelt": ("EnemyFast", 2)}, "chaserEvery": 14,
        "shooters": {"NorthBelt": 1, "SouthBelt": 1},
        "planets": {"NorthBelt": [("PlanetFast", 1), ("PlanetGiant", 1)], "SouthBelt": [("Planet", 1), ("PlanetFast", 1)]},
        "food2Stock": 44, "food2Every": 2.1, "foodEvery": 3.0, "boostEvery": 6.0, "superOrbEvery": 30.0,
        "teleportEvery": 15.0,
    },
    {
        "scene": "level5", "marker": "Level5", "number": 5, "title": "THE MOTHERSHIP", "goal": 200,
        "background": "#160a16", "edge": "#6b2050", "stars": "#ffb8e0",
        "hint": "Reach 200, then ram the mothership within 17 s.",
        "debris": 28,
        "chasers": {"NorthBelt": ("Enemy", 1), "SouthBelt": ("Enemy", 1)}, "chaserEvery": 18,
        "shooters": {"NorthBelt": 1, "SouthBelt": 1},
        "planets": {"NorthBelt": [("Planet", 1)], "SouthBelt": [("PlanetGiant", 1)]},
        "food2Stock": 46, "food2Every": 2.2, "foodEvery": 3.5, "boostEvery": 6.5, "superOrbEvery": 30.0,
        "aliens": 10,
        "final": True,
    },
]

# Interface sizes as in timer2: headings 48 to 52 px, buttons 30, body text 22 to 24, every button 64 high.
# The HUD is laid out for a 1120 x 720 screen and scaled to the window, as timer2's is.
REFERENCE_SIZE = [1120, 720]
# Keys, as docs/scene-format.md ("A play scene without a mouse") gives them.
PAUSE_KEYS = ["Escape", "GamepadStart"]
RESUME_KEYS = ["Escape", "GamepadStart", "GamepadB"]
BACK_KEYS = ["Escape", "GamepadB"]


def button(name, text, handler, menu_object="PauseMenu", color="#2a4f8b", size=(320, 64), position=(0, 0),
           font=30, anchor=(0.5, 0.5), pivot=None, keys=None, sounds=False, coming=None):
    """A button bound to a PauseMenuBattle handler. `keys`: its KeyShortcut; `sounds`: the hover and
    click sounds on UiSounds; `coming`: the scene it leads to, for ComingSoon."""
    components = [rect(anchor=anchor, position=position, size=size, pivot=pivot),
                  {"type": "Image", "color": color}]
    if keys:
        components.append({"type": "KeyShortcut", "keys": keys})
    components.append({"type": "Button", "onClick": [{"object": menu_object, "component": "PauseMenuBattle",
                                                      "handler": handler}]})
    if sounds:
        components.append({"type": "ButtonClicks", "clickSource": "UiSounds", "hoverSound": "Hover",
                           "clickSound": "Click"})
    if coming:
        components.append({"type": "ComingSoon", "sceneName": coming})
    return {"name": name, "components": components,
            "children": [{"name": name.replace("Button", "Label"),
                          "components": [rect(stretch=True), {"type": "TextLabel", "text": text, "fontSize": font}]}]}


def panel(name, size, color, children, position=(0, 0), active=False, tag=None, raycast=True, focus=True):
    """A panel of the HUD; `focus` makes it a FocusPanel, which takes the keys while it shows."""
    image = {"type": "Image", "color": color}
    if not raycast:
        image["raycastTarget"] = False
    o = scene_object(name, tag, active)
    o["components"] = [rect(position=position, size=size)]
    if focus:
        o["components"].append({"type": "FocusPanel"})
    o["components"].append(image)
    o["children"] = children
    return o


def sprite(shape, color, order, **extra):
    s = {"type": "Sprite", "shape": shape}
    s.update(extra)
    s["color"] = color
    s["order"] = order
    return s


def camera_rig(level):
    return {"name": "CameraRig",
            "components": [{"type": "CameraFollowBattle", "targetToFollow": "Orb"}],
            "children": [{"name": "Main Camera", "position": [0, 0, -10],
                          "components": [{"type": "Camera", "orthographicSize": CAMERA_SIZE, "background": "#05070f"},
                                         {"type": "CameraShake"}]}]}


def play_field(level):
    rng = random.Random(level["number"])
    half = [FIELD_SIZE[0] / 2 - 1, FIELD_SIZE[1] / 2 - 1]
    nebulae = []
    for i in range(7):
        center = [round(rng.uniform(-half[0], half[0]), 2), round(rng.uniform(-half[1], half[1]), 2)]
        radius = rng.uniform(6, 13)
        # Rings of faint glow, one inside the other, soften the cloud's edge.
        nebulae.append({"name": "Nebula", "position": center,
                        "components": [sprite("circle", level["stars"] + "05", -11, radius=round(radius, 1))],
                        "children": [{"name": "NebulaCore",
                                      "components": [sprite("circle", level["stars"] + "05", -11,
                                                            radius=round(radius * share, 1))]}
                                     for share in (0.75, 0.5)]})
    stars = []
    for i in range(160):
        x = rng.uniform(-half[0], half[0])
        y = rng.uniform(-half[1], half[1])
        radius = rng.choice([0.05, 0.07, 0.1, 0.14])
        alpha = rng.choice([0.25, 0.4, 0.6])
        stars.append({"name": "Star", "position": [round(x, 2), round(y, 2)],
                      "components": [sprite("circle", level["stars"] + format(int(alpha * 255), "02x"), -10,
                                            radius=radius)]})
    return {"name": "Grille", "position": FIELD_CENTER,
            "components": [sprite("box", level["background"], -12, size=FIELD_SIZE)],
            "children": [{"name": "FieldEdge",
                          "components": [sprite("box", level["edge"], -13,
                                                size=[FIELD_SIZE[0] + 0.6, FIELD_SIZE[1] + 0.6])]},
                         {"name": "Nebulae", "children": nebulae},
                         {"name": "Stars", "children": stars}]}


def belts():
    # Spawn regions only: their sprites are see-through.
    return [{"name": name, "position": center,
             "components": [sprite("box", [0, 0, 0, 0], -14, size=BELT_SIZE)]} for name, center in BELTS.items()]


def orb(level):
    final = level.get("final", False)
    visuals = [
        {"name": "blueField" if final else "blue", "tag": "BLUE", "active": False,
         "components": [sprite("ring", "#3da5ff", 11, radius=0.72, thickness=0.09)]},
    ]
    components = [
        sprite("circle", "#ffffff", 10, radius=0.5),
        {"type": "Light", "color": "#5ef2ff", "intensity": 1.5, "range": 3},
        {"type": "Orb", "_core": 0.5, "_glowThickness": 0.55, "_edgeColor": [0.05, 0.2, 0.45, 1],
         "_glowColor": [0.37, 0.95, 1, 1], "_noiseColor": [0.1, 0.35, 0.6, 1], "_noiseAmount": 8,
         "_noiseAmplitude": 0.12},
        {"type": "ExampleOscillator", "period": 3, "min": 0.3, "max": 0.75,
         "colorA": [0.2, 0.55, 1, 1], "colorB": [0.35, 1, 0.85, 1]},
        {"type": "CircleCollider2D", "radius": 0.5},
        {"type": "SoundSource", "clip": "tick"},
    ]
    shared = {"Letters": "Letters", "Increase": 0.12, "Increase2": 0.03, "Spark": "Spark",
              "GameOverSpark": "GameOverSpark", "FreezePlayer": "FreezePlayer", "ShokWave": "ShokWave",
              "SuperDestroy": "SuperDestroy", "cameraShake": "Main Camera", "YouLostControl": "YouLostControl",
              "ShakyText": "ShakyText", "ImageGO": "ImageGO", "TripleMenu": "TripleMenu"}
    if final:
        components.append({"type": "moveFinal", "zpeed": 1, "bluetext": "bluetext", "blueField": "blueField",
                           "Decrease": -0.06, "Increase": 0.04, "Grille": "Grille", "Debris": "Debris",
                           "maxDebrisCount": level["debris"]})
        eater = {"type": "battleeat"}
        eater.update(shared)
        eater.update({"IncreaseAlien": 0.15, "redtext": "redtext", "redField": "redField",
                      "redBoxGoal": "redBoxGoal", "FinalBattleScore": "FinalBattleScore",
                      "bluetext": "bluetext", "blueField": "blueField", "PauseBtn": "pausebutton",
                      "BattleWon": "BattleWon"})
        components.append(eater)
    else:
        visuals.append({"name": "teleportGlow", "active": False,
                        "components": [sprite("ring", "#ff5ef0", 11, radius=0.85, thickness=0.12)]})
        components.append({"type": "Move", "zpeed": 1, "blue": "blue", "teleport": "teleportGlow",
                           "blue2": "blue2", "Increase": -0.04, "player": "Orb", "Grille": "Grille",
                           "Debris": "Debris", "maxDebrisCount": level["debris"]})
        eater = {"type": "BattleEat4Levels"}
        eater.update(shared)
        eater.update({"Freeze": "Freeze", "GOsoundDebris": "GOsoundDebris", "pausebutton": "pausebutton"})
        components.append(eater)
    # A level cleared, the battle won or the round lost pays one coin for every 10 points of the level's
    # score; the game-over panel shows what a lost round paid.
    components.append({"type": "RoundCoins", "label": "CoinsEarned"})
    # The skins the shop sells, and the hidden selector that tells them the stored choice.
    return {"name": "Orb", "tag": "player", "scale": 1.3, "components": components,
            "children": visuals + orb_children()}


def spawner(name, template, every, first=None, field="Grille", cap=None):
    if cap is not None:
        return {"name": name, "components": [{"type": "NewAlienSpawn", "Food": template, "Speed": every,
                                              "Grille": field, "maxAlienCount": cap}]}
    return {"name": name, "components": [{"type": "BattleSpawn", "niceFood": template, "Grille": field,
                                          "Speednew": every, "Rate": first if first is not None else every}]}


def spawners(level):
    made = [
        spawner("FoodStock", "food2", 0.0001, cap=level["food2Stock"]),
        spawner("FoodSupply", "food2", level["food2Every"], first=1),
        spawner("GrowthSupply", "food", level["foodEvery"], first=2),
        spawner("BoostSupply", "food3", level["boostEvery"], first=3),
        spawner("SuperOrbSupply", "SuperOrb", level["superOrbEvery"], first=20),
    ]
    if "teleportEvery" in level:
        made.append(spawner("TeleportSupply", "Teleporter", level["teleportEvery"], first=6))
    if level.get("final"):
        made.append(spawner("AlienSupply", "alien", 5, cap=level["aliens"]))
        made.append(spawner("MothershipDock", "Mothership", 1, field="DockSpot", cap=1))
    else:
        made.append(spawner("FreezeSupply", "orange", 1, cap=1))
    for belt, (template, count) in level["chasers"].items():
        made.append(spawner("Hunters" + belt, template, level["chaserEvery"], field=belt, cap=count))
    for belt, count in level["shooters"].items():
        made.append(spawner("Turrets" + belt, "Monster", 4, field=belt, cap=count))
    for belt, planets in level["planets"].items():
        for template, count in planets:
            made.append(spawner(template + "s" + belt, template, 0.5, field=belt, cap=count))
    return made


def signal_objects(level):
    made = [
        {"name": "FreezePlayer", "tag": "freezeGame", "active": False},
        {"name": "SuperDestroy", "tag": "SuperDestroy2", "active": False},
        # The menus' music stops; the first level's BattleMusic survives from level to level, and
        # a later level's copy removes itself before its own music starts.
        {"name": "MusicStop", "components": [{"type": "NonStopPlay", "keepPlaying": False}]},
        {"name": "BattleMusic",
         "components": [{"type": "BGsoundBATTLE"},
                        {"type": "SoundSource", "clip": "BattleMusic", "loop": True, "playOnStart": True,
                         "mixerGroup": "music"}]},
        {"name": "PauseMenu",
         "components": [{"type": "PauseMenuBattle", "pauseMenuUI": "pauseMenuUI", "ControleTable": "ControleTable"}]},
        # The arrow keys, W A S D and a controller steer the orb as a joystick would.
        {"name": "KeySteering", "components": [{"type": "PointerSteering", "target": "Orb"}]},
        {"name": "UiSounds", "components": [{"type": "SoundSource", "volume": 0.7, "mixerGroup": "sfx"}]},
    ]
    if level.get("final"):
        made.append({"name": "DockSpot", "position": [0.5, 30],
                     "components": [sprite("box", [0, 0, 0, 0], -12, size=[0.1, 0.1])],
                     "children": [{"name": "DockRing",
                                   "components": [sprite("ring", [1, 0.4, 0.7, 0.35], -8, radius=3.4,
                                                         thickness=0.15)]}]})
        made.append({"name": "redField", "tag": "orange2", "active": False, "position": FIELD_CENTER,
                     "components": [sprite("box", [0.9, 0.05, 0.12, 0.22], -7, size=FIELD_SIZE)]})
        # Shown by the eater once the mothership is beaten: from then on nothing loses the round.
        made.append({"name": "BattleWon", "tag": "battleWon", "active": False})
    else:
        made.append({"name": "GOsoundDebris", "active": False,
                     "components": [{"type": "SoundSource", "clip": "gameOver", "playOnStart": True}]})
    return made


def hud(level):
    final = level.get("final", False)
    number = level["number"]
    children = [
        label("Letters", "SCORE: 0", 34, align="left", anchor=(0, 1), pivot=(0, 1), position=(24, -18),
              size=(360, 48)),
        # The level marker: the eaters know the level by this label's tag.
        label("LevelTitle", f"LEVEL {number} \u00b7 {level['title']}", 24, color=[180, 200, 255, 255],
              tag=level["marker"], align="right", anchor=(1, 1), pivot=(1, 1), position=(-24, -22),
              size=(420, 36)),
    ]
    if final:
        children += [
            label("redBoxGoal", "GOAL: 200 POINTS", 22, color=[255, 215, 0, 255], align="left", anchor=(0, 1),
                  pivot=(0, 1), position=(24, -66), size=(360, 32)),
            label("FinalBattleScore", "THEN RAM THE MOTHERSHIP", 22, color=[255, 140, 190, 255], align="left",
                  anchor=(0, 1), pivot=(0, 1), position=(24, -96), size=(360, 32)),
            {"name": "redtext", "active": False,
             "components": [rect(anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -70), size=(760, 50)),
                            {"type": "TextLabel", "text": "RAM THE MOTHERSHIP! 17 SECONDS",
                             "color": [255, 70, 70, 255], "fontSize": 36}],
             # Counts the red field's seconds from its opening: it starts when first shown.
             "children": [{"name": "RedFieldClock",
                           "components": [rect(anchor=(0.5, 0), pivot=(0.5, 1), position=(0, -4), size=(200, 44)),
                                          {"type": "TextLabel", "text": "00:00", "color": [255, 200, 200, 255],
                                           "fontSize": 34},
                                          {"type": "TimerScript", "timerText": "RedFieldClock"}]}]},
            label("bluetext", "SHIELD ON", 26, color=[61, 165, 255, 255], active=False, anchor=(0.5, 1),
                  pivot=(0.5, 1), position=(0, -110), size=(300, 36)),
        ]
    else:
        children += [
            label("LevelGoal", f"GOAL: {level['goal']} POINTS", 22, color=[255, 215, 0, 255], align="left",
                  anchor=(0, 1), pivot=(0, 1), position=(24, -66), size=(360, 32)),
            label("blue2", "SHIELD ON", 26, color=[61, 165, 255, 255], active=False, anchor=(0.5, 1),
                  pivot=(0.5, 1), position=(0, -64), size=(300, 36)),
            {"name": "Freeze", "tag": "orange2", "active": False,
             "components": [rect(anchor=(0.5, 1), pivot=(0.5, 1), position=(0, -104), size=(520, 40)),
                            {"type": "TextLabel", "text": "ENEMIES FROZEN", "color": [255, 160, 40, 255],
                             "fontSize": 30},
                            {"type": "TimerDestroy", "interval": 3}]},
        ]
    children += [
        label("YouLostControl", "YOU LOST CONTROL!", 34, color=[255, 160, 0, 255], active=False,
              position=(0, -115), size=(700, 50)),
        label("ShakyText", "One more hit and the round is over", 24, color=[255, 200, 120, 255], active=False,
              position=(0, -160), size=(700, 36)),
        label("Hint", level["hint"], 18, color=[150, 170, 210, 255], align="left", anchor=(0, 0), pivot=(0, 0),
              position=(24, 18), size=(900, 28)),
        {"name": "pausebutton",
         "components": [rect(anchor=(1, 0), pivot=(1, 0), position=(-20, 20), size=(72, 72)),
                        {"type": "Image", "color": [1, 1, 1, 0.2]},
                        {"type": "KeyShortcut", "keys": PAUSE_KEYS},
                        {"type": "Button", "onClick": [{"object": "PauseMenu", "component": "PauseMenuBattle",
                                                        "handler": "PauseButton"}]}],
         "children": [{"name": "PauseIcon",
                       "components": [rect(stretch=True), {"type": "TextLabel", "text": "II", "fontSize": 34}]}]},
        # The way out of a lost round, which stays frozen until the player leaves it: above the orb,
        # where it was lost, and clear of the warnings below it.
        # The coins the lost round paid show under the caption (RoundCoins writes "+N COINS").
        panel("ImageGO", (580, 190), [0.1, 0.1, 0.12, 0.94], [
            label("GameOverCaption", "GAME OVER", 52, color=[255, 59, 48, 255], position=(0, 55), size=(480, 56)),
            label("CoinsEarned", "", 24, color=[255, 215, 0, 255], position=(0, 10), size=(480, 32)),
            button("GameOverRestartButton", "RESTART BATTLE", "Loadnewbattle", color="#2a6fdb", position=(-140, -53),
                   size=(270, 64), font=28, sounds=True, coming="Level1"),
            button("GameOverMenuButton", "MAIN MENU", "LoadMenu", position=(140, -53), size=(270, 64), font=28,
                   sounds=True, coming="firstscene"),
        ], position=(0, 132)),
        panel("pauseMenuUI", (460, 420), [0.04, 0.06, 0.16, 0.94], [
            label("PauseTitle", "PAUSED", 48, position=(0, 160), size=(400, 60)),
            button("ResumeButton", "RESUME", "Resume", color="#2a6fdb", position=(0, 70), keys=RESUME_KEYS),
            button("ControlsButton", "HOW TO PLAY", "OpenControleTable", position=(0, -10)),
            button("RestartBattleButton", "RESTART BATTLE", "Loadnewbattle", position=(0, -90), coming="Level1"),
            button("MainMenuButton", "MAIN MENU", "LoadMenu", color="#5a2a3b", position=(0, -170), coming="firstscene"),
        ]),
        panel("ControleTable", (760, 420), [0.02, 0.03, 0.1, 0.97], [
            label("ControlsText",
                  "The orb follows your pointer. Green orbs score 10 and make you grow; the bigger you are, the "
                  "slower you fly. Reach the level's goal to jump to the next level. Blue rings shield you: "
                  "rocks, hunters and planets cannot hurt you then. Rocks: the second hit ends the round. "
                  "Hunters, turret shots and planets end it at once. Orange freezes every enemy for a while; "
                  "white orbs clear every rock; pink rings teleport you. In level 5, reach 200 and ram the "
                  "mothership while the field is red.", 22, position=(0, 40), size=(700, 300)),
            button("CloseControlsButton", "BACK", "CloseControleTable", color="#2a6fdb", size=(260, 64),
                   position=(0, -165), font=28, keys=BACK_KEYS),
        ]),
        panel("TripleMenu", (480, 280), [0.04, 0.06, 0.16, 0.94], [
            label("TimeUpCaption", "TIME'S UP", 48, position=(0, 90), size=(440, 60)),
            button("TimeUpRestartButton", "RESTART BATTLE", "Loadnewbattle", color="#2a6fdb", position=(0, 0),
                   size=(340, 64), coming="Level1"),
            button("TimeUpMenuButton", "MAIN MENU", "LoadMenu", position=(0, -90), size=(340, 64), coming="firstscene"),
        ], position=(0, -40)),
    ]
    return {"name": "HUD", "components": [{"type": "Canvas", "sortOrder": 1, "referenceSize": REFERENCE_SIZE}],
            "children": children}


def level_scene(level):
    # The orb comes before everything that looks it up at its creation step.
    objects = [camera_rig(level), play_field(level)] + belts() + [orb(level)]
    objects += spawners(level) + signal_objects(level) + [hud(level)]
    return {"objects": objects}


def final_scene():
    rng = random.Random(6)
    sparks = []
    for i in range(40):
        sparks.append({"name": "Spark", "position": [round(rng.uniform(-13, 13), 2), round(rng.uniform(-7.5, 7.5), 2)],
                       "components": [sprite("circle", rng.choice(["#ffd27080", "#ff8fb080", "#9fd8ff80"]), -9,
                                             radius=rng.choice([0.06, 0.1, 0.16]))]})
    return {"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "background": "#07091a"}]},
        {"name": "Sky", "children": sparks},
        {"name": "Wreck", "position": [4.5, -1.5],
         "components": [sprite("ring", [1, 0.55, 0.2, 0.5], -5, radius=3.2, thickness=0.25)],
         "children": [{"name": "WreckCore", "components": [sprite("circle", [1, 0.45, 0.15, 0.35], -6, radius=2.2)]}]},
        {"name": "Hero", "position": [-5, -2.2], "scale": 1.6,
         "components": [sprite("circle", "#ffffff", 10, radius=0.5),
                        {"type": "Orb", "_core": 0.5, "_glowThickness": 0.55, "_edgeColor": [0.05, 0.2, 0.45, 1],
                         "_glowColor": [0.37, 0.95, 1, 1], "_noiseColor": [0.1, 0.35, 0.6, 1], "_noiseAmount": 8,
                         "_noiseAmplitude": 0.12},
                        {"type": "ExampleOscillator", "period": 3, "min": 0.3, "max": 0.75,
                         "colorA": [0.2, 0.55, 1, 1], "colorB": [0.35, 1, 0.85, 1]}],
         "children": orb_children()},
        {"name": "MusicStop", "components": [{"type": "NonStopPlay", "keepPlaying": False}]},
        {"name": "EndingMusic",
         "components": [{"type": "SoundSource", "clip": "EndingMusic", "loop": True, "playOnStart": True,
                         "mixerGroup": "music"}]},
        {"name": "Menu", "components": [{"type": "PauseMenuBattle"}]},
        {"name": "UiSounds", "components": [{"type": "SoundSource", "volume": 0.7, "mixerGroup": "sfx"}]},
        {"name": "HUD", "components": [{"type": "Canvas", "sortOrder": 1, "referenceSize": REFERENCE_SIZE}],
         "children": [
            label("Headline", "BATTLE WON!", 64, color=[255, 215, 0, 255], anchor=(0.5, 1), pivot=(0.5, 1),
                  position=(0, -60), size=(760, 90)),
            label("Subtitle", "The mothership is down. The galaxy is yours, pilot.", 26, anchor=(0.5, 1),
                  pivot=(0.5, 1), position=(0, -150), size=(760, 40)),
            # Over the whole screen, so the buttons keep their places; the keys walk them.
            {"name": "EndingButtons", "components": [rect(stretch=True), {"type": "FocusPanel"}], "children": [
                button("MainMenuButton", "MAIN MENU", "LoadMenu", menu_object="Menu", color="#2a6fdb",
                       anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 120), size=(340, 64), sounds=True,
                       coming="firstscene"),
                button("PlayAgainButton", "FIGHT AGAIN", "Loadnewbattle", menu_object="Menu",
                       anchor=(0.5, 0), pivot=(0.5, 0), position=(0, 40), size=(340, 64), sounds=True,
                       coming="Level1"),
            ]},
        ]},
    ]}


def write(name, scene):
    path = CONTENT / "scenes" / f"{name}.json"
    path.write_text(compact(scene) + "\n", encoding="utf-8")
    print(f"wrote {path.relative_to(CONTENT.parent)}")


def main():
    for level in LEVELS:
        write(level["scene"], level_scene(level))
    write("finalscene", final_scene())


if __name__ == "__main__":
    main()
