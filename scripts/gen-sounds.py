#!/usr/bin/env python3
"""Synthesises the game's sound clips into Content/Sounds and writes their manifest, Sounds.json.

Every clip is made from oscillators and filtered noise, the same bytes on every run. Loops hold whole periods of
every oscillator and noise that wraps round, so their end joins their start; clips played once fade in and out.
Loops and jingles are Ogg Vorbis (through sox), short clips WAV. Needs python3 and sox.
"""

import json
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Content", "Sounds")
TAU = 2 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


def sine(freq, n, phase=0.0):
    return [math.sin(TAU * freq * i / RATE + phase) for i in range(n)]


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(n)]


def lowpass(signal, cutoff, wrap=False):
    """One-pole low-pass; with wrap the filter runs round the loop twice, so its output is periodic too."""
    a = 1 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    if wrap:
        for s in signal:
            y += a * (s - y)
    out = []
    for s in signal:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(signal, cutoff, wrap=False):
    low = lowpass(signal, cutoff, wrap)
    return [s - l for s, l in zip(signal, low)]


def normalise(signal, peak):
    top = max(abs(s) for s in signal) or 1
    return [s * peak / top for s in signal]


def mix(*signals):
    return [sum(values) for values in zip(*signals)]


def scale(signal, gain):
    return [s * gain for s in signal]


def fade(signal, attack, release):
    """Fades a clip played once in and out, so it starts and ends on silence."""
    n = len(signal)
    a, r = max(1, frames(attack)), max(1, frames(release))
    out = list(signal)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def decay(n, seconds):
    return [math.exp(-i / (seconds * RATE)) for i in range(n)]


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def cycles(freq, seconds):
    """The nearest frequency that fits whole periods into a loop of `seconds`."""
    return max(1, round(freq * seconds)) / seconds


def loop_tone(freqs, seconds):
    n = frames(seconds)
    return mix(*[scale(sine(cycles(f, seconds), n), g) for f, g in freqs])


def loop_noise(seconds, seed, cutoff, high=None):
    sig = lowpass(noise(frames(seconds), seed), cutoff, True)
    if high:
        sig = highpass(sig, high, True)
    return sig


def bell(freq, seconds, ring):
    n = frames(seconds)
    partials = [(1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.1)]
    tone = mix(*[scale(sine(freq * k, n), g) for k, g in partials])
    return times(tone, decay(n, ring))


def note(freq, seconds, start, total):
    """A soft mallet note placed `start` seconds into a clip of `total` seconds."""
    n = frames(total)
    out = [0.0] * n
    body = times(mix(sine(freq, frames(seconds)), scale(sine(freq * 2, frames(seconds)), 0.3)),
                 decay(frames(seconds), seconds / 3))
    body = fade(body, 0.005, 0.05)
    offset = frames(start)
    for i, s in enumerate(body):
        if offset + i < n:
            out[offset + i] += s
    return out


# The clips: name -> (seconds, loop, builder). Builders return samples in -1..1.
def engine_jet():
    s = 2.0
    roar = loop_noise(s, 11, 900)
    whine = loop_tone([(1480, 0.25), (2960, 0.08), (740, 0.12)], s)
    return mix(normalise(roar, 0.45), whine)


def engine_propeller():
    s = 1.0
    n = frames(s)
    firing = cycles(28, s)
    # A piston engine: a buzzy train of firing pulses over a low rumble.
    pulses = [math.sin(TAU * firing * i / RATE) for i in range(n)]
    buzz = [math.copysign(abs(p) ** 3, p) for p in pulses]
    harmonics = loop_tone([(firing * 2, 0.3), (firing * 3, 0.2), (firing * 5, 0.1)], s)
    rumble = loop_noise(s, 12, 300)
    return mix(scale(buzz, 0.35), harmonics, normalise(rumble, 0.2))


def engine_turboprop():
    s = 1.0
    n = frames(s)
    whine = loop_tone([(960, 0.2), (1920, 0.06)], s)
    beat = cycles(22, s)
    hum = loop_noise(s, 13, 600)
    chop = [0.6 + 0.4 * math.sin(TAU * beat * i / RATE) for i in range(n)]
    return mix(whine, times(normalise(hum, 0.45), chop))


def propeller():
    s = 1.0
    n = frames(s)
    blades = cycles(36, s)
    whoosh = loop_noise(s, 14, 1200, 150)
    chop = [0.5 + 0.5 * math.sin(TAU * blades * i / RATE) ** 2 for i in range(n)]
    return normalise(times(whoosh, chop), 0.6)


def wind():
    s = 4.0
    n = frames(s)
    gust = [0.65 + 0.35 * math.sin(TAU * i / n) * math.sin(TAU * 3 * i / n + 1) for i in range(n)]
    return normalise(times(loop_noise(s, 15, 500, 60), gust), 0.6)


