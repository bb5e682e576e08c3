#!/usr/bin/env python3
"""Writes the compass traces the magnet tests replay: phone-like readings (µT, the phone's
frame) with the noise and quantisation of a phone magnetometer. Seeded, so re-running gives
the same files. Each file says in its header how many clicks it holds."""
import math
import random

EARTH = (21.0, -38.0, 17.0)  # about 47 µT


def rot_y(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x * math.cos(a) + z * math.sin(a), y, -x * math.sin(a) + z * math.cos(a))


def rot_x(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def scale(v, s):
    return tuple(p * s for p in v)


def smooth(t):  # 0…1 eased
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def pulse(t, start, rise, hold, fall):
    """0…1: up over `rise`, held, down over `fall`."""
    if t < start:
        return 0.0
    t -= start
    if t < rise:
        return smooth(t / rise)
    t -= rise
    if t < hold:
        return 1.0
    t -= hold
    return 1.0 - smooth(t / fall) if t < fall else 0.0


class Trace:
    def __init__(self, name, clicks, about, rate=50.0, seconds=3.0, noise=0.6, seed=1):
        self.name, self.clicks, self.about = name, clicks, about
        self.rate, self.seconds, self.noise = rate, seconds, noise
        self.rng = random.Random(seed)
        self.extra = {}  # sample index -> a raw text line replacing the reading

    def times(self):
        return [i / self.rate for i in range(int(self.seconds * self.rate))]

    def write(self, field_at):
        lines = [f"# {self.about}", f"# clicks: {self.clicks}", "# t x y z  (s, µT)"]
        for i, t in enumerate(self.times()):
            if i in self.extra:
                lines.append(f"{t:.3f} {self.extra[i]}")
                continue
            v = field_at(t)
            v = tuple(round((c + self.rng.gauss(0, self.noise)) / 0.15) * 0.15 for c in v)
            lines.append(f"{t:.3f} {v[0]:.2f} {v[1]:.2f} {v[2]:.2f}")
        with open(self.name + ".txt", "w") as f:
            f.write("\n".join(lines) + "\n")


MAGNET = (310.0, 120.0, -90.0)  # the magnet's field at the sensor, fully pulled


def magnet(strength):
    return scale(MAGNET, strength)


Trace("pull_strong_fast", 1, "a strong magnet pulled down and let go in a quarter second").write(
    lambda t: add(EARTH, magnet(1.4 * pulse(t, 1.0, 0.05, 0.12, 0.07))))
Trace("pull_weak_slow", 1, "a weak magnet eased down over a third of a second, released slowly",
      seed=2).write(lambda t: add(EARTH, magnet(0.3 * pulse(t, 0.8, 0.35, 0.3, 0.35))))
Trace("pull_medium_60hz", 1, "an ordinary pull read at 60 Hz", rate=60.0, seed=3).write(
    lambda t: add(EARTH, magnet(0.6 * pulse(t, 1.2, 0.08, 0.1, 0.1))))
Trace("pull_held", 1, "a pull held down for a second and a half before the release", seconds=4.0,
      seed=4).write(lambda t: add(EARTH, magnet(0.8 * pulse(t, 0.8, 0.06, 1.5, 0.08))))
Trace("two_quick_pulls", 2, "two pulls a third of a second apart", seed=5).write(
    lambda t: add(EARTH, magnet(0.7 * (pulse(t, 0.8, 0.05, 0.08, 0.06) + pulse(t, 1.15, 0.05, 0.08, 0.06)))))


def head(t):
    # Look around: a quick half turn and back, then nods, with a little left-over hard iron.
    yaw = 180.0 * (smooth((t - 0.4) / 0.4) - smooth((t - 1.3) / 0.5)) + 40.0 * math.sin(t * 1.3)
    pitch = 35.0 * math.sin(max(0.0, t - 2.0) * 5.0)
    return add(rot_x(rot_y(EARTH, -yaw), -pitch), (3.0, -2.0, 2.5))


Trace("head_turns", 0, "fast head turns and nods; the field turns, its strength barely moves", seconds=4.0,
      seed=6).write(head)


def head_uncalibrated(t):
    # Whirling round twice a second and nodding hard, on a phone whose compass keeps 20 µT of
    # its own (hard-iron) field: now the strength does swing as the head turns.
    yaw = 360.0 * smooth((t - 0.4) / 0.5) + 180.0 * smooth((t - 1.5) / 0.3) + 40.0 * math.sin(t * 3.0)
    pitch = 60.0 * math.sin(max(0.0, t - 2.0) * 8.0)
    return add(rot_x(rot_y(EARTH, -yaw), -pitch), (15.0, -10.0, 12.0))


Trace("head_turns_uncalibrated", 0, "whirling head turns on a poorly calibrated compass", seconds=4.0,
      seed=21).write(head_uncalibrated)


def drift(t):
    # A slowly rising field: the phone carried toward the steel frame of a desk.
    return scale(EARTH, 1.0 + 1.2 * smooth(t / 6.0))


Trace("slow_drift", 0, "the field grows by more than double over six seconds", seconds=6.0, seed=7).write(drift)


def fridge(t):
    # Walking past a fridge: its steel bends and strengthens the field for a second or two.
    near = math.exp(-((t - 1.8) / 0.6) ** 2)
    return add(rot_y(EARTH, 25.0 * near), scale((10.0, -20.0, 12.0), near))


Trace("fridge_walk", 0, "walking past a fridge", seconds=4.0, seed=8).write(fridge)

noisy = Trace("phone_noise", 0, "a phone at rest: noise, quantisation and the odd sensor glitch", seconds=5.0,
              noise=1.2, seed=9)
for i in (40, 120, 177, 201):
    noisy.extra[i] = "nan nan nan"
noisy.extra[90] = "0 0 0"
noisy.extra[91] = "0 0 0"
noisy.extra[150] = "inf -inf 0"
noisy.extra[220] = "1e30 0 0"
noisy.write(lambda t: add(EARTH, (1.5 * math.sin(t * 17.0), 0.0, 0.0)))

glitchy = Trace("pull_with_glitches", 1, "a pull whose readings are broken up by missing and broken ones",
                seed=10)
for i in range(48, 60, 2):
    glitchy.extra[i] = "nan 0 0"
glitchy.extra[30] = "0 0 0"
glitchy.extra[62] = "inf inf inf"
glitchy.write(lambda t: add(EARTH, magnet(0.9 * pulse(t, 1.0, 0.06, 0.1, 0.08))))


class JitteryTrace(Trace):
    """Read once per frame of a game whose frames take 8 to 45 ms, as a busy phone's do."""

    def times(self):
        t, out = 0.0, []
        while t < self.seconds:
            out.append(t)
            t += self.rng.choice([0.008, 0.011, 0.016, 0.017, 0.033, 0.045])
        return out


JitteryTrace("pulls_uneven_frames", 3, "three pulls of different strength read at an uneven frame rate",
             seconds=4.0, seed=11).write(
    lambda t: add(EARTH, magnet(0.4 * pulse(t, 0.8, 0.06, 0.1, 0.08) + 1.0 * pulse(t, 1.8, 0.04, 0.15, 0.05)
                                + 0.5 * pulse(t, 2.7, 0.12, 0.2, 0.12))))
