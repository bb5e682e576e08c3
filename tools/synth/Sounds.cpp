/*
 * Renders the effects as mono sample vectors and the music and ambiance as stereo loops, all from
 * oscillators, noise and filters. An effect sums its layers sample by sample under falling
 * envelopes, then fades its end to zero. The two music functions first write lists of notes, then
 * render them through voices onto one LoopBus per group of instruments and mix the buses.
 * SpaceAmbiance uses no notes and closes its loop with a crossfade. Generators have constant seeds
 * and, like oscillators and filters, advance on each call, so the order of calls shapes the
 * result.
 */
#include "Sounds.h"

#include <array>
#include <functional>

namespace synth {

namespace {

// Short linear fade-out so a clip never ends on a step.
void FadeTail(std::vector<double>& s, double seconds) {
    // A clip shorter than the fade is faded over its whole length; an empty one gives n = 0 and
    // skips the loop.
    const size_t n = std::min(s.size(), Frames(seconds));
    // The gain falls from 1 - 1/n to exactly 0 on the last sample. For 0.02 s, n is 882.
    for (size_t i = 0; i < n; ++i) s[s.size() - n + i] *= 1.0 - double(i + 1) / double(n);
}

// Random clicks whose rate falls off over time, ringing through a band-pass: crackle, debris.
class Crackle {
public:
    Crackle(uint64_t seed, double hz, double q) : rng_(seed), hz_(hz), q_(q) {}
    double Next(double chancePerSample) {
        double impulse = 0;
        // The chance is per sample: 0.004 at 44100 Hz means about 176 clicks a second. A click
        // takes a second draw for its height and sign, so changing the chance shifts the random
        // sequence after it.
        if (rng_.Uniform() < chancePerSample) impulse = rng_.Bipolar() * 8.0;
        // The filter runs on the zeros between clicks too; that is what lets each click ring on.
        return filter_.Process(impulse, hz_, q_).band;
    }

private:
    Rng rng_;
    Svf filter_;
    double hz_, q_;
};

}  // namespace

// ---- Effects ------------------------------------------------------------------------------------

std::vector<double> Laser() {
    std::vector<double> out(Frames(0.34));
    Osc square, saw(0.37), sub;
    Svf tone;
    OnePole spitFilter;
    Rng rng(0x1A5E4);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Falls from 2460 Hz towards 260 Hz; after one time constant, 0.06 s, it is at about 1069
        // Hz.
        const double pitch = 260.0 + 2200.0 * std::exp(-t / 0.06);
        const double wobble = 1.0 + 0.02 * std::sin(2 * kPi * 38.0 * t);
        double s = 0.6 * square.Square(pitch * wobble, 0.3 + 0.15 * std::sin(2 * kPi * 9.0 * t)) +
                   0.5 * saw.Saw(pitch * 1.005) + 0.4 * sub.Sine(pitch * 0.5);
        // The cutoff follows the pitch, from 12900 Hz at the start down to about 1900 Hz, so the
        // tone darkens as it drops.
        s = tone.Process(s, pitch * 5.0 + 600.0, 1.2).low;
        const double spit = spitFilter.High(rng.Bipolar(), 3000.0) * std::exp(-t / 0.006) * 0.6;
        out[i] = (s + spit) * Hit(t, 0.002, 0.085);
    }
    // The envelope still stands at about 2 % when the clip ends, which would click without this.
    FadeTail(out, 0.02);
    return out;
}

std::vector<double> LaserImpact() {
    std::vector<double> out(Frames(0.5));
    Rng rng(0x1A5E41);
    Svf burst;
    Osc thump;
    Crackle crackle(0x1A5E42, 2600.0, 6.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double centre = 3200.0 * std::exp(-t / 0.07) + 350.0;
        const double noise = burst.Process(rng.Bipolar(), centre, 1.8).band * Hit(t, 0.001, 0.07);
        const double low = thump.Sine(110.0 * std::exp(-t / 0.12) + 45.0) * Hit(t, 0.002, 0.09);
        // Crackle has no envelope of its own: only the rate of clicks falls, so a late one may
        // still ring when the final fade begins.
        const double crack = crackle.Next(0.004 * std::exp(-t / 0.15));
        out[i] = 1.2 * noise + 0.9 * low + 0.25 * crack;
    }
    FadeTail(out, 0.03);
    return out;
}

