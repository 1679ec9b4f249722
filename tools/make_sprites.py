#!/usr/bin/env python3
"""Writes the game's flat SVG sprites into assets/sprites/.

Ore and wheel pictures follow the content files (assets/JSON/Ores.json, Wheels.json, Achievements.json),
so a new ore or skin gets its pictures by running this again. Colour and outline tell the ores apart:
every ore has its own palette and one of a few shapes (rock, plank, cube, gem, blob, bone, orb, nugget).
Run from the repository root: python3 tools/make_sprites.py
"""

import json
import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
OUT = ASSETS / "sprites"

# name: (main colour, dark edge, light highlight, shape)
ORE_LOOKS = {
    "Stone": ("#9a9a9a", "#5e5e5e", "#c8c8c8", "rock"),
    "Wood": ("#a0682e", "#5c3a16", "#d09a5c", "plank"),
    "Coal": ("#2f2f33", "#111114", "#5a5a63", "rock"),
    "Copper": ("#c8733a", "#7a3d17", "#f0a877", "nugget"),
    "IceCube": ("#a8e4f7", "#5aa9c9", "#eefaff", "cube"),
    "Sandstone": ("#e0b872", "#a27d3e", "#f5dba8", "rock"),
    "Silver": ("#c9ccd3", "#7f838c", "#f4f5f8", "nugget"),
    "Candy": ("#ff6fb1", "#b8336f", "#ffc1de", "blob"),
    "Gold": ("#f2c230", "#a27a0c", "#fff0a0", "nugget"),
    "Chocolate": ("#6b3b1f", "#3a1d0c", "#9b623c", "plank"),
    "Bones": ("#ece3cc", "#a79c80", "#ffffff", "bone"),
    "LavaStone": ("#c2361b", "#4a140a", "#ff9a3c", "rock"),
    "Radioactive": ("#7ee03a", "#2f7a12", "#d6ff9c", "orb"),
    "Meteorite": ("#5b4f63", "#2b2430", "#8e7f99", "rock"),
    "Crystal": ("#b070ff", "#6230b0", "#e4cbff", "gem"),
    "Vibromanium": ("#3b5bdb", "#1b2f82", "#8fa6ff", "nugget"),
    "Salt": ("#f4f4f0", "#b9b9b0", "#ffffff", "cube"),
    "Plasma": ("#ff4fd8", "#8a1a78", "#ffb0f0", "orb"),
    "Obsidian": ("#1d1a2b", "#07060c", "#4d4670", "gem"),
    "Opal": ("#9fe8d8", "#4f9f9a", "#fff2fb", "gem"),
    "Cursed": ("#5a1f6e", "#240a2e", "#b34fd1", "bone"),
    "Diamond": ("#d8f6ff", "#7cc4dc", "#ffffff", "gem"),
    "U.B.U.": ("#ff8a00", "#8a3d00", "#ffd08a", "orb"),
    "Lonsdeleite": ("#e8e0ff", "#8d82c0", "#ffffff", "gem"),
    "StarCore": ("#fff06a", "#d18a00", "#ffffff", "orb"),
    "Antimatter": ("#111111", "#000000", "#7a3cff", "orb"),
    "Pumpkin": ("#ff8c1a", "#a04e00", "#ffc070", "blob"),
}
FALLBACK_LOOK = ("#8c8c8c", "#505050", "#c0c0c0", "rock")

SKIN_COLOURS = ["#7a7f88", "#a0682e", "#3a3a40", "#c8733a", "#7fd0ee", "#d9b070", "#c9ccd3", "#ff6fb1",
                "#f2c230", "#6b3b1f", "#ece3cc", "#d8401e", "#7ee03a", "#6a5a78", "#b070ff", "#3b5bdb",
                "#ff4fd8", "#5a1f6e", "#d8f6ff", "#222222", "#1e88e5", "#9c27b0", "#3949ab", "#8e24aa",
                "#00e5ff", "#37474f", "#26c6da", "#4a148c", "#ff8c1a"]


