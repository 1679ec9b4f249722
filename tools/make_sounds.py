#!/usr/bin/env python3
"""Writes the game's short sound clips into assets/Audio/ as 16-bit mono WAV files.

Every crushing sound named in assets/JSON/Ores.json gets a noise burst of its own pitch and length
(stone rumbles low, glass rings high, energy hums), the achievement gets a rising chime, and the
interface's signals (tap, purchase, refused purchase, level-up, new ore, chest, offer) short tones. The noise
is seeded by the clip's name, so running this again writes the same files.
Run from the repository root: python3 tools/make_sounds.py
"""

import json
import math
import random
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
OUT = ASSETS / "Audio"
RATE = 22050

# clip: (seconds, low-pass strength 0..1 (higher = duller), tone Hz mixed in, tone share)
CRUSH_LOOKS = {
    "RockCrush": (0.28, 0.85, 90, 0.25),
    "WoodCrush": (0.22, 0.7, 180, 0.3),
    "MetalCrush": (0.30, 0.4, 620, 0.45),
    "GlassCrush": (0.26, 0.15, 1800, 0.35),
    "SoftCrush": (0.20, 0.92, 120, 0.2),
    "BoneCrush": (0.18, 0.55, 340, 0.3),
    "EnergyCrush": (0.34, 0.6, 440, 0.6),
}


def burst(name, seconds, dullness, tone, share):
    rng = random.Random(name)
    frames = int(RATE * seconds)
    smoothed = 0.0
    samples = []
    for i in range(frames):
        t = i / RATE
        envelope = math.exp(-t * 14 / seconds) * min(1.0, i / 60)
        smoothed = smoothed * dullness + rng.uniform(-1, 1) * (1 - dullness)
        noise = smoothed / max(0.15, 1 - dullness) * 0.9
        wave_part = math.sin(2 * math.pi * tone * t) * share
        samples.append(envelope * (noise * (1 - share) + wave_part))
    return samples


def chime():
    samples = []
    notes = (660, 880, 1320)
    step = int(RATE * 0.12)
    total = step * len(notes) + int(RATE * 0.3)
    for i in range(total):
        value = 0.0
        for k, hz in enumerate(notes):
            start = k * step
            if i >= start:
                t = (i - start) / RATE
                value += math.sin(2 * math.pi * hz * t) * math.exp(-t * 6) * 0.35
        samples.append(value)
    return samples


def notes(pitches, step_seconds, ring_seconds, decay=6.0, level=0.35, wobble=0.0):
    """Tones started one after another, each ringing out: the game's short signal sounds."""
    step = int(RATE * step_seconds)
    total = step * (len(pitches) - 1) + int(RATE * ring_seconds)
    samples = []
    for i in range(total):
        value = 0.0
        for k, hz in enumerate(pitches):
            start = k * step
            if i >= start:
                t = (i - start) / RATE
                bend = 1 + wobble * math.sin(2 * math.pi * 7 * t)
                value += math.sin(2 * math.pi * hz * bend * t) * math.exp(-t * decay) * level
        samples.append(value * min(1.0, i / 40))
    return samples


# Signal sounds of the interface: short, quiet beside the crushing, each with its own shape.
SIGNALS = {
    # a soft click for any button
    "Tap": lambda: notes((1400,), 0.0, 0.05, decay=90),
    # a bright two-note rise: money spent well
    "Purchase": lambda: notes((880, 1320), 0.06, 0.18, decay=18),
    # a low double buzz: not enough money
    "PurchaseRefused": lambda: notes((196, 185), 0.09, 0.14, decay=20, wobble=0.02),
    # a four-note fanfare
    "LevelUp": lambda: notes((523, 659, 784, 1047), 0.09, 0.5, decay=5),
    # a wide rising sweep of fifths: a new crusher
    "NewOre": lambda: notes((392, 587, 880, 1319), 0.12, 0.7, decay=4),
    # a sparkle for a treasure chest
    "Chest": lambda: notes((1568, 2093, 2637, 2093, 3136), 0.05, 0.3, decay=12),
    # a gentle two-tone call: something is offered
    "Offer": lambda: notes((740, 988), 0.12, 0.3, decay=9),
}


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    gain = 0.8 / peak
    with wave.open(str(OUT / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * gain * 32767)) for s in samples))


def main():
    ores = json.loads((ASSETS / "JSON" / "Ores.json").read_text())
    clips = {ore["audioClip"] for group in ores.values() for ore in group if ore.get("audioClip")}
    for clip in sorted(clips):
        seconds, dullness, tone, share = CRUSH_LOOKS.get(clip, CRUSH_LOOKS["RockCrush"])
        write(clip, burst(clip, seconds, dullness, tone, share))
    write("Achievement", chime())
    for name, make in SIGNALS.items():
        write(name, make())
    print(f"{len(clips) + 1 + len(SIGNALS)} clips in {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