std::vector<double> Explosion() {
    std::vector<double> out(Frames(2.4));
    Rng white(0xB00A);
    PinkNoise pink(0xB00B);
    Svf body;
    OnePole crackFilter;
    Osc rumble, rumble2(0.3);
    Crackle debris(0xB00C, 1200.0, 3.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double cutoff = 150.0 + 3000.0 * std::exp(-t / 0.18);
        const double roar = body.Process(pink.Next() * 2.0, cutoff, 0.8).low * Hit(t, 0.004, 0.55);
        const double crack = crackFilter.High(white.Bipolar(), 1500.0) * Hit(t, 0.0005, 0.012);
        // Both sines drop with the same time constant, 72 to 32 Hz and 108 to 48 Hz, so they stay
        // at a ratio of 3 to 2 all the way down.
        const double boom = (rumble.Sine(32.0 + 40.0 * std::exp(-t / 0.3)) +
                             0.5 * rumble2.Sine(48.0 + 60.0 * std::exp(-t / 0.3))) *
                            Hit(t, 0.01, 0.8);
        const double bits = debris.Next(0.0015 * std::exp(-t / 0.4));
        // tanh keeps the sum within -1 and 1 however the layers pile up, and the factor 1.6 drives
        // the loud start into its curve for some grit.
        out[i] = std::tanh(1.6 * (1.0 * roar + 0.6 * crack + 0.7 * boom + 0.1 * bits));
    }
    FadeTail(out, 0.3);
    return out;
}

// Two soft, falling pings, over in under a fifth of a second: repeated every half second
// while a fighter is near, it reads as a beacon rather than a siren, and leaves most of
// each half second to the battle. Sines with a touch of octave, rounded off well below the
// laser's and the explosion's brightness.
std::vector<double> EnemyAlarm() {
    std::vector<double> out(Frames(0.19));
    Osc first, firstOctave, second, secondOctave;
    OnePole soften;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double a = Hit(t, 0.006, 0.035) * (first.Sine(988.0) + 0.2 * firstOctave.Sine(1976.0));
        // The second ping starts 85 ms in. Until then its time is negative and the envelope
        // returns 0, though its oscillators are already running; the 6 ms attack hides whatever
        // phase they have reached.
        const double late = t - 0.085;
        const double b = Hit(late, 0.006, 0.04) * (second.Sine(784.0) + 0.2 * secondOctave.Sine(1568.0));
        out[i] = soften.Low(a + b, 2500.0);
    }
    FadeTail(out, 0.02);
    return out;
}

// Shares its name with the three-argument envelope Hit(t, attack, decay); the calls inside pick
// that overload by their arguments.
std::vector<double> Hit() {
    std::vector<double> out(Frames(0.6));
    constexpr double base = 210.0;
    // Ratios that are not whole numbers sound like struck metal rather than a note. Higher
    // partials are quieter and die sooner: the top one, 210 × 9.38 = about 1970 Hz, falls with
    // 0.04 s against 0.22 s for the lowest.
    constexpr std::array<double, 5> ratio{1.0, 2.32, 4.25, 6.63, 9.38};
    constexpr std::array<double, 5> level{1.0, 0.7, 0.5, 0.35, 0.25};
    constexpr std::array<double, 5> decay{0.22, 0.14, 0.09, 0.06, 0.04};
    std::array<Osc, 5> partials{Osc(0.0), Osc(0.1), Osc(0.2), Osc(0.3), Osc(0.4)};
    Osc thud;
    Rng rng(0x417);
    Svf knock;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        double ring = 0;
        for (size_t k = 0; k < partials.size(); ++k)
            ring += level[k] * partials[k].Sine(base * ratio[k]) * Hit(t, 0.001, decay[k]);
        const double low = thud.Sine(50.0 + 30.0 * std::exp(-t / 0.03)) * Hit(t, 0.001, 0.05);
        const double click = knock.Process(rng.Bipolar(), 2500.0, 1.5).band * Hit(t, 0.0005, 0.006);
        out[i] = 0.35 * ring + 1.2 * low + 0.8 * click;
    }
    FadeTail(out, 0.03);
    return out;
}