def write(name, width, height, body):
    path = OUT / (name + ".svg")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def points(pairs):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in pairs)


def polygon_around(rng, cx, cy, radius, corners, jitter):
    result = []
    for i in range(corners):
        angle = 2 * math.pi * i / corners + rng.uniform(-0.2, 0.2)
        r = radius * (1 - rng.uniform(0, jitter))
        result.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return result


def ore_shape(shape, main, dark, light, rng, radius):
    """One ore piece centred in a 100 x 100 box; smaller radius for shards."""
    c = 50
    stroke = f'stroke="{dark}" stroke-width="{max(2, radius / 9):.1f}" stroke-linejoin="round"'
    if shape == "plank":
        w, h = radius * 1.9, radius * 0.9
        return (f'<rect x="{c - w / 2:.1f}" y="{c - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{h / 5:.1f}" '
                f'fill="{main}" {stroke}/>'
                f'<path d="M{c - w / 2 + 6:.1f},{c - h / 6:.1f} H{c + w / 2 - 8:.1f} M{c - w / 3:.1f},{c + h / 5:.1f} '
                f'H{c + w / 3:.1f}" stroke="{dark}" stroke-width="2" fill="none"/>'
                f'<circle cx="{c + w / 5:.1f}" cy="{c:.1f}" r="{h / 7:.1f}" fill="none" stroke="{dark}" stroke-width="2"/>')
    if shape == "cube":
        s = radius * 1.5
        return (f'<rect x="{c - s / 2:.1f}" y="{c - s / 2:.1f}" width="{s:.1f}" height="{s:.1f}" rx="{s / 8:.1f}" '
                f'fill="{main}" {stroke}/>'
                f'<path d="M{c - s / 3:.1f},{c - s / 4:.1f} L{c - s / 6:.1f},{c - s / 3:.1f}" stroke="{light}" '
                f'stroke-width="{s / 12:.1f}" stroke-linecap="round"/>')
    if shape == "gem":
        r = radius
        outline = [(c, c - r), (c + r * 0.87, c - r * 0.35), (c + r * 0.55, c + r * 0.8), (c - r * 0.55, c + r * 0.8),
                   (c - r * 0.87, c - r * 0.35)]
        return (f'<polygon points="{points(outline)}" fill="{main}" {stroke}/>'
                f'<polygon points="{points([(c, c - r), (c + r * 0.35, c - r * 0.2), (c - r * 0.35, c - r * 0.2)])}" '
                f'fill="{light}" opacity="0.8"/>')
    if shape == "blob":
        r = radius
        return (f'<ellipse cx="{c}" cy="{c}" rx="{r:.1f}" ry="{r * 0.85:.1f}" fill="{main}" {stroke}/>'
                f'<path d="M{c - r * 0.5:.1f},{c - r * 0.7:.1f} Q{c},{c - r * 0.2:.1f} {c + r * 0.5:.1f},{c - r * 0.7:.1f}" '
                f'stroke="{dark}" stroke-width="3" fill="none"/>'
                f'<ellipse cx="{c - r * 0.35:.1f}" cy="{c - r * 0.3:.1f}" rx="{r * 0.2:.1f}" ry="{r * 0.12:.1f}" fill="{light}"/>')
    if shape == "bone":
        r = radius
        k = r * 0.32
        return (f'<g fill="{main}" {stroke}>'
                f'<rect x="{c - r * 0.7:.1f}" y="{c - k * 0.6:.1f}" width="{r * 1.4:.1f}" height="{k * 1.2:.1f}"/>'
                f'<circle cx="{c - r * 0.75:.1f}" cy="{c - k * 0.7:.1f}" r="{k:.1f}"/>'
                f'<circle cx="{c - r * 0.75:.1f}" cy="{c + k * 0.7:.1f}" r="{k:.1f}"/>'
                f'<circle cx="{c + r * 0.75:.1f}" cy="{c - k * 0.7:.1f}" r="{k:.1f}"/>'
                f'<circle cx="{c + r * 0.75:.1f}" cy="{c + k * 0.7:.1f}" r="{k:.1f}"/></g>'
                f'<rect x="{c - r * 0.7:.1f}" y="{c - k * 0.45:.1f}" width="{r * 1.4:.1f}" height="{k * 0.9:.1f}" fill="{main}"/>')
    if shape == "orb":
        r = radius
        return (f'<circle cx="{c}" cy="{c}" r="{r:.1f}" fill="{main}" {stroke}/>'
                f'<circle cx="{c}" cy="{c}" r="{r * 0.55:.1f}" fill="{light}" opacity="0.6"/>'
                f'<circle cx="{c - r * 0.35:.1f}" cy="{c - r * 0.35:.1f}" r="{r * 0.15:.1f}" fill="#ffffff" opacity="0.8"/>')
    corners = 9 if shape == "nugget" else 7
    jitter = 0.12 if shape == "nugget" else 0.25
    outline = polygon_around(rng, c, c, radius, corners, jitter)
    shine = polygon_around(rng, c - radius * 0.3, c - radius * 0.3, radius * 0.3, 5, 0.3)
    return (f'<polygon points="{points(outline)}" fill="{main}" {stroke}/>'
            f'<polygon points="{points(shine)}" fill="{light}" opacity="0.7"/>')


