"""Music: a small composer that turns a song description (assets/audio/music.json) into a
stereo mix: chords from a progression, an arpeggio, bass, percussion and a seeded melody
built in phrases (a motif, its answer, a resolution on the tonic)."""
import math
import random

import audio_instruments as ins
from audio_synth import Buffer, midi_hz, normalize, reverb, samples

MAJOR = [0, 2, 4, 5, 7, 9, 11]
ROMAN = {"I": 0, "ii": 1, "iii": 2, "IV": 3, "V": 4, "vi": 5, "vii": 6}

RHYTHMS = {
    4: [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [1, 1, 2], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2],
        [1.5, 0.5, 2], [1, 1, 1, 0.5, 0.5]],
    3: [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [1, 2], [1, 0.5, 0.5, 1]],
}
CADENCE = {4: [[2, 2], [3, 1], [4]], 3: [[3], [2, 1]]}


class Song:
    def __init__(self, spec, rng):
        self.spec = spec
        self.rng = rng
        self.bpm = spec["bpm"]
        self.beats = spec["beats"]
        self.beat = 60.0 / self.bpm
        self.bar = self.beat * self.beats
        self.tonic = spec["tonic"]
        self.chords = [self._chord(c) for c in spec["progression"]]
        self.bars = len(self.chords)
        self.length = self.bars * self.bar

    def _chord(self, text):
        """'IV' -> scale degree 3; 'V7' adds the seventh; 'vi9' adds the ninth."""
        name = text.rstrip("79")
        degree = ROMAN[name]
        extra = [6] if text.endswith("7") else [8] if text.endswith("9") else []
        return degree, [degree, degree + 2, degree + 4] + [degree + e for e in extra]

    def pitch(self, step):
        """Scale step (0 = tonic) to MIDI note."""
        octave, idx = divmod(step, 7)
        return self.tonic + 12 * octave + MAJOR[idx]

    def chord_steps(self, bar):
        return self.chords[bar % self.bars][1]


def compose_melody(song, seed_name):
    """Returns [(bar, beat_in_bar, beats, step or None)] across the whole song."""
    rng = random.Random(seed_name)
    beats = song.beats
    notes = []
    prev = 2  # start on the third
    motif = None
    lo, hi = -3, 10

    def nearest_chord_tone(target, bar):
        tones = [t % 7 for t in song.chord_steps(bar)]
        best = None
        for s in range(lo, hi + 1):
            if s % 7 in tones:
                d = abs(s - target) + rng.random() * 0.5
                if best is None or d < best[0]:
                    best = (d, s)
        return best[1]

    def phrase_bar(bar, rhythm, cadence_step=None):
        nonlocal prev
        t = 0.0
        out = []
        for k, dur in enumerate(rhythm):
            strong = t == 0 or (beats == 4 and t == 2)
            last = k == len(rhythm) - 1
            if cadence_step is not None and last:
                step = cadence_step
            elif strong:
                step = nearest_chord_tone(prev + rng.choice([-2, -1, 0, 1, 2]), bar)
            else:
                step = prev + rng.choice([-2, -1, -1, 1, 1, 2])
                step = max(lo, min(hi, step))
            if not strong and not last and rng.random() < 0.08:
                out.append((bar, t, dur, None))
            else:
                out.append((bar, t, dur, step))
                prev = step
            t += dur
        return out

    for start in range(0, song.bars, 4):
        length = min(4, song.bars - start)
        final_phrase = start + length >= song.bars
        phrase_index = start // 4
        if phrase_index % 2 == 1 and motif is not None:
            # answer: reuse the motif's first two bars' rhythm with new pitches
            rhythms = [motif[0], motif[1]] + [rng.choice(RHYTHMS[beats]) for _ in range(2)]
        else:
            rhythms = [rng.choice(RHYTHMS[beats]) for _ in range(4)]
            if motif is None:
                motif = rhythms
        rhythms[length - 1] = rng.choice(CADENCE[beats])
        for i in range(length):
            bar = start + i
            cadence = None
            if i == length - 1:
                cadence = 7 if final_phrase else rng.choice([4, 2, 1])
                if final_phrase and hi < 7:
                    cadence = 0
            notes += phrase_bar(bar, rhythms[i], cadence)
    return notes


def _voice(name, freq, dur, rng):
    if name == "bell":
        return ins.bell(freq, max(0.9, dur + 0.6))
    if name == "flute":
        return ins.flute(freq, dur * 0.95, rng)
    if name == "strings":
        return ins.strings(freq, dur)
    if name == "clarinet":
        return ins.clarinet(freq, dur * 0.95)
    if name == "brass":
        return ins.brass(freq, dur * 0.9)
    if name == "piano":
        return ins.piano(freq, max(0.8, dur + 0.4), rng)
    if name == "harp":
        return ins.pluck(freq, max(1.0, dur + 0.8), rng, bright=0.45)
    if name == "guitar":
        return ins.pluck(freq, max(0.8, dur + 0.5), rng, bright=0.3)
    if name == "marimba":
        return ins.marimba(freq, 0.6)
    if name == "pad":
        return ins.pad(freq, dur)
    if name == "bass":
        return ins.bass(freq, dur)
    raise ValueError(f"unknown instrument {name}")


def _place(song, layer, bar, beat):
    return bar * song.bar + beat * song.beat