std::vector<double> ButtonClick() {
    std::vector<double> out(Frames(0.06));
    Osc blip;
    OnePole tickFilter;
    Rng rng(0xC11C);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // The 0.06 here is the clip's length, so the pitch glides from 1900 Hz to 1300 Hz exactly
        // over the clip; change both together.
        const double tone = blip.Sine(1900.0 - 600.0 * t / 0.06) * Hit(t, 0.0005, 0.007);
        const double tick = tickFilter.High(rng.Bipolar(), 3000.0) * Hit(t, 0.0002, 0.0015);
        out[i] = 0.8 * tone + 0.5 * tick;
    }
    FadeTail(out, 0.005);
    return out;
}

// ---- Music --------------------------------------------------------------------------------------

namespace {

struct Note {
    double start;   // seconds into the loop
    double length;  // held part, seconds
    double midi;
    // A plain factor on the voice's output; voices do not see it.
    double velocity;
    double pan;
};

// Makes the sound of one note: a function of the time since the note began, with its own
// oscillators and filters.
using Voice = std::function<std::function<double(double t)>(double hz, double length)>;

// Notes are rendered over two passes of the loop and the second pass is kept: what rings past
// the loop's end (tails, echoes, filter state) is then already heard at its start.
struct LoopBus {
    // Twice the loop long: frames from 0 are the first pass, frames from loop on are the pass that
    // is kept.
    Stereo bus;
    size_t loop;
    explicit LoopBus(size_t loopFrames) : bus(loopFrames * 2), loop(loopFrames) {}

    void Render(const std::vector<Note>& notes, double tail, const Voice& voice) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const Note& n : notes) {
                // For example, PlayMusic's last pads start at 12 s of a 16 s loop and sound until
                // 16.6 s. The first pass's copy therefore runs 0.6 s into the second pass, where
                // the kept loop begins.
                const size_t from = Frames(n.start) + size_t(pass) * loop;
                const size_t count = Frames(n.length + tail);
                // A fresh sound per note and pass, so overlapping notes never share oscillator or
                // filter state.
                auto sound = voice(MidiToHz(n.midi), n.length);
                // Sounds are called once per frame in rising order, since stateful ones advance by
                // one sample per call whatever t says. The tail has to cover the voice's release,
                // or the note is cut off; notes passing the end of the bus are clipped.
                for (size_t k = 0; k < count && from + k < bus.frames(); ++k)
                    bus.Add(from + k, n.velocity * sound(Seconds(k)), n.pan);
            }
        }
    }
    // A ping-pong echo over the whole bus.
    void Echo(double delaySeconds, double feedback, double mix) {
        // The delay must come to at least one frame, because d sizes the delay lines and is the
        // divisor below.
        const size_t d = Frames(delaySeconds);
        std::vector<double> l(d, 0.0), r(d, 0.0);
        size_t at = 0;
        for (size_t i = 0; i < bus.frames(); ++i) {
            const double el = l[at], er = r[at];
            // Takes the dry signal before the echo is added to the bus below. The input enters the
            // left line only and crosses over on each repeat: with feedback 0.4 and mix 0.5 it
            // returns left at 0.5, right at 0.2, then left at 0.08.
            l[at] = 0.5 * (bus.left[i] + bus.right[i]) + er * feedback;
            r[at] = el * feedback;
            bus.left[i] += mix * el;
            bus.right[i] += mix * er;
            at = (at + 1) % d;
        }
    }
    // Adds to what out holds, so several buses can be stacked; out needs at least loop frames.
    // Call it after Render and Echo, which work on both passes.
    void MixInto(Stereo& out, double gain) const {
        for (size_t i = 0; i < loop; ++i) {
            out.left[i] += gain * bus.left[loop + i];
            out.right[i] += gain * bus.right[loop + i];
        }
    }
};

