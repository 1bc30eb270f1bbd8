"""Recipes of the sound effects. Each takes a seeded random source and returns mono samples."""
import math

import audio_instruments as ins
from audio_synth import (BRIGHT, SINE, SOFT, SR, Buffer, bandpass, env_adsr, env_pluck, highpass,
                         lowpass, midi_hz, mul, noise, osc, osc_sweep, reverb, samples, scale)


def _buf(seconds):
    return Buffer(seconds)


def _out(b, rev=0.18, room=0.6):
    return reverb(b.mono(), amount=rev, room=room)


def _whoosh(rng, dur, f0, f1, q=1.2, curve=1.0, swell=0.5):
    n = samples(dur)
    s = bandpass(noise(n, rng), lambda p: f0 + (f1 - f0) * p ** curve, q=q)
    env = [math.sin(math.pi * min(1.0, (i / n) / swell if i / n < swell else
                                  0.5 + 0.5 * (i / n - swell) / (1 - swell))) for i in range(n)]
    return mul(s, env)


def _sparkles(b, rng, start, dur, count, low=84, high=100, gain=0.25):
    for k in range(count):
        t = start + dur * k / count + rng.uniform(0, dur / count)
        m = rng.randint(low, high)
        b.add(ins.bell(midi_hz(m), 0.35, bright=0.5), t, gain * rng.uniform(0.6, 1.0),
              pan=rng.uniform(-0.6, 0.6))


def _coin(freq=1975.0, dur=0.5):
    """Bright metallic ping: two close inharmonic partials beat like a coin."""
    n = samples(dur)
    a = osc(SINE, freq, n)
    b = osc(SINE, freq * 1.5, n)
    c = osc(SINE, freq * 2.76, n)
    env = env_pluck(n, 0.001, dur * 0.3)
    env2 = env_pluck(n, 0.001, dur * 0.12)
    return [(x + 0.5 * y) * e + 0.3 * z * f for x, y, z, e, f in zip(a, b, c, env, env2)]


# ---- UI -----------------------------------------------------------------------------------

def button_tap(rng):
    b = _buf(0.16)
    n = samples(0.09)
    pop = mul(osc_sweep(SINE, 1100, 520, n, curve=0.5), env_pluck(n, 0.001, 0.025))
    b.add(pop, 0.0, 1.0)
    b.add(ins.tick(3200, 0.012), 0.0, 0.25)
    return _out(b, 0.08, 0.3)


def item_click(rng):
    b = _buf(0.22)
    b.add(ins.marimba(midi_hz(84), 0.2), 0.0, 0.8)
    n = samples(0.06)
    b.add(mul(osc_sweep(SINE, 900, 1400, n), env_pluck(n, 0.001, 0.015)), 0.0, 0.4)
    return _out(b, 0.1, 0.3)


def popup_open(rng):
    b = _buf(0.75)
    b.add(_whoosh(rng, 0.25, 600, 3500, q=1.0), 0.0, 0.45)
    b.add(ins.bell(midi_hz(84), 0.6), 0.12, 0.55, -0.2)
    b.add(ins.bell(midi_hz(91), 0.55), 0.2, 0.45, 0.2)
    return _out(b, 0.22)


def popup_info(rng):
    b = _buf(0.8)
    b.add(ins.bell(midi_hz(88), 0.6, bright=0.7), 0.0, 0.5, -0.2)
    b.add(ins.bell(midi_hz(93), 0.7, bright=0.7), 0.1, 0.45, 0.2)
    return _out(b, 0.25)