def rain():
    s = 2.0
    n = frames(s)
    hiss = normalise(loop_noise(s, 16, 2500, 400), 0.3)
    rng = random.Random(17)
    drops = [0.0] * n
    for _ in range(60):
        at = rng.randrange(n)
        size = rng.uniform(0.05, 0.15)
        ring = rng.uniform(1500, 3000)
        for i in range(frames(0.01)):
            drops[(at + i) % n] += size * math.sin(TAU * ring * i / RATE) * math.exp(-i / (0.002 * RATE))
    return mix(hiss, lowpass(drops, 5000, True))


def alarm_permanent():
    s = 1.0
    n = frames(s)
    # A warbling horn: 750 and 950 Hz, half a second each, joined by short glides. The glides are scaled so the
    # phase comes round to whole periods at the loop's end.
    freqs = []
    for i in range(n):
        w = 0.5 + 0.5 * math.tanh(12 * math.sin(TAU * i / n))
        freqs.append(750 + 200 * w)
    periods = sum(freqs) / RATE
    fit = round(periods) / periods
    out = []
    phase = 0.0
    for f in freqs:
        out.append(0.4 * math.sin(phase) + 0.12 * math.sin(3 * phase))
        phase += TAU * f * fit / RATE
    return out


def alarm_short():
    return fade(normalise(bell(1320, 0.5, 0.12), 0.7), 0.002, 0.05)


def warning():
    total = 0.7
    return fade(normalise(mix(note(1046, 0.3, 0, total), note(784, 0.4, 0.28, total)), 0.7), 0.002, 0.05)


def gear_hydraulics():
    s = 1.6
    n = frames(s)
    hum = [0.0] * n
    phase = 0.0
    for i in range(n):
        phase += TAU * (110 + 40 * i / n) / RATE
        hum[i] = 0.3 * math.sin(phase) + 0.15 * math.sin(2 * phase)
    hiss = normalise(lowpass(noise(n, 21), 1800), 0.15)
    body = mix(hum, hiss)
    clunk_at = frames(1.35)
    thump = times(sine(70, n - clunk_at), decay(n - clunk_at, 0.05))
    knock = times(lowpass(noise(n - clunk_at, 22), 1200), decay(n - clunk_at, 0.03))
    for i in range(n - clunk_at):
        body[clunk_at + i] = body[clunk_at + i] * 0.3 + 0.6 * thump[i] + 0.8 * knock[i]
    return fade(normalise(body, 0.7), 0.05, 0.1)


def flaps_servo():
    s = 1.0
    n = frames(s)
    out = []
    phase = 0.0
    for i in range(n):
        phase += TAU * (320 + 60 * i / n) / RATE
        out.append(0.3 * math.sin(phase) + 0.15 * math.sin(2 * phase) + 0.08 * math.sin(5 * phase))
    grit = normalise(highpass(lowpass(noise(n, 31), 3000), 800), 0.05)
    return fade(normalise(mix(out, grit), 0.55), 0.06, 0.12)


def touch_down():
    s = 0.6
    n = frames(s)
    thump = times(mix(sine(60, n), scale(sine(95, n), 0.5)), decay(n, 0.08))
    chirp = times(highpass(lowpass(noise(n, 41), 4000), 1500), decay(n, 0.05))
    return fade(normalise(mix(thump, scale(chirp, 0.6)), 0.8), 0.002, 0.1)


def scrape():
    s = 1.0
    n = frames(s)
    grind = loop_noise(s, 51, 3500, 500)
    rng = random.Random(52)
    crackle = [0.0] * n
    for _ in range(80):
        at = rng.randrange(n)
        for i in range(frames(0.004)):
            crackle[(at + i) % n] += rng.uniform(-0.4, 0.4) * math.exp(-i / (0.001 * RATE))
    rasp = cycles(45, s)
    grit = [0.7 + 0.3 * math.sin(TAU * rasp * i / RATE) for i in range(n)]
    return normalise(mix(times(grind, grit), lowpass(crackle, 6000, True)), 0.6)


def crash():
    s = 1.6
    n = frames(s)
    boom = times(mix(sine(45, n), scale(sine(70, n), 0.6)), decay(n, 0.35))
    crunch = times(lowpass(noise(n, 61), 2500), decay(n, 0.3))
    rng = random.Random(62)
    debris = [0.0] * n
    for _ in range(40):
        at = rng.randrange(frames(0.05), frames(1.2))
        for i in range(frames(0.02)):
            if at + i < n:
                debris[at + i] += rng.uniform(-0.5, 0.5) * math.exp(-i / (0.005 * RATE))
    return fade(normalise(mix(boom, scale(crunch, 1.2), lowpass(debris, 4000)), 0.85), 0.003, 0.2)


