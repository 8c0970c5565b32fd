#!/usr/bin/env python3
"""Synthesises the game's sounds as short WAV files in assets/sounds/ and writes the allAudio
table naming them. Standard library only; the same run always writes the same bytes.

    python3 tools/make_sounds.py [--assets DIR]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.8  # headroom: several sounds play at once

# ---------------------------------------------------------------- building blocks
# A sound is a list of floats in -1..1 at RATE.


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def envelope(n, attack, release):
    """Linear attack, exponential fall to about -60 dB by the end."""
    a = max(1, int(RATE * attack))
    out = []
    for i in range(n):
        rise = min(1.0, i / a)
        fall = math.exp(-6.9 * i / max(1, n - 1) * release)
        out.append(rise * fall)
    return out


def tone(freq, seconds, shape="sine", attack=0.005, release=1.0, freq_end=None, vibrato=0.0):
    n = int(RATE * seconds)
    env = envelope(n, attack, release)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = freq if freq_end is None else freq + (freq_end - freq) * t
        f *= 1 + vibrato * math.sin(2 * math.pi * 6 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v * env[i])
    return out


def noise(seconds, seed, smooth=0.0, release=1.0, attack=0.001):
    """White noise through a one-pole low-pass: smooth 0 is bright, near 1 is a rumble."""
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    env = envelope(n, attack, release)
    out, last = [], 0.0
    for i in range(n):
        last = last * smooth + rnd.uniform(-1, 1) * (1 - smooth)
        out.append(last * env[i])
    return normalise(out, 1.0)


def mix(*parts):
    """(offset seconds, samples, gain) parts summed."""
    end = max(int(off * RATE) + len(s) for off, s, _ in parts)
    out = [0.0] * end
    for off, s, gain in parts:
        start = int(off * RATE)
        for i, v in enumerate(s):
            out[start + i] += v * gain
    return out


def normalise(samples, peak=PEAK):
    top = max((abs(v) for v in samples), default=0.0)
    return [v * peak / top for v in samples] if top > 0 else samples


def notes(seq, length, shape="triangle", release=1.5, gain=1.0):
    """Plays (start beat, midi note) pairs, each `length` seconds, on one voice."""
    parts = []
    for start, note in seq:
        freq = 440.0 * 2 ** ((note - 69) / 12)
        parts.append((start, tone(freq, length, shape, release=release), gain))
    return mix(*parts)


# ---------------------------------------------------------------- the sounds


def gunshot(seed, body, smooth, tail):
    return normalise(mix((0, noise(tail, seed, smooth, release=1.6), 1.0),
                         (0, tone(body, 0.08, "sine", release=1.2, freq_end=body * 0.5), 0.8)))


def clicks(seed, times):
    return normalise(mix(*[(t, noise(0.03, seed + i, 0.2, release=2.0), 1.0) for i, t in enumerate(times)]))


def whoosh(seed, seconds, smooth=0.9):
    n = noise(seconds, seed, smooth, release=0.4, attack=seconds * 0.4)
    return normalise(n, 0.6)


def explosion(seed, seconds=1.2):
    return normalise(mix((0, noise(seconds, seed, 0.97, release=1.0), 1.0),
                         (0, tone(60, seconds * 0.6, "sine", release=1.3, freq_end=30), 0.7)))


def growl(seed, base, seconds=0.6):
    voice = tone(base, seconds, "saw", attack=0.05, release=0.8, vibrato=0.08)
    return normalise(mix((0, voice, 0.6), (0, noise(seconds, seed, 0.95, release=0.8, attack=0.05), 0.5)))


def grunt(base, seconds=0.35, fall=0.7):
    return normalise(tone(base, seconds, "saw", attack=0.01, release=1.0, freq_end=base * fall, vibrato=0.03), 0.7)


def chime(midis, step=0.09, length=0.5):
    return normalise(notes([(i * step, m) for i, m in enumerate(midis)], length, "sine", release=1.2))


def alarm(high, low, count, each=0.18):
    parts = []
    for i in range(count):
        parts.append((i * each * 2, tone(high, each, "square", release=0.3), 0.5))
        parts.append((i * each * 2 + each, tone(low, each, "square", release=0.3), 0.5))
    return normalise(mix(*parts), 0.6)


def music(progression, seconds_per_chord, seed):
    """A looping bed: a chord pad, a bass note and a soft hi-hat on the beats."""
    parts = []
    beat = seconds_per_chord / 4
    for c, chord in enumerate(progression):
        start = c * seconds_per_chord
        for note in chord:
            freq = 440.0 * 2 ** ((note - 69) / 12)
            parts.append((start, tone(freq, seconds_per_chord, "triangle", attack=0.1, release=0.6), 0.25))
        bass = 440.0 * 2 ** ((chord[0] - 12 - 69) / 12)
        for b in range(4):
            parts.append((start + b * beat, tone(bass, beat * 0.9, "sine", release=1.5), 0.5))
            parts.append((start + b * beat + beat / 2, noise(0.04, seed + c * 4 + b, 0.0, release=2.0), 0.08))
    total = int(len(progression) * seconds_per_chord * RATE)
    return normalise(mix(*parts)[:total], 0.6)


def sounds():
    """name -> (samples, volume in the table)."""
    s = {}
    # Interface.
    s["UI_button"] = (normalise(mix((0, tone(1200, 0.06, "sine", release=1.5), 1.0),
                                    (0, noise(0.02, 1, 0.3, release=2.0), 0.3))), 0.8)
    s["UI_levelup_hero"] = (chime([72, 76, 79, 84]), 0.9)
    s["UI_levelup_wpn"] = (chime([67, 71, 74, 79], step=0.07), 0.9)
    s["UI_score"] = (chime([84, 91], step=0.05, length=0.4), 0.8)
    s["UI_loading"] = (normalise(tone(600, 0.3, "sine", attack=0.05, release=0.8, freq_end=900), 0.5), 0.6)
    s["BG_out_music"] = (music([[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]], 1.5, 100), 0.5)
    s["BG_in_music"] = (music([[57, 60, 64], [53, 57, 60], [55, 59, 62], [52, 56, 59]], 1.2, 200), 0.45)
    s["BG_sucess"] = (chime([60, 64, 67, 72, 76], step=0.12, length=0.8), 0.9)
    s["BG_fail"] = (normalise(notes([(0, 67), (0.25, 63), (0.5, 60), (0.8, 55)], 0.5, "triangle")), 0.9)
    # Weapons.
    s["wpn_MP5_fire"] = (gunshot(10, 180, 0.3, 0.12), 0.7)
    s["wpn_AK_fire"] = (gunshot(11, 140, 0.45, 0.18), 0.8)
    s["wpn_M4_fire"] = (gunshot(12, 160, 0.4, 0.15), 0.75)
    s["wpn_sniper_fire"] = (gunshot(13, 90, 0.7, 0.45), 0.9)
    for i, w in enumerate(["MP5", "AK", "M4", "sniper"]):
        s[f"wpn_{w}_reload"] = (clicks(20 + 10 * i, [0.0, 0.25 + 0.05 * i, 0.45 + 0.05 * i]), 0.7)
        s[f"wpn_{w}_ready"] = (clicks(60 + 10 * i, [0.0, 0.08]), 0.7)
    s["wpn_switch"] = (normalise(mix((0, whoosh(90, 0.15, 0.6), 0.6), (0.12, clicks(91, [0.0]), 1.0))), 0.7)
    # Hits.
    s["Bullet_BodyImpact"] = (normalise(mix((0, tone(120, 0.1, "sine", release=1.5), 1.0),
                                            (0, noise(0.06, 100, 0.8, release=1.5), 0.6))), 0.7)
    for i in range(1, 7):
        s[f"Bullet_Impact{i}"] = (normalise(noise(0.05 + 0.01 * i, 110 + i, 0.1 * i, release=1.8)), 0.5)
    s["fight_stone_broken"] = (normalise(mix(*[(0.03 * k, noise(0.08, 130 + k, 0.5, release=1.5), 1.0) for k in range(4)])), 0.8)
    # The player.
    s["player_pain_small"] = (grunt(160, 0.25), 0.8)
    s["player_Dead"] = (grunt(140, 0.9, 0.4), 0.9)
    s["player_die1"] = (grunt(150, 0.7, 0.5), 0.9)
    s["player_die2"] = (grunt(130, 0.8, 0.45), 0.9)
    s["player_femaledie1"] = (grunt(300, 0.7, 0.5), 0.9)
    s["player_femaledie2"] = (grunt(280, 0.8, 0.45), 0.9)
    for i in range(1, 6):
        s[f"player_footstep{i}"] = (normalise(noise(0.07, 140 + i, 0.85 + 0.02 * i, release=1.8), 0.5), 0.5)
    # Battle.
    s["fight_heart"] = (normalise(mix((0, tone(55, 0.12, "sine", release=1.2), 1.0),
                                      (0.18, tone(50, 0.12, "sine", release=1.2), 0.8))), 0.9)
    s["fight_bomb"] = (explosion(150), 1.0)
    s["fight_head_shot"] = (chime([88], length=0.3), 0.9)
    s["fight_yes"] = (chime([72, 79], step=0.1, length=0.4), 0.9)
    s["fight_grenade_countdown"] = (normalise(mix(*[(0.3 * k, tone(1500, 0.06, "square", release=1.0), 0.5) for k in range(3)]), 0.5), 0.7)
    s["fight_grenade_fly"] = (whoosh(160, 0.5, 0.8), 0.6)
    s["fight_grenade_throw"] = (whoosh(161, 0.3, 0.7), 0.7)
    s["fight_add_hp"] = (normalise(tone(500, 0.6, "sine", attack=0.05, release=0.6, freq_end=1200, vibrato=0.02), 0.6), 0.8)
    s["fight_rocket"] = (normalise(mix((0, whoosh(170, 0.9, 0.85), 1.0), (0, noise(0.9, 171, 0.97, release=0.6), 0.6))), 0.9)
    s["fight_wonderful"] = (chime([76, 79, 84, 88], step=0.08), 0.9)
    s["fight_fabulous"] = (chime([79, 83, 86, 91], step=0.08), 0.9)
    s["fight_bullet_fly"] = (normalise(tone(2500, 0.25, "sine", release=0.8, freq_end=900), 0.4), 0.6)
    s["fight_rpg_waring"] = (alarm(900, 700, 3), 0.8)
    s["KillOne"] = (chime([81], length=0.25), 0.8)
    for name, top in [("combo_3_killingspree", 72), ("combo_5_dominating", 74), ("combo_7_multikill", 76),
                      ("combo_9_unstoppable", 79), ("combo_1", 69), ("combo_3", 72), ("combo_4", 74)]:
        s[name] = (chime([top, top + 4, top + 7], step=0.06, length=0.35), 0.9)
    # Bosses and zombies.
    s["BOSS_warning"] = (alarm(440, 330, 4, 0.22), 0.9)
    s["BOSS_dw_pound"] = (explosion(180, 0.6), 1.0)
    s["BOSS_dw_die"] = (growl(181, 70, 1.2), 1.0)
    s["BOSS_dw_defense_1"] = (normalise(mix((0, tone(800, 0.4, "square", release=1.2), 0.4), (0, noise(0.1, 182, 0.2), 0.6))), 0.8)
    s["BOSS_dw_defense_2"] = (normalise(mix((0, tone(650, 0.4, "square", release=1.2), 0.4), (0, noise(0.1, 183, 0.2), 0.6))), 0.8)
    s["BOSS_dw_axe_fly"] = (whoosh(184, 0.6, 0.75), 0.8)
    s["Zombie_Male_Attack01"] = (growl(190, 90), 0.9)
    s["Zombie_Male_Attack02"] = (growl(191, 80, 0.7), 0.9)
    s["Zombie_Female_Attack01"] = (growl(192, 160), 0.9)
    s["Zombie_Female_Attack02"] = (growl(193, 180, 0.7), 0.9)
    s["Zombie_Bomb_Dead"] = (explosion(194, 0.9), 1.0)
    s["Zombie_Throw_Att1"] = (normalise(mix((0, growl(195, 100, 0.4), 0.7), (0.2, whoosh(196, 0.4), 0.6))), 0.9)
    s["Zombie_Bomb_Dead1"] = (explosion(197, 0.9), 1.0)
    s["Zombie_Bomb_Dead2"] = (explosion(198, 1.1), 1.0)
    # A count-down's ticking over a hostage or a bomb: one tick a second, then four.
    # They loop, so each clip is one period long.
    s["countdown_tick"] = (normalise(mix((0, tone(1500, 0.05, "square", release=1.5), 0.6), (0, silence(1.0), 0.0)),
                                     0.5), 0.6)
    s["countdown_tick_fast"] = (normalise(mix((0, tone(1800, 0.04, "square", release=1.5), 0.6),
                                              (0, silence(0.25), 0.0)), 0.6), 0.7)
    return s


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def write_table(path, rows):
    lines = ["Sound clips: name, resource path and volume.", "name,path,volume"]
    lines += [f"{name},sounds/{name},{volume:g}" for name, volume in rows]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    args = parser.parse_args()
    out_dir = os.path.join(args.assets, "sounds")
    os.makedirs(out_dir, exist_ok=True)
    table = []
    for name, (samples, volume) in sorted(sounds().items()):
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
        table.append((name, volume))
    write_table(os.path.join(args.assets, "tables", "allAudio.csv"), table)
    print(f"{len(table)} sounds written to {out_dir}")


if __name__ == "__main__":
    main()
