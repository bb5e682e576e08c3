#pragma once
// Writes RGBA pixels as a PNG file (stb_image_write).

#include <cstdint>
#include <string>
#include <vector>

namespace sg {

class PngWriter {
public:
    // rgba: width × height × 4 bytes, top row first. False when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace sg
