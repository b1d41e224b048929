"""Write the game's sound effects into assets/sounds/ as small WAV files.

    python3 scripts/sound/make_sounds.py          # every effect
    python3 scripts/sound/make_sounds.py --check  # exit 1 if a file differs

Every effect is synthesised here from sine partials, envelopes and a seeded
noise source, so the output is the same byte for byte on every run: 16-bit
mono PCM at 22050 Hz, short enough to stay a few kilobytes each.
"""

import io
import math
import os
import struct
import sys
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sounds"))


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def tone(freq, seconds, partials=((1, 1.0),), attack=0.004, decay=8.0, glide=0.0):
    """A note: sine partials (multiple, weight) under a quick attack and an
    exponential decay (per second); `glide` bends the pitch by that ratio over
    the note (-0.3 ends 30 % lower)."""
    n = int(round(seconds * RATE))
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + glide * (i / max(1, n - 1)))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-decay * t)
        # a short release so that no note ends on a click
        tail = (n - i) / RATE
        if tail < 0.006:
            env *= tail / 0.006
        v = 0.0
        for k, (mult, weight) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            v += weight * math.sin(phase[k])
        out.append(v * env)
    return out


def noise_burst(seconds, decay, seed):
    """Seeded white noise with a fast decay (a little 'tock' for the tick)."""
    n = int(round(seconds * RATE))
    state = seed
    out = []
    prev = 0.0
    for i in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        white = state / 0x3FFFFFFF - 1.0
        # one-pole low-pass: softer than raw white noise
        prev += 0.35 * (white - prev)
        out.append(prev * math.exp(-decay * i / RATE))
    return out


def mix(*layers):
    """Layers as (start seconds, samples, gain), summed."""
    end = max(int(round(s * RATE)) + len(x) for s, x, _ in layers)
    out = [0.0] * end
    for start, samples, gain in layers:
        o = int(round(start * RATE))
        for i, v in enumerate(samples):
            out[o + i] += v * gain
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


BELL = ((1, 1.0), (2, 0.35), (3, 0.12))
SOFT = ((1, 1.0), (2, 0.15))
# odd harmonics: a hollow, reedy tone for the "no" sounds
REED = ((1, 1.0), (3, 0.33), (5, 0.15), (7, 0.07))


def tap():
    # a short, soft wooden pop that falls in pitch
    return normalise(tone(740, 0.05, SOFT, attack=0.002, decay=60, glide=-0.35), 0.45)


def right():
    # two rising bell notes, E6 then A6
    return normalise(mix((0.0, tone(1318.5, 0.12, BELL, decay=18), 1.0),
                         (0.07, tone(1760.0, 0.22, BELL, decay=12), 0.9)), 0.6)


def wrong():
    # two low falling reed notes
    return normalise(mix((0.0, tone(220.0, 0.13, REED, attack=0.006, decay=9, glide=-0.05), 1.0),
                         (0.12, tone(174.6, 0.2, REED, attack=0.006, decay=8, glide=-0.08), 1.0)),
                     0.55)


def win():
    # a rising C major arpeggio ending on a held octave
    notes = [(0.0, 523.25, 0.16), (0.1, 659.25, 0.16), (0.2, 783.99, 0.16), (0.3, 1046.5, 0.55)]
    layers = [(s, tone(f, d, BELL, decay=5 if d > 0.3 else 14), 1.0) for s, f, d in notes]
    # the last note doubled a fifth above, quietly, for sparkle
    layers.append((0.3, tone(1568.0, 0.5, SOFT, decay=6), 0.3))
    return normalise(mix(*layers), 0.65)


def fail():
    # three sinking notes, the last one drooping further
    notes = [(0.0, 392.0, 0.2, 0.0), (0.2, 370.0, 0.2, 0.0), (0.4, 349.2, 0.45, -0.12)]
    layers = [(s, tone(f, d, REED, attack=0.01, decay=3.5, glide=g), 1.0) for s, f, d, g in notes]
    return normalise(mix(*layers), 0.5)


def tick():
    # a clock tick: a bright click over a touch of noise
    return normalise(mix((0.0, tone(2000.0, 0.03, SOFT, attack=0.001, decay=140), 1.0),
                         (0.0, noise_burst(0.02, 220, seed=7), 0.5)), 0.5)


EFFECTS = {"tap": tap, "right": right, "wrong": wrong, "win": win, "fail": fail, "tick": tick}


def wav_bytes(samples):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                               for v in samples))
    return buf.getvalue()


def main(argv):
    check = "--check" in argv[1:]
    os.makedirs(OUT, exist_ok=True)
    differs = []
    for name, make in EFFECTS.items():
        data = wav_bytes(make() + silence(0.002))
        path = os.path.join(OUT, name + ".wav")
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differs.append(name)
            continue
        with open(path, "wb") as f:
            f.write(data)
        print("%-6s %6d bytes  %.2f s" % (name, len(data), (len(data) - 44) / 2 / RATE))
    if differs:
        print("differ from the script: " + ", ".join(differs), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
