#!/usr/bin/env python3
"""Writes the alert sound: two short rising two-tone chimes, a RIFF wave file of 16-bit mono
PCM at 22050 Hz, made here so the sound carries no one else's rights.

usage: make_alert_wav.py data/alert.wav
"""
import math
import struct
import sys
import wave

RATE = 22050
TONES = [(880.0, 0.14), (1175.0, 0.14), (0.0, 0.08), (880.0, 0.14), (1175.0, 0.22)]
RAMP = 0.01  # seconds of fade at each end of a tone, so it starts and stops without a click

samples = []
for frequency, seconds in TONES:
    count = int(RATE * seconds)
    ramp = int(RATE * RAMP)
    for i in range(count):
        envelope = min(1.0, i / ramp, (count - 1 - i) / ramp)
        level = 0.5 * envelope * math.sin(2 * math.pi * frequency * i / RATE) if frequency else 0.0
        samples.append(int(round(level * 32767)))

with wave.open(sys.argv[1] if len(sys.argv) > 1 else "alert.wav", "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(RATE)
    w.writeframes(struct.pack(f"<{len(samples)}h", *samples))