def render(spec, name):
    rng = random.Random(f"music:{name}:{spec.get('seed', 0)}")
    song = Song(spec, rng)
    loop = spec.get("loop", True)
    tail = 0.0 if loop else spec.get("tail", 2.5)
    buf = Buffer(song.length + tail, wrap=loop)
    melody = compose_melody(song, f"melody:{name}:{spec.get('seed', 0)}")
    cache = {}

    def note(inst, midi, dur):
        key = (inst, midi, round(dur, 3))
        if key not in cache:
            cache[key] = _voice(inst, midi_hz(midi), dur, rng)
        return cache[key]

    for layer in spec["layers"]:
        part = layer["part"]
        gain = layer.get("gain", 0.2)
        pan = layer.get("pan", 0.0)
        inst = layer.get("instrument")
        octave = layer.get("octave", 0)
        bars = layer.get("bars", [0, song.bars])
        for bar in range(bars[0], bars[1]):
            degree, steps = song.chords[bar]
            if part == "pad":
                for k, s in enumerate(steps):
                    m = song.pitch(s) - 12 + 12 * octave
                    while m > song.tonic + 4 + 12 * octave:
                        m -= 12
                    buf.add(note(inst, m, song.bar * 0.98), _place(song, layer, bar, 0), gain,
                            pan + 0.3 * (k - 1.5) / 1.5)
            elif part == "bass":
                root = song.pitch(degree) - 24
                while root > song.tonic - 17:
                    root -= 12
                if layer.get("pattern") == "root5" and song.beats == 4:
                    fifth = song.pitch(degree + 4) - 24
                    while fifth > root + 12:
                        fifth -= 12
                    buf.add(note("bass", root, song.beat * 1.9), _place(song, layer, bar, 0), gain, pan)
                    buf.add(note("bass", fifth, song.beat * 1.9), _place(song, layer, bar, 2), gain * 0.8, pan)
                else:
                    buf.add(note("bass", root, song.beat * (song.beats - 0.2)), _place(song, layer, bar, 0), gain, pan)
            elif part == "arp":
                tones = sorted(song.pitch(s) - 12 + 12 * octave for s in steps[:3])
                seq = {"up8": [0, 1, 2, 3, 4, 2, 3, 1], "waltz": [0, 2, 3, 4, 3, 2],
                       "broken": [0, 2, 1, 3, 2, 4, 3, 1], "slow": [0, 1, 2, 3]}[layer.get("pattern", "up8")]
                ladder = tones + [t + 12 for t in tones]
                step_beats = song.beats / len(seq)
                for k, idx in enumerate(seq):
                    b = k * step_beats
                    g = gain * (1.0 if k == 0 else 0.75 if b == int(b) else 0.6)
                    buf.add(note(inst, ladder[idx], step_beats * song.beat), _place(song, layer, bar, b), g,
                            pan + 0.25 * math.sin(k))
            elif part == "stabs":
                for b in layer.get("beats", [1, 2]):
                    for k, s in enumerate(steps[:3]):
                        m = song.pitch(s) + 12 * (octave - 1)
                        buf.add(note(inst, m, song.beat * 0.5), _place(song, layer, bar, b), gain, pan + 0.2 * (k - 1))
            elif part == "perc":
                _percussion(buf, song, layer, bar, rng)
        if part in ("melody", "counter"):
            shift = 12 * octave + (-3 if part == "counter" else 0)
            for bar, beat, dur, step in melody:
                if step is None or not bars[0] <= bar < bars[1]:
                    continue
                if part == "counter":
                    # a third below, only on the longer notes, for a second voice
                    if dur < 1:
                        continue
                    step -= 2
                m = song.pitch(step) + 12 * octave if part == "counter" else song.pitch(step) + shift
                buf.add(note(inst, m, dur * song.beat), _place(song, layer, bar, beat), gain, pan)
    if not loop:
        final = song.chords[-1][1]
        for k, s in enumerate(final[:3]):
            buf.add(note("pad", song.pitch(s) - 12, 2.0), song.length, 0.12, 0.3 * (k - 1))
        buf.add(ins.triangle_hit(), song.length, 0.2)
    room = spec.get("room", 1.0)
    wet = spec.get("reverb", 0.3)
    left = reverb(buf.left, wet, room, seed_offset=0, loop=loop)
    right = reverb(buf.right, wet, room, seed_offset=3, loop=loop)
    if not loop:
        n = samples(song.length + tail)
        left, right = left[:n], right[:n]
        fade_n = samples(1.5)
        for i in range(fade_n):
            g = i / fade_n
            left[n - 1 - i] *= g
            right[n - 1 - i] *= g
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    g = spec.get("peak", 0.8) / peak
    return [v * g for v in left], [v * g for v in right]


def _percussion(buf, song, layer, bar, rng):
    kit = layer.get("kit", "shaker")
    gain = layer.get("gain", 0.2)
    t0 = bar * song.bar
    eighth = song.beat / 2
    if kit in ("shaker", "show", "soft"):
        for k in range(song.beats * 2):
            accent = 1.0 if k % 2 == 0 else 0.6
            buf.add(ins.shaker(rng), t0 + k * eighth + (0.012 if k % 2 else 0.0), gain * accent * 0.5,
                    0.3)
    if kit == "soft":
        buf.add(ins.kick(), t0, gain * 0.8)
    if kit == "show":
        for b in range(song.beats):
            if b % 2 == 0:
                buf.add(ins.kick(), t0 + b * song.beat, gain * 1.2)
            else:
                buf.add(ins.clap(rng), t0 + b * song.beat, gain * 0.7, -0.1)
    if kit == "snaps":
        for b in range(song.beats):
            if b % 2 == 1:
                buf.add(ins.snap(rng), t0 + b * song.beat, gain, -0.2)
        buf.add(ins.kick(), t0, gain * 0.7)
    if kit == "waltz":
        if bar % 2 == 0:
            buf.add(ins.triangle_hit(), t0, gain * 0.5, 0.4)
        for b in (1, 2):
            buf.add(ins.shaker(rng), t0 + b * song.beat, gain * 0.5, 0.3)
        buf.add(ins.kick(), t0, gain * 0.6)