// Two detuned saws and a sub through a low-pass that opens with the swell.
Voice Pad(double attack, double release, double brightness) {
    return [=](double hz, double length) {
        // The outer call fixes pitch and length; the inner function owns its oscillators and
        // filter by value and is mutable so that they can move on.
        return [=, a = Osc(0.0), b = Osc(0.5), sub = Osc(0.25), filter = Svf()](double t) mutable {
            // The attack is taken out of the held part, so the release starts at length. A note
            // shorter than its attack still completes the attack and then releases at once.
            const double env = Gate(t, attack, std::max(0.0, length - attack), release);
            const double s = a.Saw(hz * 1.004) + b.Saw(hz * 0.996) + 0.6 * sub.Sine(hz * 0.5);
            return env * filter.Process(s, brightness * (0.6 + 0.4 * env), 0.9).low;
        };
    };
}

}  // namespace

Stereo MenuMusic() {
    const double beat = 60.0 / 90.0;
    // 32 beats of 2/3 s are 940800 frames exactly: four chords of eight beats each.
    const size_t loop = Frames(32 * beat);
    struct Chord {
        double bass;
        std::array<double, 4> pad;
        std::array<double, 4> arp;
    };
    const std::array<Chord, 4> chords{{
        {45, {57, 60, 64, 71}, {69, 72, 76, 79}},  // Am9
        {41, {53, 57, 60, 64}, {65, 69, 72, 76}},  // Fmaj7
        {48, {60, 64, 67, 71}, {72, 76, 79, 83}},  // Cmaj7
        {43, {55, 59, 62, 64}, {67, 71, 74, 76}},  // G6
    }};
    std::vector<Note> pads, bells, bass;
    Rng rng(0x3E4A);
    // Indexes into a chord's arp notes; the first chord plays 69, 76, 72, 79, 76, 72, 79, 76,
    // twice over.
    const std::array<size_t, 8> order{0, 2, 1, 3, 2, 1, 3, 2};
    for (size_t c = 0; c < chords.size(); ++c) {
        const double at = double(c) * 8 * beat;
        for (size_t v = 0; v < 4; ++v)
            pads.push_back({at, 8 * beat - 0.4, chords[c].pad[v], 0.12, -0.6 + 0.4 * double(v)});
        bass.push_back({at, 8 * beat - 0.3, chords[c].bass, 0.35, 0.0});
        for (size_t e = 0; e < 16; ++e) {
            // A rest uses one random draw and a note three, so altering the chance of a rest also
            // changes the pans and velocities that follow.
            if (rng.Uniform() < 0.2) continue;  // a few rests keep the line breathing
            const double pan = rng.Bipolar() * 0.6;
            bells.push_back({at + double(e) * beat * 0.5, 0.1, chords[c].arp[order[e % 8]],
                             0.15 + 0.08 * rng.Uniform(), pan});
        }
    }
    LoopBus padBus(loop), bellBus(loop), bassBus(loop);
    padBus.Render(pads, 1.6, Pad(1.2, 1.5, 1100.0));
    bellBus.Render(bells, 1.2, [](double hz, double) {
        // Works from t alone and keeps no state; the two upper partials fade faster than the
        // fundamental, leaving a nearly pure tone.
        return [=](double t) {
            return (std::sin(2 * kPi * hz * t) + 0.4 * std::sin(4 * kPi * hz * t) * std::exp(-t / 0.15) +
                    0.15 * std::sin(2 * kPi * 3.01 * hz * t) * std::exp(-t / 0.08)) *
                   Hit(t, 0.003, 0.6);
        };
    });
    // 0.5 s is one and a half of the arpeggio's steps, so first repeats fall between the notes.
    // The bells have their own bus to keep the echo off pads and bass.
    bellBus.Echo(beat * 0.75, 0.4, 0.5);
    bassBus.Render(bass, 0.6, [](double hz, double length) {
        return [=](double t) {
            return Gate(t, 0.08, length, 0.5) *
                   (std::sin(2 * kPi * hz * t) + 0.15 * std::sin(4 * kPi * hz * t));
        };
    });
    Stereo out(loop);
    padBus.MixInto(out, 1.0);
    bellBus.MixInto(out, 1.0);
    bassBus.MixInto(out, 1.0);
    return out;
}

