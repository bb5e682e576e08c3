#pragma once
// A TrueType font baked into a glyph atlas with stb_truetype: Latin-1 at one large pixel
// size, drawn scaled (the atlas is mipmapped so small text stays smooth). The default faces
// are DejaVu Sans and DejaVu Sans Bold from the system's fonts; a missing file is one warning
// and text is then not drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

class Texture;

struct GlyphQuad {
    Vec2 min, max;      // offset from the pen on the baseline, pixels at bakeSize, y up
    Vec2 uvMin, uvMax;  // in the atlas, v from the top
    float advance = 0;  // pixels at bakeSize
};

class Font {
public:
    static constexpr float kBakeSize = 48.0f;

    static Font* Default(bool bold = false);  // null when the face cannot be loaded
    // The code point of the UTF-8 sequence at `i`, which moves past it.
    static uint32_t NextCodepoint(std::string_view s, size_t& i);
    bool Load(const std::string& path);

    // The glyph for a code point; '?' for one the atlas lacks.
    const GlyphQuad& Glyph(uint32_t codepoint) const;
    float ascent() const { return ascent_; }    // pixels at kBakeSize, above the baseline
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return lineHeight_; }
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // A block of opaque white in the atlas, so plain fills draw from the same texture as text.
    Vec2 whiteUv() const;

    // Draws one line of text straight into an image at any size (logos, large titles): white,
    // the coverage in alpha, `baseline` counted from the image's top. Returns the width drawn.
    float Rasterize(std::string_view text, float pixelHeight, Texture& into, float x, float baseline) const;
    float MeasureWidth(std::string_view text, float pixelHeight) const;

private:
    static constexpr uint32_t kFirst = 32, kLast = 255;
    static constexpr int kWhiteTexels = 4;
    std::vector<unsigned char> ttf_;  // kept for Rasterize
    std::shared_ptr<void> info_;      // the parsed face (stbtt_fontinfo)
    GlyphQuad glyphs_[kLast - kFirst + 1];
    std::shared_ptr<Texture> atlas_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace sg
