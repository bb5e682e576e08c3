// sg_synth OUTDIR: writes the game's sound effects, music loops and ambiance as WAV files.
// Seeded throughout, so every build writes the same bytes.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Sounds.h"
#include "Wav.h"

namespace {

struct Mono {
    const char* file;
    std::vector<double> (*make)();
    double peak;
};
struct Loop {
    const char* file;
    synth::Stereo (*make)();
    double peak;
};

// Effects peak just under full scale; the loops a little lower, since they play under the rest.
// The alarm, which repeats for as long as a fighter is near, is a cue under the battle's sounds.
constexpr double kEffectPeak = 0.89;
constexpr double kCuePeak = 0.4;
constexpr double kLoopPeak = 0.8;
// The play scene's ambiance is a bed under the battle: a kill far off must still rise out of it.
constexpr double kBedPeak = 0.3;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const Mono effects[] = {
        {"Laser.wav", synth::Laser, kEffectPeak},
        {"LaserImpact.wav", synth::LaserImpact, kEffectPeak},
        {"Explosion.wav", synth::Explosion, kEffectPeak},
        {"EnemyAlarm.wav", synth::EnemyAlarm, kCuePeak},
        {"Hit.wav", synth::Hit, kEffectPeak},
        {"ButtonClick.wav", synth::ButtonClick, kEffectPeak},
    };
    const Loop loops[] = {
        {"MenuMusic.wav", synth::MenuMusic, kLoopPeak},
        {"PlayMusic.wav", synth::PlayMusic, kLoopPeak},
        {"SpaceAmbiance.wav", synth::SpaceAmbiance, kBedPeak},
    };
    int failed = 0;
    for (const Mono& m : effects) {
        const std::vector<double> s = m.make();
        if (!synth::WriteWav(dir + "/" + m.file, {&s}, synth::kRate, m.peak)) ++failed;
    }
    for (const Loop& l : loops) {
        const synth::Stereo s = l.make();
        if (!synth::WriteWav(dir + "/" + l.file, {&s.left, &s.right}, synth::kRate, l.peak)) ++failed;
    }
    if (failed) std::fprintf(stderr, "sg_synth: could not write %d file(s) into %s\n", failed, dir.c_str());
    return failed ? 1 : 0;
}
