#pragma once
// 16-bit PCM WAV output, scaled so the loudest sample sits at a chosen peak (never clipping).

#include <string>
#include <vector>

namespace synth {

// One or two channels of equal length; false if the file could not be written.
bool WriteWav(const std::string& path, const std::vector<const std::vector<double>*>& channels, int rate,
              double peak);

}  // namespace synth
