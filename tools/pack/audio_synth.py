"""A small additive/subtractive synthesizer in plain Python for the pack's sounds.

Signals are lists of floats at SR samples per second. Heavy loops are list
comprehensions or block operations so that a 30 s track renders in seconds.
"""
import math
import operator
import random
import struct
import wave

SR = 32000
TAU = 2.0 * math.pi
TABLE_SIZE = 4096
_MASK = TABLE_SIZE - 1


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def samples(seconds):
    return max(1, int(round(seconds * SR)))


def make_table(harmonics):
    """One cycle of a wave from harmonic amplitudes (1st, 2nd, ...), peak 1."""
    t = [0.0] * TABLE_SIZE
    for h, a in enumerate(harmonics, start=1):
        if a:
            w = TAU * h / TABLE_SIZE
            t = [v + a * math.sin(w * i) for i, v in enumerate(t)]
    peak = max(abs(v) for v in t) or 1.0
    return [v / peak for v in t]


SINE = make_table([1.0])
SOFT = make_table([1.0, 0.35, 0.12, 0.05])            # warm, flute/pad-like
BRIGHT = make_table([1.0, 0.5, 0.33, 0.25, 0.2, 0.16, 0.12, 0.1])  # saw-like, for brass and strings
HOLLOW = make_table([1.0, 0.0, 0.3, 0.0, 0.15, 0.0, 0.07])          # clarinet-ish


class Buffer:
    """Stereo mix buffer; `wrap` folds sound past the end back to the start (loops)."""

    def __init__(self, seconds, wrap=False):
        self.n = samples(seconds)
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n
        self.wrap = wrap

    def add(self, sig, at, gain=1.0, pan=0.0):
        sig = declick(sig)
        start = int(round(at * SR))
        angle = (pan + 1.0) * math.pi / 4.0
        gl, gr = gain * math.cos(angle) * 1.4142, gain * math.sin(angle) * 1.4142
        pos = 0
        while pos < len(sig):
            s = start + pos
            if s >= self.n:
                if not self.wrap:
                    return
                s %= self.n
            elif s < 0:
                pos -= s
                continue
            k = min(len(sig) - pos, self.n - s)
            chunk = sig[pos:pos + k]
            self.left[s:s + k] = [a + gl * b for a, b in zip(self.left[s:s + k], chunk)]
            self.right[s:s + k] = [a + gr * b for a, b in zip(self.right[s:s + k], chunk)]
            pos += k

    def mono(self):
        return [(a + b) * 0.5 for a, b in zip(self.left, self.right)]


def declick(sig, head=8, tail=96):
    """A copy whose first and last samples ramp from and to silence, so that no note
    starts or stops with a step."""
    n = len(sig)
    if n < 2 * (head + tail):
        return sig
    out = sig[:]
    for i in range(head):
        out[i] *= i / head
    for i in range(tail):
        out[n - 1 - i] *= i / tail
    return out


# ---- envelopes -------------------------------------------------------------------------

def env_pluck(n, attack, tau, release_at=None, release=0.05):
    """Fast attack then exponential decay with time constant tau (s)."""
    a = max(1, samples(attack))
    r = math.exp(-1.0 / (tau * SR))
    env = [i / a for i in range(min(a, n))]
    if n > a:
        env += [r ** i for i in range(n - a)]
    if release_at is not None:
        _release(env, release_at, release)
    return env


def env_adsr(n, attack, decay, sustain, release_at, release):
    a, d = max(1, samples(attack)), max(1, samples(decay))
    env = []
    for i in range(n):
        if i < a:
            env.append(i / a)
        elif i < a + d:
            env.append(1.0 - (1.0 - sustain) * (i - a) / d)
        else:
            env.append(sustain)
    _release(env, release_at, release)
    return env


def _release(env, release_at, release):
    s = samples(release_at)
    r = max(1, samples(release))
    for i in range(s, len(env)):
        k = i - s
        env[i] *= max(0.0, 1.0 - k / r)


# ---- oscillators -----------------------------------------------------------------------

def osc(table, freq, n, phase=0.0):
    inc = freq * TABLE_SIZE / SR
    p0 = phase * TABLE_SIZE
    return [table[int(p0 + i * inc) & _MASK] for i in range(n)]


def osc_sweep(table, f0, f1, n, curve=1.0, vibrato=(0.0, 0.0)):
    """Frequency moves from f0 to f1 over n samples (curve > 1 lingers at f0)."""
    out = [0.0] * n
    p = 0.0
    vr, vd = vibrato
    for i in range(n):
        x = (i / n) ** curve
        f = f0 + (f1 - f0) * x
        if vd:
            f *= 1.0 + vd * math.sin(TAU * vr * i / SR)
        p += f * TABLE_SIZE / SR
        out[i] = table[int(p) & _MASK]
    return out


def osc_vibrato(table, freq, n, rate, depth, delay=0.2):
    out = [0.0] * n
    p = 0.0
    base = freq * TABLE_SIZE / SR
    d0 = samples(delay)
    for i in range(n):
        d = depth * min(1.0, i / d0) if i < 2 * d0 else depth
        p += base * (1.0 + d * math.sin(TAU * rate * i / SR))
        out[i] = table[int(p) & _MASK]
    return out


