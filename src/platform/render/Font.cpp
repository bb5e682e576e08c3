/*
 * Bakes a TrueType face into one alpha atlas with a quad per character, and also draws or measures
 * text straight from the outlines at any size. Load reads the file, packs the atlas and keeps the
 * parsed face only once all of that has worked. Glyph and whiteUv serve text drawn from the atlas,
 * while MeasureWidth and Rasterize go back to the parsed face and return 0 until there is one.
 * Default tries each system face at most once and shares the result.
 */
#include "platform/render/Font.h"

#include <cstdio>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

// The implementation is compiled here, static, so no other stb user can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace sg {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

// The lead byte tells how many continuation bytes follow, each adding six bits: 0xC3 0xA9 keeps 3
// from the lead byte, then gives 3 × 64 + 41 = 233. `i` must be inside the string on entry and
// moves by at least one, so a caller's loop ends; a sequence cut short by the end of the string
// stops there.
uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    uint32_t cp = c & (0x3fu >> extra);
    while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3fu);
    return cp;
}

Font* Font::Default(bool bold) {
    struct Slot {
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    static Slot slots[2];
    Slot& s = slots[bold ? 1 : 0];
    // A failed load is remembered too, so the file is not tried and the warning not logged again
    // on later calls. A bold face that fails falls back to the regular one, here the first time
    // and in the last line afterwards.
    if (!s.tried) {
        s.tried = true;
        auto f = std::make_unique<Font>();
        if (f->Load(bold ? kBold : kRegular))
            s.font = std::move(f);
        else if (bold)
            return Default(false);
    }
    return s.font ? s.font.get() : (bold ? Default(false) : nullptr);
}

bool Font::Load(const std::string& path) {
    // The parsed face points into these bytes instead of copying them, so they must live as long
    // as info_ is used.
    std::vector<unsigned char>& ttf = ttf_;
    ttf.clear();
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) ttf.insert(ttf.end(), buf, buf + n);
        std::fclose(f);
    }
    auto infoPtr = std::make_shared<stbtt_fontinfo>();
    stbtt_fontinfo& info = *infoPtr;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Warning("cannot load the font %s (package fonts-dejavu-core); text is not drawn", path.c_str());
        return false;
    }
    constexpr int kSize = 1024;
    std::vector<unsigned char> alpha(size_t(kSize) * kSize);
    stbtt_packedchar packed[kLast - kFirst + 1];
    stbtt_pack_context pc{};
    // Two texels of padding keep neighbouring glyphs from bleeding into each other when the atlas
    // is filtered.
    stbtt_PackBegin(&pc, alpha.data(), kSize, kSize, 0, 2, nullptr);
    const int ok =
        stbtt_PackFontRange(&pc, ttf.data(), 0, kBakeSize, int(kFirst), int(kLast - kFirst + 1), packed);
    stbtt_PackEnd(&pc);
    if (!ok) {
        Log::Warning("the font %s does not fit its atlas; text is not drawn", path.c_str());
        return false;
    }
    atlas_ = std::make_shared<Texture>(kSize, kSize);
    auto& px = atlas_->pixels();
    for (size_t i = 0; i < alpha.size(); ++i) {
        // White even where the coverage is zero, so filtering across a glyph's edge mixes in no
        // dark colour.
        px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
        px[i * 4 + 3] = alpha[i];
    }
    // The packer fills from the top left, so the far corner is free for the white block.
    for (int y = kSize - kWhiteTexels; y < kSize; ++y)
        for (int x = kSize - kWhiteTexels; x < kSize; ++x) px[(size_t(y) * kSize + size_t(x)) * 4 + 3] = 255;
    for (uint32_t c = kFirst; c <= kLast; ++c) {
        stbtt_aligned_quad q;
        float x = 0, y = 0;
        // The pen starts at 0 for each character, so the x that stb leaves behind is the advance.
        stbtt_GetPackedQuad(packed, kSize, kSize, int(c - kFirst), &x, &y, &q, 0);
        GlyphQuad& g = glyphs_[c - kFirst];
        g.min = Vec2(q.x0, -q.y1);  // stb's y runs down from the baseline
        g.max = Vec2(q.x1, -q.y0);
        // v still runs down while min and max now run up, so the quad's bottom edge, min.y, goes
        // with uvMax.y.
        g.uvMin = Vec2(q.s0, q.t0);
        g.uvMax = Vec2(q.s1, q.t1);
        g.advance = x;
    }
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineHeight_ = float(ascent - descent + gap) * scale;
    info_ = infoPtr;
    return true;
}

Vec2 Font::whiteUv() const {
    if (!atlas_) return Vec2(0.5f);
    // The centre of the block: 4 white texels in an atlas of 1024 give 1 − 2/1024, two texels in
    // from the block's edge, so linear filtering at full size reads only white.
    return Vec2(1.0f - 0.5f * kWhiteTexels / float(atlas_->width()),
                1.0f - 0.5f * kWhiteTexels / float(atlas_->height()));
}

float Font::MeasureWidth(std::string_view text, float pixelHeight) const {
    if (!info_) return 0.0f;
    const auto& info = *static_cast<const stbtt_fontinfo*>(info_.get());
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        int advance, lsb;
        stbtt_GetCodepointHMetrics(&info, static_cast<unsigned char>(text[i]), &advance, &lsb);
        w += float(advance) * scale;
        if (i + 1 < text.size())
            w += float(stbtt_GetCodepointKernAdvance(&info, static_cast<unsigned char>(text[i]),
                                                     static_cast<unsigned char>(text[i + 1]))) *
                 scale;
    }
    return w;
}

float Font::Rasterize(std::string_view text, float pixelHeight, Texture& into, float x,
                      float baseline) const {
    if (!info_) return 0.0f;
    const auto& info = *static_cast<const stbtt_fontinfo*>(info_.get());
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    const float start = x;
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        int x0, y0, x1, y1;
        // The whole part of the pen places the bitmap and the fraction goes to the rasteriser: at
        // x = 10.25 the glyph is placed from pixel 10 and drawn a quarter pixel further right.
        const float shift = x - float(int(x));
        stbtt_GetCodepointBitmapBoxSubpixel(&info, c, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            glyph.assign(size_t(w) * h, 0);
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), w, h, w, scale, scale, shift, 0.0f, c);
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx) {
                    const int px = int(x) + x0 + gx, py = int(baseline) + y0 + gy;
                    if (px < 0 || py < 0 || px >= into.width() || py >= into.height()) continue;
                    uint8_t* p = &into.pixels()[(size_t(py) * into.width() + px) * 4];
                    const uint8_t a = glyph[size_t(gy) * w + gx];
                    // The larger coverage wins, so where two glyphs' boxes overlap the second does
                    // not wipe out the edge of the first.
                    if (a > p[3]) p[0] = p[1] = p[2] = 255, p[3] = a;
                }
        }
        int advance, lsb;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &lsb);
        x += float(advance) * scale;
        if (i + 1 < text.size())
            x += float(stbtt_GetCodepointKernAdvance(&info, c, static_cast<unsigned char>(text[i + 1]))) *
                 scale;
    }
    into.MarkChanged();
    return x - start;
}

const GlyphQuad& Font::Glyph(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

}  // namespace sg