def ore_sprites(ore):
    name = ore["name"]
    main, dark, light, shape = ORE_LOOKS.get(name, FALLBACK_LOOK)
    rng = random.Random(name)
    write(ore.get("sprite") or f"Ores/{name}", 100, 100, ore_shape(shape, main, dark, light, rng, 44))
    # Shards: smaller, split pieces of the same look.
    write(f"Ores/{name}Medium", 100, 100,
          ore_shape(shape, main, dark, light, rng, 34) +
          f'<path d="M40,20 L55,50 L45,80" stroke="{dark}" stroke-width="3" fill="none"/>')
    write(f"Ores/{name}Small", 100, 100, ore_shape(shape, main, dark, light, rng, 26))
    # The locked slot: the ore's outline in grey under a padlock.
    write(ore.get("requirementSprite") or f"Ores/{name}Requirement", 100, 100,
          ore_shape(shape, "#55585f", "#33353a", "#6a6d75", random.Random(name), 44) + padlock(50, 55, 0.5))
    write(ore.get("chestSprite") or f"Chests/{name}Chest", 120, 100, chest(main, dark, light))


def padlock(cx, cy, scale):
    s = scale
    return (f'<g transform="translate({cx},{cy}) scale({s})">'
            '<path d="M-22,-10 V-28 A22,22 0 0 1 22,-28 V-10" stroke="#f0f0f0" stroke-width="9" fill="none"/>'
            '<rect x="-32" y="-12" width="64" height="50" rx="8" fill="#f0f0f0"/>'
            '<circle cx="0" cy="10" r="7" fill="#55585f"/></g>')


def chest(main, dark, light):
    return ('<rect x="10" y="40" width="100" height="52" rx="6" fill="#8b5a2b" stroke="#4a2c10" stroke-width="4"/>'
            '<path d="M10,44 Q60,0 110,44 Z" fill="#a86c34" stroke="#4a2c10" stroke-width="4"/>'
            '<rect x="54" y="30" width="12" height="62" fill="#d4a23a"/>'
            f'<circle cx="60" cy="58" r="11" fill="{main}" stroke="{dark}" stroke-width="3"/>'
            f'<circle cx="56" cy="54" r="3" fill="{light}"/>')