def splash():
    s = 1.2
    n = frames(s)
    wash = times(highpass(lowpass(noise(n, 71), 2200), 300), decay(n, 0.3))
    plunge = times(sine(90, n), decay(n, 0.1))
    return fade(normalise(mix(wash, scale(plunge, 0.4)), 0.75), 0.004, 0.2)


def click():
    s = 0.05
    n = frames(s)
    tick = times(mix(sine(2200, n), scale(sine(3300, n), 0.4)), decay(n, 0.006))
    return fade(normalise(tick, 0.6), 0.0005, 0.01)


def coins():
    total = 0.55
    bright = mix(note(1975, 0.25, 0, total), note(2637, 0.3, 0.09, total), scale(note(3951, 0.2, 0.09, total), 0.3))
    return fade(normalise(bright, 0.65), 0.002, 0.05)


def success():
    total = 1.6
    notes = [(523.25, 0.0), (659.25, 0.15), (783.99, 0.3), (1046.5, 0.45)]
    body = mix(*[note(f, 1.0 if i == 3 else 0.45, at, total) for i, (f, at) in enumerate(notes)])
    return fade(normalise(body, 0.7), 0.003, 0.15)


def failure():
    total = 1.6
    notes = [(392.0, 0.0), (311.13, 0.25), (261.63, 0.5)]
    body = mix(*[note(f, 1.0 if i == 2 else 0.5, at, total) for i, (f, at) in enumerate(notes)])
    return fade(normalise(body, 0.65), 0.003, 0.15)


def purchase_success():
    total = 0.9
    notes = [(880.0, 0.0), (1318.51, 0.1), (1760.0, 0.2)]
    body = mix(*[note(f, 0.6 if i == 2 else 0.3, at, total) for i, (f, at) in enumerate(notes)])
    return fade(normalise(body, 0.6), 0.002, 0.1)


def purchase_failed():
    total = 0.6
    body = mix(note(349.23, 0.25, 0.0, total), note(277.18, 0.35, 0.15, total))
    return fade(normalise(body, 0.55), 0.003, 0.08)


def gift_received():
    total = 1.4
    notes = [(783.99, 0.0), (987.77, 0.1), (1174.66, 0.2), (1567.98, 0.3)]
    body = mix(*[note(f, 0.9 if i == 3 else 0.35, at, total) for i, (f, at) in enumerate(notes)],
               scale(note(3135.96, 0.5, 0.3, total), 0.25))
    return fade(normalise(body, 0.65), 0.003, 0.15)


def chime(notes, total):
    """Soft cockpit chimes: (frequency, start) pairs of short bell-like notes."""
    body = mix(*[note(f, 0.35, at, total) for f, at in notes])
    return fade(normalise(body, 0.5), 0.003, 0.08)


def chime_ready():
    return chime([(880.0, 0.0), (1174.66, 0.14)], 0.6)


def chime_off():
    return chime([(1174.66, 0.0), (880.0, 0.14)], 0.6)


def chime_engaged():
    return chime([(880.0, 0.0), (1108.73, 0.12), (1318.51, 0.24)], 0.75)


def gun_shot():
    s = 0.09
    n = frames(s)
    crack = times(highpass(noise(n, 81), 1500), decay(n, 0.012))
    thump = times(sine(180, n), decay(n, 0.02))
    return fade(normalise(mix(crack, scale(thump, 0.5)), 0.45), 0.0005, 0.02)


def balloon_pop():
    s = 0.25
    n = frames(s)
    snap = times(highpass(noise(n, 91), 800), decay(n, 0.018))
    flutter = times(lowpass(noise(n, 92), 1200), decay(n, 0.07))
    return fade(normalise(mix(snap, scale(flutter, 0.4)), 0.6), 0.0005, 0.04)


def hoop_chime():
    total = 0.7
    bright = mix(note(1318.51, 0.3, 0, total), note(1975.53, 0.4, 0.08, total))
    return fade(normalise(bright, 0.55), 0.002, 0.06)


def explosion():
    s = 1.0
    n = frames(s)
    boom = times(mix(sine(55, n), scale(sine(38, n), 0.7)), decay(n, 0.25))
    blast = times(lowpass(noise(n, 101), 1800), decay(n, 0.2))
    return fade(normalise(mix(boom, scale(blast, 1.3)), 0.8), 0.002, 0.15)


def whoosh(seconds, seed, low, high, rising):
    """Filtered noise swept between two cut-offs: air rushing past."""
    n = frames(seconds)
    source = noise(n, seed)
    out = []
    y = 0.0
    for i, v in enumerate(source):
        f = i / n if rising else 1 - i / n
        cutoff = low + (high - low) * f
        a = 1 - math.exp(-TAU * cutoff / RATE)
        y += a * (v - y)
        out.append(y * math.sin(math.pi * i / n))
    return out


def crate_fly():
    return fade(normalise(whoosh(0.5, 81, 300, 1800, True), 0.5), 0.02, 0.1)