Stereo PlayMusic() {
    const double beat = 60.0 / 120.0;
    const size_t loop = Frames(32 * beat);
    struct Chord {
        double root;
        std::array<double, 3> pad;
    };
    const std::array<Chord, 4> chords{{
        {38, {62, 65, 69}},  // Dm
        {34, {58, 62, 65}},  // Bb
        {41, {60, 65, 69}},  // F
        {36, {60, 64, 67}},  // C
    }};
    std::vector<Note> kicks, snares, hats, bass, pads, arp;
    Rng rng(0x9A7E);
    for (int b = 0; b < 32; ++b) {
        const double at = b * beat;
        // Drum notes have no held length, so Render's tail is their whole duration, and their
        // voices ignore pitch.
        kicks.push_back({at, 0.0, 0, 1.0, 0.0});
        if (b % 2 == 1) snares.push_back({at, 0.0, 0, 0.8, 0.1});
        hats.push_back({at + beat * 0.5, 0.0, 0, 0.5, 0.3});
        hats.push_back({at + beat * 0.75, 0.0, 0, 0.25 + 0.1 * rng.Uniform(), -0.3});
    }
    for (size_t c = 0; c < chords.size(); ++c) {
        const double at = double(c) * 8 * beat;
        for (int e = 0; e < 16; ++e) {
            const double up = (e % 8 == 7) ? 12 : 0;  // an octave jump before each bar line
            bass.push_back({at + e * beat * 0.5, beat * 0.35, chords[c].root + up, 0.5, 0.0});
        }
        for (size_t v = 0; v < 3; ++v)
            pads.push_back({at, 8 * beat - 0.2, chords[c].pad[v], 0.07, -0.5 + 0.5 * double(v)});
        for (int s = 0; s < 32; ++s) {
            // Climbs the three pad notes, then the same an octave up: 62, 65, 69, 74, 77, 81 for
            // the first chord. The six-step figure does not divide 32, so it is cut after two
            // steps and starts afresh with the next chord.
            const double note = chords[c].pad[size_t(s % 3)] + ((s / 3) % 2 ? 12 : 0);
            arp.push_back(
                {at + s * beat * 0.25, beat * 0.12, note, 0.05 + 0.02 * rng.Uniform(), (s % 2 ? 0.5 : -0.5)});
        }
    }
    // One generator shared by reference between snares and hats: each hit gets the next stretch of
    // noise, and swapping the two Render calls would change both.
    Rng noise(0x9A7F);
    LoopBus drums(loop), low(loop), padBus(loop), arpBus(loop);
    drums.Render(kicks, 0.35, [](double, double) {
        // The pitch falls from 155 Hz to 45 Hz; the phase is the integral of that fall.
        return [](double t) {
            // Using the falling frequency times t as the phase would not do: the pitch heard would
            // dip to about 30 Hz at 0.06 s before climbing back to 45 Hz.
            const double phase = 45.0 * t + 110.0 * 0.03 * (1.0 - std::exp(-t / 0.03));
            return std::sin(2 * kPi * phase) * Hit(t, 0.001, 0.18);
        };
    });
    drums.Render(snares, 0.25, [&](double, double) {
        return [&, body = Svf()](double t) mutable {
            return body.Process(noise.Bipolar(), 1800.0, 0.8).band * Hit(t, 0.001, 0.09) * 1.2 +
                   0.4 * std::sin(2 * kPi * 190.0 * t) * Hit(t, 0.001, 0.05);
        };
    });
    drums.Render(hats, 0.06, [&](double, double) {
        return [&, air = Svf()](double t) mutable {
            return air.Process(noise.Bipolar(), 7000.0, 0.7).high * Hit(t, 0.0005, 0.025) * 0.6;
        };
    });
    low.Render(bass, 0.15, [](double hz, double length) {
        return [=, saw = Osc(), filter = Svf()](double t) mutable {
            const double env = Gate(t, 0.005, length, 0.08);
            // The cutoff starts at 1150 Hz on each note and closes towards 250 Hz, which gives the
            // bass its pluck.
            return env * filter.Process(saw.Saw(hz), 250.0 + 900.0 * std::exp(-t / 0.06), 1.3).low;
        };
    });
    padBus.Render(pads, 1.0, Pad(0.6, 0.8, 1400.0));
    arpBus.Render(arp, 0.15, [](double hz, double length) {
        return [=, pulse = Osc(), filter = Svf()](double t) mutable {
            return Gate(t, 0.003, length, 0.1) * filter.Process(pulse.Square(hz, 0.25), 2200.0, 1.0).low;
        };
    });
    arpBus.Echo(beat * 0.75, 0.35, 0.4);
    Stereo out(loop);
    drums.MixInto(out, 1.0);
    low.MixInto(out, 0.9);
    padBus.MixInto(out, 1.0);
    arpBus.MixInto(out, 1.0);
    return out;
}

