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
};
struct Loop {
    const char* file;
    synth::Stereo (*make)();
};

// Effects peak just under full scale; the loops a little lower, since they play under the rest.
constexpr double kEffectPeak = 0.89;
constexpr double kLoopPeak = 0.8;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const Mono effects[] = {
        {"Laser.wav", synth::Laser},
        {"LaserImpact.wav", synth::LaserImpact},
        {"Explosion.wav", synth::Explosion},
        {"EnemyAlarm.wav", synth::EnemyAlarm},
        {"Hit.wav", synth::Hit},
        {"ButtonClick.wav", synth::ButtonClick},
    };
    const Loop loops[] = {
        {"MenuMusic.wav", synth::MenuMusic},
        {"PlayMusic.wav", synth::PlayMusic},
        {"SpaceAmbiance.wav", synth::SpaceAmbiance},
    };
    int failed = 0;
    for (const Mono& m : effects) {
        const std::vector<double> s = m.make();
        if (!synth::WriteWav(dir + "/" + m.file, {&s}, synth::kRate, kEffectPeak)) ++failed;
    }
    for (const Loop& l : loops) {
        const synth::Stereo s = l.make();
        if (!synth::WriteWav(dir + "/" + l.file, {&s.left, &s.right}, synth::kRate, kLoopPeak)) ++failed;
    }
    if (failed) std::fprintf(stderr, "sg_synth: could not write %d file(s) into %s\n", failed, dir.c_str());
    return failed ? 1 : 0;
}