def crate_fall():
    s = 0.5
    n = frames(s)
    drop = []
    phase = 0.0
    for i in range(n):
        phase += TAU * (900 - 600 * i / n) / RATE
        drop.append(0.3 * math.sin(phase))
    return fade(normalise(mix(drop, whoosh(s, 82, 200, 1200, False)), 0.5), 0.01, 0.08)


def crate_hit():
    s = 0.45
    n = frames(s)
    thud = times(mix(sine(70, n), scale(sine(110, n), 0.5)), decay(n, 0.09))
    wood = times(lowpass(noise(n, 83), 1800), decay(n, 0.04))
    return fade(normalise(mix(thud, scale(wood, 0.7)), 0.85), 0.002, 0.08)


def crate_open():
    total = 0.7
    creak = times(lowpass(noise(frames(total), 84), 900), decay(frames(total), 0.12))
    sparkle = mix(note(1318.51, 0.3, 0.1, total), note(1760.0, 0.3, 0.2, total), note(2637.02, 0.35, 0.3, total))
    return fade(normalise(mix(scale(creak, 0.6), sparkle), 0.65), 0.003, 0.1)


def card_fly():
    return fade(normalise(whoosh(0.25, 85, 800, 4000, True), 0.45), 0.005, 0.05)


def card_bar_appear():
    total = 0.4
    body = mix(note(987.77, 0.2, 0.0, total), note(1479.98, 0.25, 0.08, total))
    return fade(normalise(body, 0.5), 0.002, 0.06)


def crate_summary():
    total = 1.1
    notes = [(659.25, 0.0), (830.61, 0.1), (987.77, 0.2), (1318.51, 0.32)]
    body = mix(*[note(f, 0.7 if i == 3 else 0.3, at, total) for i, (f, at) in enumerate(notes)])
    return fade(normalise(body, 0.6), 0.003, 0.12)


CLIPS = [
    ("EngineJet", True, engine_jet),
    ("EnginePropeller", True, engine_propeller),
    ("EngineTurboprop", True, engine_turboprop),
    ("Propeller", True, propeller),
    ("Wind", True, wind),
    ("Rain", True, rain),
    ("AlarmPermanent", True, alarm_permanent),
    ("Scrape", True, scrape),
    ("AlarmShort", False, alarm_short),
    ("Warning", False, warning),
    ("GearHydraulics", False, gear_hydraulics),
    ("FlapsServo", False, flaps_servo),
    ("TouchDown", False, touch_down),
    ("Crash", False, crash),
    ("Splash", False, splash),
    ("Click", False, click),
    ("Coins", False, coins),
    ("Success", False, success),
    ("Failure", False, failure),
    ("PurchaseSuccess", False, purchase_success),
    ("PurchaseFailed", False, purchase_failed),
    ("GiftReceived", False, gift_received),
    ("ChimeReady", False, chime_ready),
    ("ChimeOff", False, chime_off),
    ("ChimeEngaged", False, chime_engaged),
    ("GunShot", False, gun_shot),
    ("BalloonPop", False, balloon_pop),
    ("HoopChime", False, hoop_chime),
    ("Explosion", False, explosion),
    ("CrateFly", False, crate_fly),
    ("CrateFall", False, crate_fall),
    ("CrateHit", False, crate_hit),
    ("CrateOpen", False, crate_open),
    ("CardFly", False, card_fly),
    ("CardBarAppear", False, card_bar_appear),
    ("CrateSummary", False, crate_summary),
]
# Played once yet long enough to be worth compressing.
OGG_ONCE = {"Success", "Failure", "Crash", "GiftReceived"}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, s)) * 32767))) for s in samples))


def main():
    os.makedirs(ROOT, exist_ok=True)
    for old in os.listdir(ROOT):
        if old.endswith((".wav", ".ogg")):
            os.remove(os.path.join(ROOT, old))
    manifest = []
    for name, loop, build in CLIPS:
        samples = build()
        ogg = loop or name in OGG_ONCE
        file = name + (".ogg" if ogg else ".wav")
        if ogg:
            with tempfile.TemporaryDirectory() as scratch:
                raw = os.path.join(scratch, "clip.wav")
                write_wav(raw, samples)
                subprocess.run(["sox", "-R", raw, "-C", "3", os.path.join(ROOT, file)], check=True)
        else:
            write_wav(os.path.join(ROOT, file), samples)
        manifest.append({"name": name, "file": file, "seconds": round(len(samples) / RATE, 6), "loop": loop})
        print(f"{file}: {len(samples) / RATE:.3f} s, {os.path.getsize(os.path.join(ROOT, file))} bytes")
    with open(os.path.join(ROOT, "Sounds.json"), "w") as out:
        json.dump({"clips": manifest}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    sys.exit(main())