// ---- Ambiance -----------------------------------------------------------------------------------

Stereo SpaceAmbiance() {
    const double length = 24.0;
    const size_t loop = Frames(length);
    const size_t overlap = Frames(3.0);
    // Rendered past the loop's end; the overrun is then blended over the start, so the
    // drifting noise carries on across the seam. Every slow movement has a period that
    // divides the loop, so it lines up too.
    Stereo raw(loop + overlap);
    // Left and right wind have separate seeds, so they differ and sound wide; the deep noise feeds
    // both sides alike and stays in the middle.
    PinkNoise windL(0xA3B1), windR(0xA3B2), deep(0xA3B3);
    Svf bandL, bandR, lowRumble;
    std::array<Osc, 3> drones{Osc(0.0), Osc(0.3), Osc(0.6)};
    // Each makes a whole number of cycles in 24 s (1320, 1980 and 2643), so it meets itself in
    // phase at the seam. Keep that when changing a frequency or the length.
    constexpr std::array<double, 3> droneHz{55.0, 82.5, 110.125};
    Osc shimmerA, shimmerB(0.5), ping;
    const auto lfo = [&](double t, double periods, double phase) {
        // periods must be a whole number for the movement to have the same value at t and t +
        // length.
        return std::sin(2 * kPi * t * periods / length + phase);
    };
    for (size_t i = 0; i < raw.frames(); ++i) {
        const double t = Seconds(i);
        const double centre = 320.0 + 180.0 * lfo(t, 1, 0.0) + 110.0 * lfo(t, 3, 1.0);
        const double swell = 0.55 + 0.3 * lfo(t, 2, 0.5);
        const double wl = bandL.Process(windL.Next(), centre, 2.5).band * swell;
        // Moves against the left side: as swell rises from 0.25 to 0.85, the right's gain drops
        // from 0.975 to 0.675, so the wind drifts across.
        const double wr = bandR.Process(windR.Next(), centre * 1.07, 2.5).band * (1.1 - swell * 0.5);
        const double rumble = lowRumble.Process(deep.Next(), 90.0, 0.7).low * 1.2;
        double drone = 0;
        for (size_t k = 0; k < drones.size(); ++k)
            drone += drones[k].Sine(droneHz[k]) * (0.6 + 0.4 * lfo(t, double(k + 1), double(k)));
        const double shimmer = 0.5 + 0.5 * lfo(t, 2, 2.0);
        const double sa = shimmerA.Sine(1318.5) * 0.02 * shimmer;
        const double sb = shimmerB.Sine(1975.5) * 0.015 * (1.0 - shimmer);
        // A distant tone every 12 s; the third one lands in the overrun, over the start.
        const double sine = ping.Sine(660.0);
        double tone = 0;
        for (double at : {5.0, 17.0, 29.0}) tone += sine * Hit(t - at, 0.02, 2.0) * 0.06;
        raw.left[i] = 0.9 * wl + rumble + 0.12 * drone + sa + tone * 0.8;
        raw.right[i] = 0.9 * wr + rumble + 0.12 * drone + sb + tone * 0.4;
    }
    Stereo out(loop);
    for (size_t i = 0; i < loop; ++i) {
        out.left[i] = raw.left[i];
        out.right[i] = raw.right[i];
        if (i < overlap) {
            const double x = double(i) / double(overlap);
            // The output starts at raw[loop], the frame that follows the loop's last one, so the
            // jump back is seamless. The squares of the two gains add up to 1, halfway 0.707 each,
            // which holds the level of unrelated noise steady.
            const double in = std::sin(0.5 * kPi * x), fade = std::cos(0.5 * kPi * x);
            out.left[i] = raw.left[i] * in + raw.left[loop + i] * fade;
            out.right[i] = raw.right[i] * in + raw.right[loop + i] * fade;
        }
    }
    return out;
}

}  // namespace synth