def wheel_parts(prefix, colour):
    dark = shade(colour, 0.55)
    light = shade(colour, 1.35)
    spokes = "".join(
        f'<rect x="96" y="24" width="8" height="76" fill="{dark}" transform="rotate({a} 100 100)"/>'
        for a in range(0, 360, 60))
    write(f"{prefix}Shield", 200, 200,
          f'<circle cx="100" cy="100" r="94" fill="{colour}" stroke="{dark}" stroke-width="8"/>'
          f'<circle cx="100" cy="100" r="70" fill="none" stroke="{light}" stroke-width="4" opacity="0.6"/>{spokes}'
          f'<circle cx="100" cy="100" r="22" fill="{dark}"/><circle cx="100" cy="100" r="9" fill="{light}"/>')
    write(f"{prefix}Arm", 100, 100,
          f'<rect x="8" y="42" width="84" height="16" rx="8" fill="{dark}"/>'
          f'<circle cx="50" cy="50" r="16" fill="{colour}" stroke="{dark}" stroke-width="5"/>')
    write(f"{prefix}Fire", 200, 200, flame_ring(colour))
    write(f"{prefix}Tooth", 52, 100,
          f'<polygon points="4,100 48,100 40,6 12,6" fill="{light}" stroke="{dark}" stroke-width="4" '
          'stroke-linejoin="round"/>')
    write(f"{prefix}Icon", 100, 100,
          f'<circle cx="50" cy="50" r="44" fill="{colour}" stroke="{dark}" stroke-width="5"/>'
          + "".join(f'<rect x="45" y="0" width="10" height="14" fill="{light}" transform="rotate({a} 50 50)"/>'
                    for a in range(0, 360, 45))
          + f'<circle cx="50" cy="50" r="12" fill="{dark}"/>')


