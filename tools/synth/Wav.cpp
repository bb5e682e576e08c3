/*
 * Scales all channels by one common gain and writes interleaved 16-bit PCM, building the whole
 * file in memory first.
 */
#include "Wav.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace synth {

namespace {
// Low byte first, as RIFF requires: 0x11223344 becomes 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
}  // namespace

// Needs at least one channel, and none shorter than the first, whose length is used for all.
bool WriteWav(const std::string& path, const std::vector<const std::vector<double>*>& channels, int rate,
              double peak) {
    const size_t count = channels.size();
    const size_t frames = channels.front()->size();
    // Above zero, so silence does not divide by zero.
    double loudest = 1e-12;
    for (const auto* c : channels)
        for (double v : *c) loudest = std::fmax(loudest, std::fabs(v));
    const double gain = peak / loudest;

    const uint32_t dataBytes = uint32_t(frames * count * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 44 header bytes less the first 8, plus the data.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint16_t(count));
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate * count * 2));
    Put16(out, uint16_t(count * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (size_t i = 0; i < frames; ++i) {
        for (const auto* c : channels) {
            double s = std::round((*c)[i] * gain * 32767.0);
            s = std::fmin(32767.0, std::fmax(-32767.0, s));
            Put16(out, uint16_t(int16_t(s)));
        }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing flushes, so a write error may appear only here; the file is closed after a short
    // write too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace synth
