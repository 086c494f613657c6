#!/usr/bin/env python3
"""Levels of raw recordings from SDL's file writer (16-bit stereo at 44.1 kHz): the peak
and the loudness (RMS) in dBFS, clipped samples, the share of near silence, and clicks,
the jumps into or out of silence that a sound started or stopped abruptly makes. With
--timeline, the loudness of every second."""
import array
import math
import sys

RATE = 44100
FULL = 32768.0


def db(v):
    return 20 * math.log10(v) if v > 0 else -120.0


def analyse(path, timeline):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    left = samples[0::2]
    n = len(left)
    if n == 0:
        print(f"{path}: empty")
        return
    peak = max(abs(min(left)), max(left))
    clipped = sum(1 for s in left if s >= 32767 or s <= -32768)
    block = RATE // 20  # 50 ms
    levels = []
    for at in range(0, n - block + 1, block):
        part = left[at:at + block]
        levels.append(math.sqrt(sum(s * s for s in part) / block) / FULL)
    loud = [v for v in levels if v > 10 ** (-50 / 20)]
    rms = math.sqrt(sum(v * v for v in loud) / len(loud)) if loud else 0
    silent = sum(1 for v in levels if v <= 10 ** (-60 / 20)) / max(1, len(levels))
    # A click: a step of a tenth of full scale or more next to 2 ms of near silence.
    quiet, jump, edge = 300, 3277, 88
    clicks = []
    i = edge
    while i < n - edge:
        if abs(left[i] - left[i - 1]) >= jump:
            before = max(abs(s) for s in left[i - edge:i - 1])
            after = max(abs(s) for s in left[i + 1:i + edge])
            if before < quiet or after < quiet:
                clicks.append(i / RATE)
                i += RATE // 10
                continue
        i += 1
    print(f"{path}: {n / RATE:.1f} s, peak {db(peak / FULL):.1f} dBFS, RMS {db(rms):.1f} dBFS "
          f"(over the {len(loud) * 0.05:.1f} s that sound), {clipped} clipped samples, "
          f"{silent * 100:.0f} % near silence, {len(clicks)} clicks"
          + (" at " + ", ".join(f"{t:.2f} s" for t in clicks[:10]) if clicks else ""))
    if timeline:
        for s in range(0, len(levels), 20):
            second = levels[s:s + 20]
            r = math.sqrt(sum(v * v for v in second) / len(second))
            print(f"  {s // 20:4d} s  RMS {db(r):6.1f} dBFS  peak {db(max(second) * math.sqrt(2)):6.1f}")


def main():
    args = sys.argv[1:]
    timeline = "--timeline" in args
    for path in (a for a in args if a != "--timeline"):
        analyse(path, timeline)


main()