def flame_ring(colour):
    tongues = []
    for i in range(12):
        a = i * 30
        tongues.append(f'<path d="M100,8 Q112,30 100,40 Q88,30 100,8 Z" fill="#ff9d2e" '
                       f'transform="rotate({a} 100 100)"/>')
    return (f'<circle cx="100" cy="100" r="80" fill="none" stroke="#ff5a1f" stroke-width="22" opacity="0.85"/>'
            f'<circle cx="100" cy="100" r="80" fill="none" stroke="{colour}" stroke-width="6" opacity="0.7"/>'
            + "".join(tongues))


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    clamp = lambda v: max(0, min(255, int(v * factor if factor <= 1 else v + (255 - v) * (factor - 1))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def wheel_sprites(wheels):
    wheel_parts("Wheels/Default", "#7a7f88")
    for index, wheel in enumerate(wheels):
        colour = SKIN_COLOURS[index % len(SKIN_COLOURS)]
        base = wheel.get("icon", "")
        prefix = base[:-4] if base.endswith("Icon") else "Wheels/" + wheel["name"].replace(" ", "")
        wheel_parts(prefix, colour)


def machine_sprites():
    # Two of these ride the line end to end: square ends and a tread pitch that divides the width, so the
    # join between them never shows.
    write("Machine/Belt", 384, 50,
          '<rect x="0" y="4" width="384" height="42" fill="#3b3f46"/>'
          + "".join(f'<rect x="{x}" y="8" width="14" height="34" rx="3" fill="#555a63"/>' for x in range(9, 384, 32))
          + '<rect x="0" y="4" width="384" height="3" fill="#22252a"/>'
          + '<rect x="0" y="43" width="384" height="3" fill="#22252a"/>')
    write("Machine/CollectorTooth", 30, 60,
          '<polygon points="2,60 28,60 28,30 15,2 2,30" fill="#f2b632" stroke="#8a6210" stroke-width="3" '
          'stroke-linejoin="round"/>')
    write("Machine/PressHead", 100, 40,
          '<rect x="2" y="2" width="96" height="36" rx="4" fill="#6d7580" stroke="#2f343a" stroke-width="4"/>'
          + "".join(f'<polygon points="{x},38 {x + 10},38 {x + 5},30" fill="#2f343a"/>' for x in range(6, 94, 12)))
    write("Machine/Slope", 260, 24,
          '<rect x="1" y="1" width="258" height="22" rx="6" fill="#8a6a45" stroke="#4f3a22" stroke-width="3"/>')
    write("Machine/Wall", 20, 800,
          '<rect x="0" y="0" width="20" height="800" fill="#4a4f58"/>'
          + "".join(f'<rect x="2" y="{y}" width="16" height="4" fill="#3a3e45"/>' for y in range(20, 800, 40)))
    # The housing beyond the walls on screens wider than the machine: the backdrop's dark tone, plain,
    # so it stretches to any size without showing it.
    write("Machine/Housing", 20, 20, '<rect x="0" y="0" width="20" height="20" fill="#1c1f26"/>')
    write("Machine/TurboFire", 250, 150,
          '<ellipse cx="125" cy="90" rx="120" ry="58" fill="#ff5a1f" opacity="0.55"/>'
          '<ellipse cx="125" cy="95" rx="80" ry="40" fill="#ffb02e" opacity="0.75"/>'
          '<ellipse cx="125" cy="100" rx="40" ry="20" fill="#fff3a0"/>')
    # A hopper full of ore with a chute at the bottom, a hazard band and bolts: reads as the ore feeder.
    write("Machine/Generator", 200, 120,
          '<circle cx="60" cy="14" r="14" fill="#9a9a9a" stroke="#5e5e5e" stroke-width="3"/>'
          '<circle cx="100" cy="10" r="12" fill="#8c8c8c" stroke="#5e5e5e" stroke-width="3"/>'
          '<circle cx="140" cy="14" r="13" fill="#a4a4a4" stroke="#5e5e5e" stroke-width="3"/>'
          '<path d="M8,20 H192 L132,92 H68 Z" fill="#5d6b7a" stroke="#2c333b" stroke-width="6" '
          'stroke-linejoin="round"/>'
          '<rect x="76" y="90" width="48" height="26" rx="3" fill="#4a5561" stroke="#2c333b" stroke-width="5"/>'
          '<path d="M40,38 H160 L150,50 H50 Z" fill="#f2b632"/>'
          '<path d="M62,38 L52,50 M86,38 L76,50 M110,38 L100,50 M134,38 L124,50 M158,38 L148,50" '
          'stroke="#2c333b" stroke-width="6"/>'
          + "".join(f'<circle cx="{x}" cy="30" r="4" fill="#2c333b"/>' for x in (24, 176)))
    write("Machine/Chest", 120, 100, chest("#f2c230", "#a27a0c", "#fff0a0"))
    write("Background", 1080, 1920,
          '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#2b3a55"/><stop offset="1" stop-color="#141a26"/></linearGradient></defs>'
          '<rect width="1080" height="1920" fill="url(#sky)"/>'
          '<path d="M0,1500 L200,1380 L420,1460 L640,1340 L880,1440 L1080,1360 V1920 H0 Z" fill="#1b2232"/>')


def button(colour, edge):
    # The shine is a thin line along the top edge: a title sits just below it and must stay readable.
    return (f'<rect x="4" y="4" width="392" height="152" rx="36" fill="{edge}"/>'
            f'<rect x="4" y="4" width="392" height="138" rx="36" fill="{colour}"/>'
            f'<rect x="40" y="9" width="320" height="6" rx="3" fill="#ffffff" opacity="0.3"/>')


def ui_sprites():
    for name, colour, edge in (("Default", "#4caf50", "#2e7d32"), ("Blue", "#2196f3", "#1565c0"),
                               ("Neutral", "#9e9e9e", "#616161"), ("Cancel", "#e53935", "#b71c1c")):
        write(f"UI/Button{name}", 400, 160, button(colour, edge))
    write("UI/BarBackground", 400, 40, '<rect x="2" y="2" width="396" height="36" rx="18" fill="#20242c" '
                                       'stroke="#0d0f13" stroke-width="4"/>')
    write("UI/BarFill", 400, 40, '<rect x="2" y="2" width="396" height="36" rx="18" fill="#ffb300"/>'
                                 '<rect x="12" y="8" width="376" height="8" rx="4" fill="#ffffff" opacity="0.35"/>')
    write("UI/Panel", 400, 400, '<rect x="4" y="4" width="392" height="392" rx="32" fill="#263042" '
                                'stroke="#10151e" stroke-width="8"/>')
    write("UI/PanelFrame", 400, 400, '<rect x="6" y="6" width="388" height="388" rx="32" fill="none" '
                                     'stroke="#f2b632" stroke-width="10"/>')
    write("UI/Slot", 200, 200, '<rect x="4" y="4" width="192" height="192" rx="24" fill="#34405a" '
                               'stroke="#10151e" stroke-width="6"/>')
    write("UI/Checkmark", 100, 100, '<path d="M18,52 L42,76 L84,26" stroke="#4caf50" stroke-width="14" '
                                    'fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    write("UI/SliderHandle", 100, 100, '<circle cx="50" cy="50" r="44" fill="#f5f5f5" stroke="#9e9e9e" '
                                       'stroke-width="6"/>')
    write("UI/Dim", 4, 4, '<rect width="4" height="4" fill="#000000" opacity="0.6"/>')


def icon_sprites():
    write("gold_coin", 100, 100,
          '<circle cx="50" cy="50" r="46" fill="#f2c230" stroke="#a27a0c" stroke-width="6"/>'
          '<circle cx="50" cy="50" r="32" fill="none" stroke="#fff0a0" stroke-width="4"/>'
          '<rect x="44" y="28" width="12" height="44" rx="5" fill="#a27a0c"/>')
    write("icon_ad", 100, 100,
          '<rect x="6" y="18" width="88" height="64" rx="12" fill="#e53935"/>'
          '<polygon points="40,34 40,66 68,50" fill="#ffffff"/>')
    write("speed_bonus", 100, 100,
          '<circle cx="50" cy="50" r="46" fill="#2196f3"/>'
          '<polygon points="30,28 56,50 30,72" fill="#ffffff"/><polygon points="52,28 78,50 52,72" fill="#ffffff"/>')
    write("generation_bonus", 100, 100,
          '<circle cx="50" cy="50" r="46" fill="#7e57c2"/>'
          '<rect x="44" y="22" width="12" height="56" rx="4" fill="#ffffff"/>'
          '<rect x="22" y="44" width="56" height="12" rx="4" fill="#ffffff"/>')
    icons = {
        "Gear": '<circle cx="50" cy="50" r="30" fill="#b0bec5"/>'
                + "".join(f'<rect x="43" y="4" width="14" height="20" fill="#b0bec5" transform="rotate({a} 50 50)"/>'
                          for a in range(0, 360, 45)) + '<circle cx="50" cy="50" r="12" fill="#263042"/>',
        "Ores": '<polygon points="50,8 88,34 76,86 24,86 12,34" fill="#9a9a9a" stroke="#5e5e5e" stroke-width="5"/>',
        "Wheels": '<circle cx="50" cy="50" r="40" fill="#7a7f88" stroke="#3b3f46" stroke-width="6"/>'
                  '<circle cx="50" cy="50" r="10" fill="#3b3f46"/>',
        "Achievements": '<path d="M28,12 H72 V40 A22,22 0 0 1 28,40 Z" fill="#f2c230"/>'
                        '<rect x="44" y="60" width="12" height="16" fill="#f2c230"/>'
                        '<rect x="30" y="76" width="40" height="12" rx="3" fill="#a27a0c"/>',
        "Settings": '<rect x="14" y="22" width="72" height="10" rx="5" fill="#b0bec5"/>'
                    '<rect x="14" y="46" width="72" height="10" rx="5" fill="#b0bec5"/>'
                    '<rect x="14" y="70" width="72" height="10" rx="5" fill="#b0bec5"/>',
        "Sound": '<polygon points="14,38 34,38 56,18 56,82 34,62 14,62" fill="#eceff1"/>'
                 '<path d="M66,34 Q80,50 66,66" stroke="#eceff1" stroke-width="7" fill="none"/>',
        "Vibration": '<rect x="32" y="12" width="36" height="76" rx="8" fill="#eceff1"/>'
                     '<path d="M18,30 L10,50 L18,70 M82,30 L90,50 L82,70" stroke="#eceff1" stroke-width="5" fill="none"/>',
        "Lock": padlock(50, 58, 1.0),
        "Close": '<circle cx="50" cy="50" r="44" fill="#e53935"/>'
                 '<path d="M32,32 L68,68 M68,32 L32,68" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>',
        "Turbo": '<polygon points="56,6 20,56 46,56 38,94 80,40 54,40" fill="#ffb300"/>',
        "Press": '<rect x="20" y="10" width="60" height="40" fill="#6d7580"/><rect x="44" y="50" width="12" height="30" '
                 'fill="#2f343a"/><rect x="14" y="80" width="72" height="10" fill="#2f343a"/>',
        "Star": '<polygon points="50,6 62,38 96,38 68,58 78,92 50,72 22,92 32,58 4,38 38,38" fill="#f2c230"/>',
    }
    for name, body in icons.items():
        write(f"Icons/{name}", 100, 100, body)


def settings_sprites():
    # The mute button while the volume is 0, and the two faces of an on/off switch.
    write("Icons/SoundOff", 100, 100,
          '<polygon points="14,38 34,38 56,18 56,82 34,62 14,62" fill="#eceff1"/>'
          '<path d="M66,36 L90,64 M90,36 L66,64" stroke="#e53935" stroke-width="8" stroke-linecap="round"/>')
    write("UI/ToggleOn", 210, 90,
          '<rect x="4" y="4" width="202" height="82" rx="41" fill="#4caf50" stroke="#2e7d32" stroke-width="6"/>'
          '<circle cx="164" cy="45" r="32" fill="#ffffff"/>')
    write("UI/ToggleOff", 210, 90,
          '<rect x="4" y="4" width="202" height="82" rx="41" fill="#616161" stroke="#424242" stroke-width="6"/>'
          '<circle cx="46" cy="45" r="32" fill="#e0e0e0"/>')


def achievement_icons():
    data = json.loads((ASSETS / "JSON" / "Achievements.json").read_text())
    paths = set()

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "iconPath" and isinstance(value, str):
                    paths.add(value)
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)

    walk(data)
    for index, path in enumerate(sorted(paths)):
        stem = Path(path).stem
        colour = SKIN_COLOURS[(index * 5) % len(SKIN_COLOURS)]
        write(f"Achievements/{stem}", 100, 100,
              f'<circle cx="50" cy="50" r="46" fill="{colour}" stroke="{shade(colour, 0.5)}" stroke-width="6"/>'
              '<polygon points="50,18 59,40 82,40 63,54 70,78 50,64 30,78 37,54 18,40 41,40" fill="#ffffff" '
              'opacity="0.9"/>')


def main():
    ores = json.loads((ASSETS / "JSON" / "Ores.json").read_text())
    for group in ores.values():
        for ore in group:
            ore_sprites(ore)
    wheels = json.loads((ASSETS / "JSON" / "Wheels.json").read_text())
    wheel_sprites([wheel for group in wheels.values() for wheel in group])
    machine_sprites()
    ui_sprites()
    icon_sprites()
    settings_sprites()
    achievement_icons()
    print(f"{sum(1 for _ in OUT.rglob('*.svg'))} sprites in {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
