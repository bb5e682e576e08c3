#pragma once
// Writes RGBA pixels as a PNG file (stb_image_write). The image is encoded in memory and written
// through a temporary file and a rename, so a full disk or a bad path leaves no empty or partial
// PNG, and a picture already at the path stays as it was.

#include <cstdint>
#include <string>
#include <vector>

namespace sg {

class PngWriter {
public:
    // rgba: width × height × 4 bytes, top row first. False when the file cannot be written, with
    // the reason in `why` when given.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* why = nullptr);
};

}  // namespace sg
