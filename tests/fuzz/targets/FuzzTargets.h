#pragma once
// One input through each parser, with the properties every outcome must have. Returns what was
// violated, or an empty string. The fuzzers (libFuzzer) and the corpus test share these.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sg::fuzz {

std::string ConfigOne(const uint8_t* data, size_t size);
std::string InputScriptOne(const uint8_t* data, size_t size);

}  // namespace sg::fuzz
