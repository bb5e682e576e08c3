#pragma once
// The few signal blocks the sounds are made of. Everything is plain double arithmetic on a
// fixed seed, so the same build tools give the same bytes every time.

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

inline double Seconds(size_t frame) { return double(frame) / kRate; }
inline size_t Frames(double seconds) { return size_t(seconds * kRate + 0.5); }
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// splitmix64: tiny, fast, and its sequence is fixed for a seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // 0…1
    double Bipolar() { return Uniform() * 2.0 - 1.0; }                              // -1…1

private:
    uint64_t state_;
};

// Pink-ish noise (Paul Kellet's economy filter over white noise).
class PinkNoise {
public:
    explicit PinkNoise(uint64_t seed) : rng_(seed) {}
    double Next() {
        const double w = rng_.Bipolar();
        b0_ = 0.99765 * b0_ + w * 0.0990460;
        b1_ = 0.96300 * b1_ + w * 0.2965164;
        b2_ = 0.57000 * b2_ + w * 1.0526913;
        return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
    }

private:
    Rng rng_;
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

// State-variable filter (topology-preserving form): stable while its cutoff moves.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, double q) {
        cutoffHz = std::fmin(std::fmax(cutoffHz, 10.0), kRate * 0.45);
        const double g = std::tan(kPi * cutoffHz / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + g * a1 * v3;
        const double v2 = ic2_ + g * v1;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

class OnePole {
public:
    double Low(double x, double cutoffHz) {
        y_ += (1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate)) * (x - y_);
        return y_;
    }
    double High(double x, double cutoffHz) { return x - Low(x, cutoffHz); }

private:
    double y_ = 0;
};

// Band-limited oscillator shapes (polyBLEP), so high notes do not alias into hiss.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double Sine(double hz) { return std::sin(2.0 * kPi * Step(hz)); }
    double Saw(double hz) {
        const double dt = hz / kRate;
        const double p = Step(hz);
        return 2.0 * p - 1.0 - Blep(p, dt);
    }
    double Square(double hz, double width = 0.5) {
        const double dt = hz / kRate;
        const double p = Step(hz);
        double v = p < width ? 1.0 : -1.0;
        v += Blep(p, dt);
        double q = p - width;
        if (q < 0) q += 1.0;
        v -= Blep(q, dt);
        return v;
    }
    double Triangle(double hz) {
        const double p = Step(hz);
        return 4.0 * std::fabs(p - 0.5) - 1.0;
    }

private:
    // Returns the phase before this step, then moves on.
    double Step(double hz) {
        const double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }
    static double Blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double phase_;
};

// A linear attack then an exponential fall with the given time constant.
inline double Hit(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// 0 → 1 → 1 → 0 with linear attack and release around a held part.
inline double Gate(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    const double r = t - attack - hold;
    return r < release ? 1.0 - r / release : 0.0;
}

struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(size_t frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
    size_t frames() const { return left.size(); }
    void Add(size_t i, double v, double pan) {  // pan -1 left … 1 right, equal power
        const double a = (pan + 1.0) * 0.25 * kPi;
        left[i] += v * std::cos(a);
        right[i] += v * std::sin(a);
    }
};

}  // namespace synth
