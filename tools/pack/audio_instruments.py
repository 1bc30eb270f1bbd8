"""Instrument voices built on audio_synth: each returns one mono note as a list."""
import math

from audio_synth import (BRIGHT, HOLLOW, SINE, SOFT, SR, bandpass, env_adsr, env_pluck, highpass,
                         lowpass, mix, mul, noise, osc, osc_vibrato, pluck_string, samples, scale)

_cache = {}


def bell(freq, dur=1.2, bright=1.0):
    """Celesta/glockenspiel: slightly inharmonic partials, higher ones die sooner."""
    n = samples(dur)
    parts = [(1.0, 1.0, 1.0), (2.0, 0.35 * bright, 0.55), (3.0, 0.12 * bright, 0.35),
             (4.17, 0.10 * bright, 0.22), (5.43, 0.04 * bright, 0.15)]
    out = [0.0] * n
    for ratio, amp, life in parts:
        f = freq * ratio
        if f > SR * 0.45:
            continue
        env = env_pluck(n, 0.002, dur * life * 0.45, release_at=dur - 0.05, release=0.05)
        s = mul(osc(SINE, f, n), env)
        out = [a + amp * b for a, b in zip(out, s)]
    return out


def pluck(freq, dur=1.5, rng=None, bright=0.5):
    """Harp or guitar string."""
    n = samples(dur)
    s = pluck_string(freq, n, rng, brightness=bright, decay=0.997 if freq < 300 else 0.995)
    return mul(s, env_pluck(n, 0.003, dur * 0.6, release_at=dur - 0.08, release=0.08))


def piano(freq, dur=1.2, rng=None):
    n = samples(dur)
    body = mul(osc(SOFT, freq, n), env_pluck(n, 0.004, 0.35 + 80.0 / freq, dur - 0.06, 0.06))
    ks = pluck_string(freq, n, rng, brightness=0.6, decay=0.996)
    ks = mul(ks, env_pluck(n, 0.002, 0.6, dur - 0.06, 0.06))
    return [0.7 * a + 0.45 * b for a, b in zip(body, ks)]


def pad(freq, dur, attack=0.35, release=0.6, table=SOFT):
    """Two detuned voices with a slow swell."""
    n = samples(dur + release)
    a = osc(table, freq * 0.997, n)
    b = osc(table, freq * 1.003, n, phase=0.31)
    env = env_adsr(n, attack, 0.3, 0.8, dur, release)
    return [(x + y) * 0.5 * e for x, y, e in zip(a, b, env)]


def flute(freq, dur, rng):
    n = samples(dur + 0.12)
    tone = osc_vibrato(SOFT, freq, n, 5.2, 0.006, delay=0.15)
    breath = bandpass(noise(n, rng), freq * 2.0, q=3.0)
    env = env_adsr(n, 0.05, 0.1, 0.85, dur, 0.12)
    return [(t + 0.12 * b) * e for t, b, e in zip(tone, breath, env)]


def strings(freq, dur, attack=0.12):
    n = samples(dur + 0.25)
    a = osc_vibrato(BRIGHT, freq * 0.998, n, 5.5, 0.005, delay=0.25)
    b = osc_vibrato(BRIGHT, freq * 1.002, n, 4.9, 0.005, delay=0.3)
    s = lowpass([x + y for x, y in zip(a, b)], 2200)
    env = env_adsr(n, attack, 0.2, 0.85, dur, 0.25)
    return [0.5 * x * e for x, e in zip(s, env)]


def brass(freq, dur):
    n = samples(dur + 0.12)
    s = osc_vibrato(BRIGHT, freq, n, 5.0, 0.004, delay=0.2)
    s = lowpass(s, lambda p: 700 + 2600 * min(1.0, p * 6.0) * (1.0 - 0.4 * p))
    env = env_adsr(n, 0.03, 0.15, 0.75, dur, 0.12)
    return mul(s, env)


def clarinet(freq, dur):
    n = samples(dur + 0.1)
    s = osc_vibrato(HOLLOW, freq, n, 4.8, 0.004, delay=0.25)
    return mul(lowpass(s, 2500), env_adsr(n, 0.04, 0.1, 0.85, dur, 0.1))


def bass(freq, dur):
    n = samples(dur + 0.05)
    s = [0.8 * a + 0.3 * b for a, b in zip(osc(SINE, freq, n), osc(SOFT, freq, n))]
    return mul(s, env_pluck(n, 0.006, 0.45, release_at=dur, release=0.05))


def marimba(freq, dur=0.6):
    n = samples(dur)
    a = mul(osc(SINE, freq, n), env_pluck(n, 0.002, 0.28))
    b = mul(osc(SINE, freq * 3.93, n), env_pluck(n, 0.001, 0.04))
    return [x + 0.3 * y for x, y in zip(a, b)]


# ---- percussion (rendered once, reused) ------------------------------------------------

def _cached(name, fn):
    if name not in _cache:
        _cache[name] = fn()
    return _cache[name]


def kick(rng=None):
    def make():
        n = samples(0.35)
        out, p = [0.0] * n, 0.0
        for i in range(n):
            t = i / SR
            f = 45 + 90 * math.exp(-t * 30)
            p += f / SR
            out[i] = math.sin(6.283185 * p) * math.exp(-t * 9)
        return out
    return _cached("kick", make)


def shaker(rng):
    def make():
        n = samples(0.09)
        s = highpass(noise(n, rng), 5000)
        return mul(s, env_pluck(n, 0.008, 0.025))
    return _cached("shaker", make)


def clap(rng):
    def make():
        n = samples(0.25)
        s = bandpass(noise(n, rng), 1500, q=1.2)
        env = [0.0] * n
        for burst in (0.0, 0.011, 0.022):
            b = samples(burst)
            for i in range(b, n):
                env[i] = max(env[i], math.exp(-(i - b) / (0.008 * SR)) * (1.0 if burst == 0.022 else 0.7))
        tail = env_pluck(n, 0.001, 0.06)
        return [x * max(e, 0.5 * t) * 2.2 for x, e, t in zip(s, env, tail)]
    return _cached("clap", make)


def snap(rng):
    def make():
        n = samples(0.12)
        s = bandpass(noise(n, rng), 2600, q=2.0)
        return scale(mul(s, env_pluck(n, 0.001, 0.02)), 2.0)
    return _cached("snap", make)


def tick(freq=2400.0, dur=0.03):
    n = samples(dur)
    return mul(osc(SINE, freq, n), env_pluck(n, 0.0005, dur / 4))


def triangle_hit():
    def make():
        return bell(2637.0, 1.0, bright=0.6)
    return _cached("triangle", make)


def mix_notes(*notes):
    return mix(*notes)