def mul(a, b):
    return list(map(operator.mul, a, b))


def scale(a, g):
    return [v * g for v in a]


def mix(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        out[:len(s)] = map(operator.add, out[:len(s)], s)
    return out


def noise(n, rng):
    r = rng.random
    return [r() * 2.0 - 1.0 for _ in range(n)]


# ---- filters ---------------------------------------------------------------------------

def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of progress 0..1."""
    out = [0.0] * len(sig)
    y = 0.0
    n = len(sig)
    fixed = not callable(cutoff)
    a = 1.0 - math.exp(-TAU * cutoff / SR) if fixed else 0.0
    for i, x in enumerate(sig):
        if not fixed and i % 32 == 0:
            a = 1.0 - math.exp(-TAU * max(20.0, cutoff(i / n)) / SR)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    lp = lowpass(sig, cutoff)
    return [a - b for a, b in zip(sig, lp)]


def bandpass(sig, center, q=4.0):
    """Biquad band-pass (constant peak gain); center may be a function of progress."""
    out = [0.0] * len(sig)
    n = len(sig)
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(center)
    b0 = b2 = a1 = a2 = 0.0

    def coef(f):
        w = TAU * min(f, SR * 0.45) / SR
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        return alpha / a0, -alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    if fixed:
        b0, b2, a1, a2 = coef(center)
    for i, x in enumerate(sig):
        if not fixed and i % 32 == 0:
            b0, b2, a1, a2 = coef(max(30.0, center(i / n)))
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def pluck_string(freq, n, rng, brightness=0.5, decay=0.996):
    """Karplus-Strong string: a burst of noise in a delay line that loses highs."""
    period = max(2, int(SR / freq))
    ring = [rng.random() * 2.0 - 1.0 for _ in range(period)]
    ring = lowpass(ring, 1000 + 7000 * brightness)
    ring = lowpass(ring, 1000 + 7000 * brightness) if brightness < 0.5 else ring
    out = [0.0] * n
    idx = 0
    prev = 0.0
    for i in range(n):
        cur = ring[idx]
        out[i] = cur
        nxt = (cur + prev) * 0.5 * decay
        prev = cur
        ring[idx] = nxt
        idx += 1
        if idx == period:
            idx = 0
    return out


# ---- effects on whole buffers ------------------------------------------------------------

def _comb(x, d, g):
    y = x[:]
    for k in range(d, len(y), d):
        seg = y[k - d:k]
        y[k:k + d] = [a + g * b for a, b in zip(y[k:k + d], seg)]
    return y


def _allpass(x, d, g):
    n = len(x)
    y = [0.0] * n
    for k in range(0, n, d):
        xs = x[k:k + d]
        if k >= d:
            xd = x[k - d:k - d + len(xs)]
            yd = y[k - d:k - d + len(xs)]
            y[k:k + len(xs)] = [-g * a + b + g * c for a, b, c in zip(xs, xd, yd)]
        else:
            y[k:k + len(xs)] = [-g * a for a in xs]
    return y


def smooth4(sig):
    """Four-tap moving average: a cheap gentle low-pass (about SR/8)."""
    a = [0.0, 0.0, 0.0] + sig
    return [(w + x + y + z) * 0.25 for w, x, y, z in zip(a, a[1:], a[2:], a[3:])]


def reverb(sig, amount=0.25, room=1.0, seed_offset=0, loop=False):
    """Schroeder reverb of parallel combs and serial all-passes; mono in, mono out.
    With `loop` the tail past the end is folded into the start, as the next pass of a
    looping clip would hear it; otherwise the result is longer by the tail."""
    tail = samples(1.6 * room)
    src = sig + [0.0] * tail
    wet = [0.0] * len(src)
    base = [1557, 1617, 1491, 1422]
    for i, d in enumerate(base):
        d = int((d + 23 * seed_offset) * room * SR / 44100)
        c = _comb(src, d, 0.78 + 0.02 * i)
        wet = list(map(operator.add, wet, c))
    for d in (225, 556):
        wet = _allpass(wet, int((d + 7 * seed_offset) * SR / 44100), 0.5)
    wet = smooth4(wet)
    g = amount / 4.0
    out = [a + g * b for a, b in zip(src, wet)]
    if loop:
        n = len(sig)
        head = out[:n]
        extra = out[n:]
        for k in range(0, len(extra), n):
            part = extra[k:k + n]
            head[:len(part)] = map(operator.add, head[:len(part)], part)
        return head
    return out


def normalize(sig, peak=0.85):
    m = max((abs(v) for v in sig), default=0.0)
    return sig if m == 0 else [v * peak / m for v in sig]


def fade(sig, fade_in=0.002, fade_out=0.01):
    n = len(sig)
    a, b = samples(fade_in), samples(fade_out)
    out = sig[:]
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def write_wav(path, left, right=None):
    import array
    chans = 1 if right is None else 2
    if right is None:
        data = array.array("h", (int(max(-1.0, min(1.0, v)) * 32767) for v in left))
    else:
        data = array.array("h")
        for a, b in zip(left, right):
            data.append(int(max(-1.0, min(1.0, a)) * 32767))
            data.append(int(max(-1.0, min(1.0, b)) * 32767))
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(chans)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def rng_for(name, seed=0):
    return random.Random(f"{name}:{seed}")
