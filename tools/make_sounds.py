#!/usr/bin/env python3
"""Makes the tutor's twelve sounds (101-112) as 16-bit PCM mono WAV files.

Every sound is synthesised here from sine partials, envelopes and a seeded noise source, so the
output is the same on every run. Usage: tools/make_sounds.py [output folder]
(default: resources/sounds beside this script's parent folder).
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def note(freq, dur, amp=0.5, attack=0.005, decay=None, partials=((1, 1.0),), vibrato=0.0):
    """One tone: a sum of sine partials under an attack and an exponential (or linear) decay."""
    n = int(round(dur * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is None:
            env *= 1.0 - i / max(1, n - 1)
        else:
            env *= math.exp(-t / decay)
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        v = sum(a * math.sin(2 * math.pi * f * k * t) for k, a in partials)
        out.append(amp * env * v)
    return out


def sweep(f0, f1, dur, amp=0.5):
    """A tone gliding from f0 to f1 with a short fade at both ends."""
    n = int(round(dur * RATE))
    out, phase = [], 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** x
        phase += 2 * math.pi * f / RATE
        env = min(1.0, i / (0.01 * RATE), (n - i) / (0.04 * RATE))
        out.append(amp * env * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return out


def buzz(freq, dur, amp=0.4):
    """A soft-edged square wave: the wrong-key buzz."""
    n = int(round(dur * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, i / (0.003 * RATE), (n - i) / (0.01 * RATE))
        v = math.tanh(4 * math.sin(2 * math.pi * freq * t))
        out.append(amp * env * v)
    return out


def click(dur, freq, amp=0.6, seed=1):
    """A short tick: a damped tone with a little noise at its start."""
    rnd = random.Random(seed)
    n = int(round(dur * RATE))
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / (dur / 5))
        noise = rnd.uniform(-1, 1) * math.exp(-t / 0.002)
        out.append(amp * env * (0.7 * math.sin(2 * math.pi * freq * t) + 0.3 * noise))
    return out


def silence(dur):
    return [0.0] * int(round(dur * RATE))


def mix(*tracks):
    """Adds tracks given as (start seconds, samples)."""
    length = max(int(round(s * RATE)) + len(x) for s, x in tracks)
    out = [0.0] * length
    for start, samples in tracks:
        o = int(round(start * RATE))
        for i, v in enumerate(samples):
            out[o + i] += v
    return out


def fit(samples, dur):
    """Cuts or pads to exactly dur seconds and fades the last 5 ms out."""
    n = int(round(dur * RATE))
    samples = (samples + [0.0] * n)[:n]
    fade = min(n, int(0.005 * RATE))
    for i in range(fade):
        samples[n - fade + i] *= 1.0 - (i + 1) / fade
    return samples


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))

# Note frequencies (equal temperament, A4 = 440 Hz).
C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.00, 987.77
C6, E6, G6 = 1046.50, 1318.51, 1567.98
G4, C4, E4 = 392.00, 261.63, 329.63


def arpeggio(freqs, step, dur_each, amp, decay, partials=BELL):
    return mix(*[(i * step, note(f, dur_each, amp, decay=decay, partials=partials))
                 for i, f in enumerate(freqs)])


SOUNDS = {
    # Wrong key: a short low buzz.
    101: (0.08, lambda: buzz(140, 0.08, 0.35)),
    # Sentence finished: a calm falling-rising three-note figure.
    102: (2.0, lambda: arpeggio([E5, C5, G5], 0.28, 1.4, 0.28, 0.35, SOFT)),
    # New best time: a rising fanfare that ends on a held chord.
    103: (2.88, lambda: mix(
        (0.0, arpeggio([C5, E5, G5, C6], 0.16, 0.5, 0.25, 0.18)),
        (0.70, note(C6, 2.1, 0.16, decay=0.7, partials=BELL)),
        (0.70, note(E5, 2.1, 0.14, decay=0.7, partials=BELL)),
        (0.70, note(G5, 2.1, 0.14, decay=0.7, partials=BELL)))),
    # A sentence starts: a quick two-note blip upwards.
    104: (0.23, lambda: mix((0.0, note(G5, 0.11, 0.35, decay=0.04)),
                            (0.10, note(C6, 0.13, 0.35, decay=0.05)))),
    # Information window: a soft chime with a slow swell.
    105: (1.52, lambda: mix((0.0, note(C5, 1.5, 0.22, attack=0.08, decay=0.5, partials=SOFT, vibrato=0.003)),
                            (0.18, note(G5, 1.3, 0.18, attack=0.06, decay=0.45, partials=SOFT)),
                            (0.36, note(E6, 1.1, 0.12, attack=0.04, decay=0.4, partials=BELL)))),
    # Results window: a struck bell chord.
    106: (1.27, lambda: mix((0.0, note(C5, 1.27, 0.2, decay=0.4, partials=BELL)),
                            (0.0, note(E5, 1.27, 0.16, decay=0.4, partials=BELL)),
                            (0.06, note(G5, 1.2, 0.16, decay=0.35, partials=BELL)))),
    # Right key: a tiny tick.
    107: (0.03, lambda: click(0.03, 2200, 0.5, seed=7)),
    # Spare sound: a soft pop.
    108: (0.35, lambda: sweep(900, 300, 0.35, 0.3)),
    # Finger split switched: two short notes downwards.
    109: (0.16, lambda: mix((0.0, note(A5, 0.08, 0.3, decay=0.03)),
                            (0.08, note(E5, 0.08, 0.3, decay=0.03)))),
    # Welcome greeting: a friendly four-note phrase.
    110: (1.98, lambda: mix((0.0, note(G4, 0.5, 0.26, decay=0.2, partials=BELL)),
                            (0.25, note(C5, 0.5, 0.26, decay=0.2, partials=BELL)),
                            (0.50, note(E5, 0.5, 0.26, decay=0.2, partials=BELL)),
                            (0.80, note(G5, 1.18, 0.28, decay=0.4, partials=BELL)))),
    # Menu icon or option click.
    111: (0.04, lambda: click(0.04, 1500, 0.55, seed=11)),
    # Game start: a rising sweep that lands on a note.
    112: (0.96, lambda: mix((0.0, sweep(300, 1200, 0.55, 0.25)),
                            (0.5, note(C6, 0.46, 0.25, decay=0.15, partials=BELL)))),
}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * scale)) * 32767)))
                      for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for number, (dur, make) in sorted(SOUNDS.items()):
        write_wav(os.path.join(out_dir, f"{number}.wav"), fit(make(), dur))
    return 0


if __name__ == "__main__":
    sys.exit(main())
