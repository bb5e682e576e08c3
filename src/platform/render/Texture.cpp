/*
 * Creates images as opaque white, at least 1 × 1, and writes single pixels, dropping those
 * outside; a write leaves the version as it was.
 */
#include "platform/render/Texture.h"

namespace sg {

Texture::Texture(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      pixels_(size_t(width_) * height_ * 4, 255) {}

void Texture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

}  // namespace sg