def score_running(rng):
    """A quick roll of soft ticks rising a little in pitch, for counters."""
    b = _buf(0.85)
    for k in range(14):
        t = k * 0.052
        b.add(ins.marimba(midi_hz(86 + (k % 4) * 2 + k // 5), 0.12), t, 0.45 + 0.02 * k,
              pan=0.25 * math.sin(k))
    return _out(b, 0.08, 0.3)


def money_fly(rng):
    b = _buf(0.9)
    b.add(_whoosh(rng, 0.4, 1500, 5000, q=1.5), 0.0, 0.2)
    for k in range(7):
        b.add(_coin(rng.choice([1760.0, 1975.0, 2217.0, 2349.0]), 0.35), 0.05 + k * 0.07 +
              rng.uniform(0, 0.03), 0.35, pan=rng.uniform(-0.5, 0.5))
    return _out(b, 0.15)


def item_buy_complete(rng):
    b = _buf(1.1)
    b.add(_coin(1568.0, 0.5), 0.0, 0.6, -0.2)
    b.add(_coin(2093.0, 0.7), 0.09, 0.7, 0.2)
    for k, m in enumerate((79, 84, 88, 91)):
        b.add(ins.bell(midi_hz(m), 0.6, bright=0.6), 0.18 + 0.05 * k, 0.3)
    _sparkles(b, rng, 0.35, 0.45, 6, gain=0.15)
    return _out(b, 0.2)


def bullet_fly(rng):
    b = _buf(0.55)
    b.add(_whoosh(rng, 0.35, 800, 4500, q=2.0, curve=0.7), 0.0, 0.6)
    _sparkles(b, rng, 0.15, 0.3, 4, low=91, high=103, gain=0.18)
    return _out(b, 0.15)


def take_photo(rng):
    b = _buf(0.5)
    for t, g in ((0.0, 0.9), (0.075, 0.7)):
        n = samples(0.045)
        click = mul(bandpass(noise(n, rng), 3000, q=0.8), env_pluck(n, 0.0005, 0.008))
        b.add(click, t, g)
        b.add(ins.tick(900, 0.03), t, 0.25)
    b.add(_whoosh(rng, 0.25, 2000, 900, q=1.5), 0.09, 0.2)
    return _out(b, 0.1, 0.3)


def stamp(rng):
    b = _buf(0.6)
    n = samples(0.3)
    thud = mul(osc_sweep(SINE, 180, 55, n, curve=0.4), env_pluck(n, 0.001, 0.08))
    b.add(thud, 0.0, 1.0)
    m = samples(0.08)
    b.add(mul(lowpass(noise(m, rng), 1800), env_pluck(m, 0.0005, 0.015)), 0.0, 0.7)
    b.add(ins.bell(midi_hz(79), 0.4, bright=0.3), 0.04, 0.18)
    return _out(b, 0.12, 0.5)


# ---- transitions and moments -------------------------------------------------------------

def cloud_open(rng):
    """Clouds drift in over the screen: a soft falling breath."""
    b = _buf(1.6)
    b.add(_whoosh(rng, 1.4, 2400, 500, q=0.7, swell=0.35), 0.0, 0.8, -0.3)
    b.add(_whoosh(rng, 1.2, 1800, 400, q=0.9, swell=0.4), 0.15, 0.5, 0.3)
    for k, m in enumerate((88, 84, 81, 76)):
        b.add(ins.bell(midi_hz(m), 0.7, bright=0.4), 0.1 + 0.18 * k, 0.14)
    return _out(b, 0.3)


def cloud_close(rng):
    """Clouds part: a rising breath with a shimmer."""
    b = _buf(1.6)
    b.add(_whoosh(rng, 1.3, 400, 2600, q=0.7, swell=0.6), 0.0, 0.8, 0.3)
    b.add(_whoosh(rng, 1.1, 500, 2000, q=0.9, swell=0.6), 0.1, 0.5, -0.3)
    for k, m in enumerate((76, 81, 84, 88)):
        b.add(ins.bell(midi_hz(m), 0.7, bright=0.4), 0.5 + 0.12 * k, 0.14)
    return _out(b, 0.3)


def model_appear(rng):
    b = _buf(1.3)
    b.add(_whoosh(rng, 0.6, 700, 4000, q=1.0, swell=0.7), 0.0, 0.35)
    n = samples(0.9)
    gliss = mul(osc_sweep(SOFT, midi_hz(72), midi_hz(96), n, curve=0.8), env_adsr(n, 0.2, 0.2, 0.6, 0.6, 0.3))
    b.add(gliss, 0.0, 0.12)
    _sparkles(b, rng, 0.2, 0.7, 10, gain=0.22)
    return _out(b, 0.3)


def open_makeup_mode(rng):
    b = _buf(1.2)
    for k, m in enumerate((84, 88, 91, 96, 100)):
        b.add(ins.bell(midi_hz(m), 0.5, bright=0.8), 0.05 * k, 0.3, pan=-0.4 + 0.2 * k)
    _sparkles(b, rng, 0.25, 0.5, 7, low=96, high=105, gain=0.14)
    return _out(b, 0.3)


def open_dressup_mode(rng):
    b = _buf(1.0)
    b.add(_whoosh(rng, 0.35, 900, 3000, q=1.4), 0.0, 0.5, -0.2)
    b.add(_whoosh(rng, 0.3, 2500, 1200, q=1.4), 0.18, 0.35, 0.2)
    b.add(ins.bell(midi_hz(79), 0.6), 0.3, 0.35)
    b.add(ins.bell(midi_hz(86), 0.6), 0.38, 0.3)
    return _out(b, 0.25)


def reach_new_city(rng):
    b = _buf(2.0)
    for k, m in enumerate((72, 76, 79, 84)):
        b.add(ins.bell(midi_hz(m), 1.2), 0.09 * k, 0.45, pan=-0.3 + 0.2 * k)
        b.add(ins.pluck(midi_hz(m - 12), 1.0, rng), 0.09 * k, 0.3)
    b.add(ins.pad(midi_hz(60), 0.8, attack=0.05, release=0.6), 0.36, 0.15)
    b.add(ins.pad(midi_hz(64), 0.8, attack=0.05, release=0.6), 0.36, 0.12)
    b.add(ins.pad(midi_hz(67), 0.8, attack=0.05, release=0.6), 0.36, 0.12)
    _sparkles(b, rng, 0.4, 0.9, 9, gain=0.16)
    return _out(b, 0.35, 0.8)


def start_show_off(rng):
    """Runway opening: a drum roll into a bright brass chord."""
    b = _buf(2.2)
    for k in range(16):
        t = k * 0.045
        b.add(ins.snap(rng), t, 0.15 + 0.035 * k, pan=0.2 * (-1) ** k)
    b.add(ins.kick(), 0.72, 0.9)
    for m, p in ((60, -0.3), (64, 0.0), (67, 0.3), (72, 0.0)):
        b.add(ins.brass(midi_hz(m), 0.9), 0.72, 0.25, p)
    b.add(ins.clap(rng), 0.72, 0.5)
    _sparkles(b, rng, 0.8, 0.8, 8, gain=0.15)
    return _out(b, 0.35, 0.9)


def popup_congratulation(rng):
    b = _buf(2.6)
    melody = [(72, 0.0, 0.14), (76, 0.13, 0.14), (79, 0.26, 0.14), (84, 0.39, 0.6)]
    for m, t, d in melody:
        b.add(ins.brass(midi_hz(m), d), t, 0.3)
        b.add(ins.bell(midi_hz(m + 12), 0.8), t, 0.22)
    for m in (60, 64, 67):
        b.add(ins.strings(midi_hz(m), 0.9), 0.39, 0.14)
    b.add(ins.kick(), 0.39, 0.6)
    # a small crowd: many short claps and a breathy "yay" swell
    for k in range(26):
        b.add(ins.clap(rng), 0.45 + rng.uniform(0, 1.4), rng.uniform(0.12, 0.3), pan=rng.uniform(-0.8, 0.8))
    n = samples(1.5)
    cheer = bandpass(noise(n, rng), lambda p: 900 + 500 * math.sin(math.pi * p), q=1.5)
    b.add(mul(cheer, env_adsr(n, 0.25, 0.3, 0.7, 1.1, 0.4)), 0.4, 0.5)
    _sparkles(b, rng, 0.5, 1.5, 12, gain=0.15)
    return _out(b, 0.3, 0.9)


def popup_failed(rng):
    """Gentle 'aww': a falling clarinet line with a soft low chord."""
    b = _buf(2.2)
    for k, m in enumerate((67, 66, 65)):
        b.add(ins.clarinet(midi_hz(m), 0.3), 0.32 * k, 0.45)
    b.add(ins.clarinet(midi_hz(64), 0.8), 0.96, 0.5)
    for m in (52, 55, 60):
        b.add(ins.pad(midi_hz(m), 0.9, attack=0.2, release=0.5), 0.96, 0.15)
    return _out(b, 0.3, 0.8)


def firework_loop(rng):
    """Loopable: whistles, pops and crackles over 4 s."""
    seconds = 4.0
    b = Buffer(seconds, wrap=True)
    for k in range(5):
        t = k * 0.8 + rng.uniform(0, 0.3)
        n = samples(0.5)
        whistle = mul(osc_sweep(SINE, rng.uniform(900, 1300), rng.uniform(2200, 2800), n, curve=0.8),
                      env_adsr(n, 0.05, 0.1, 0.6, 0.4, 0.1))
        pan = rng.uniform(-0.7, 0.7)
        b.add(whistle, t, 0.07, pan)
        m = samples(0.5)
        boom = mul(lowpass(noise(m, rng), 700), env_pluck(m, 0.002, 0.1))
        b.add(boom, t + 0.5, 0.8, pan)
        for c in range(18):
            cm = samples(0.02)
            crack = mul(highpass(noise(cm, rng), 3000), env_pluck(cm, 0.0005, 0.004))
            b.add(crack, t + 0.55 + rng.uniform(0, 0.7), rng.uniform(0.06, 0.18), pan + rng.uniform(-0.2, 0.2))
        b.add(ins.bell(midi_hz(rng.choice([96, 100, 103])), 0.6, bright=0.4), t + 0.52, 0.1, pan)
    return reverb(b.mono(), amount=0.3, room=0.9, loop=True)


# ---- battle intro --------------------------------------------------------------------------

def random_topic_start(rng):
    """Loopable roulette: eight ticks a second with a soft pitch pattern (1 s period)."""
    b = Buffer(1.0, wrap=True)
    for k in range(8):
        m = (84, 86, 88, 86, 84, 86, 88, 91)[k]
        b.add(ins.marimba(midi_hz(m), 0.15), k * 0.125, 0.5, pan=0.2 * (-1) ** k)
        b.add(ins.tick(3000, 0.01), k * 0.125, 0.2)
    return reverb(b.mono(), amount=0.1, room=0.4, loop=True)


def random_topic_done(rng):
    b = _buf(1.5)
    b.add(ins.bell(midi_hz(84), 1.2), 0.0, 0.5)
    b.add(ins.bell(midi_hz(91), 1.2), 0.08, 0.4)
    b.add(ins.bell(midi_hz(96), 1.2), 0.16, 0.35)
    b.add(ins.clap(rng), 0.0, 0.3)
    _sparkles(b, rng, 0.2, 0.6, 6, gain=0.14)
    return _out(b, 0.3)


def find_opponent_start(rng):
    """Loopable search: soft sonar blips, 1.2 s period."""
    b = Buffer(1.2, wrap=True)
    for k, m in enumerate((81, 88)):
        n = samples(0.35)
        blip = mul(osc(SOFT, midi_hz(m), n), env_pluck(n, 0.004, 0.09))
        b.add(blip, k * 0.6, 0.5, pan=-0.3 + 0.6 * k)
    n = samples(1.2)
    hum = mul(osc(SINE, 110.0, n), [0.5 + 0.5 * math.sin(math.pi * 2 * i / n) for i in range(n)])
    b.add(hum, 0.0, 0.12)
    return reverb(b.mono(), amount=0.35, room=0.7, loop=True)


def find_opponent_done(rng):
    b = _buf(1.3)
    b.add(_whoosh(rng, 0.3, 800, 3000, q=1.2), 0.0, 0.3)
    b.add(ins.bell(midi_hz(79), 0.9), 0.1, 0.45)
    b.add(ins.bell(midi_hz(86), 1.0), 0.22, 0.45)
    b.add(ins.kick(), 0.1, 0.4)
    return _out(b, 0.3)


# ---- vehicles -------------------------------------------------------------------------------

def _engine(rng, dur, f0, f1, rough=0.3, table=BRIGHT):
    n = samples(dur)
    tone = osc_sweep(table, f0, f1, n, curve=0.7, vibrato=(9.0, 0.02))
    grit = lowpass(noise(n, rng), 600)
    s = [a + rough * b for a, b in zip(tone, grit)]
    return lowpass(s, 1400)


def car_start(rng):
    b = _buf(1.7)
    eng = _engine(rng, 1.2, 55, 120, rough=0.5)
    n = len(eng)
    b.add(mul(eng, env_adsr(n, 0.15, 0.2, 0.8, 0.9, 0.3)), 0.0, 0.55)
    # cute double honk
    for t in (1.0, 1.22):
        m = samples(0.16)
        honk = lowpass(mul(osc(BRIGHT, 440, m), env_adsr(m, 0.01, 0.02, 0.9, 0.13, 0.03)), 2500)
        honk2 = lowpass(mul(osc(BRIGHT, 554, m), env_adsr(m, 0.01, 0.02, 0.9, 0.13, 0.03)), 2500)
        b.add(honk, t, 0.25)
        b.add(honk2, t, 0.2)
    return _out(b, 0.12, 0.5)


def airplane_start(rng):
    b = _buf(2.2)
    n = samples(2.0)
    jet = bandpass(noise(n, rng), lambda p: 500 + 2500 * p ** 1.5, q=0.8)
    b.add(mul(jet, env_adsr(n, 0.6, 0.3, 0.9, 1.5, 0.5)), 0.0, 0.7)
    hum = osc_sweep(SOFT, 180, 420, n, curve=0.8)
    b.add(mul(hum, env_adsr(n, 0.5, 0.3, 0.7, 1.5, 0.5)), 0.0, 0.18)
    b.add(ins.bell(midi_hz(84), 0.6), 0.0, 0.15)
    b.add(ins.bell(midi_hz(79), 0.7), 0.15, 0.15)
    return _out(b, 0.2)


def helicopter_start(rng):
    b = _buf(2.0)
    n = samples(1.9)
    body = lowpass(noise(n, rng), 900)
    chop = []
    p = 0.0
    for i in range(n):
        rate = 8.0 + 10.0 * min(1.0, i / n * 1.6)
        p += rate / SR
        chop.append(max(0.0, math.sin(6.283185 * p)) ** 3)
    s = [a * c for a, c in zip(body, chop)]
    b.add(mul(s, env_adsr(n, 0.3, 0.2, 0.9, 1.5, 0.4)), 0.0, 1.0)
    whine = osc_sweep(SOFT, 300, 700, n, curve=0.7)
    b.add(mul(whine, env_adsr(n, 0.6, 0.3, 0.6, 1.5, 0.4)), 0.0, 0.08)
    return _out(b, 0.12, 0.5)


def ship_start(rng):
    b = _buf(2.4)
    n = samples(1.1)
    horn = lowpass([a + 0.6 * c for a, c in zip(osc(BRIGHT, 146.8, n), osc(BRIGHT, 220.0, n))], 900)
    b.add(mul(horn, env_adsr(n, 0.08, 0.1, 0.85, 0.95, 0.15)), 0.0, 0.45)
    m = samples(1.6)
    water = bandpass(noise(m, rng), lambda p: 500 + 400 * math.sin(p * 9), q=0.7)
    b.add(mul(water, env_adsr(m, 0.3, 0.3, 0.6, 1.2, 0.4)), 0.6, 0.35)
    b.add(ins.bell(midi_hz(74), 0.8, bright=0.3), 1.2, 0.12)
    return _out(b, 0.3, 0.9)


RECIPES = {name: fn for name, fn in globals().items()
           if callable(fn) and not name.startswith("_") and fn.__module__ == __name__}
