#pragma once
// An RGBA8 image made in code (font atlases, generated patterns). Like Mesh, the pixels stay
// on the CPU and the renderer uploads them when first drawn and after MarkChanged().

#include <cstdint>
#include <memory>
#include <vector>

namespace sg {

class Texture {
public:
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() { return pixels_; }  // width × height × 4, top row first
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }
    bool linearFilter = true;

    mutable std::shared_ptr<void> gpu;  // the uploaded copy, owned by the backend that made it
    mutable uint32_t gpuVersion = 0;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

}  // namespace sg
