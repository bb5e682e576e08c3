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

Font* Font::Default(bool bold) {
    struct Slot {
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    static Slot slots[2];
    Slot& s = slots[bold ? 1 : 0];
    if (!s.tried) {
        s.tried = true;
        auto f = std::make_unique<Font>();
        if (f->Load(bold ? kBold : kRegular)) s.font = std::move(f);
        else if (bold) return Default(false);
    }
    return s.font ? s.font.get() : (bold ? Default(false) : nullptr);
}

bool Font::Load(const std::string& path) {
    std::vector<unsigned char> ttf;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) ttf.insert(ttf.end(), buf, buf + n);
        std::fclose(f);
    }
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Warning("cannot load the font %s (package fonts-dejavu-core); text is not drawn", path.c_str());
        return false;
    }
    constexpr int kSize = 1024;
    std::vector<unsigned char> alpha(size_t(kSize) * kSize);
    stbtt_packedchar packed[kLast - kFirst + 1];
    stbtt_pack_context pc{};
    stbtt_PackBegin(&pc, alpha.data(), kSize, kSize, 0, 2, nullptr);
    const int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, kBakeSize, int(kFirst), int(kLast - kFirst + 1), packed);
    stbtt_PackEnd(&pc);
    if (!ok) {
        Log::Warning("the font %s does not fit its atlas; text is not drawn", path.c_str());
        return false;
    }
    atlas_ = std::make_shared<Texture>(kSize, kSize);
    auto& px = atlas_->pixels();
    for (size_t i = 0; i < alpha.size(); ++i) {
        px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
        px[i * 4 + 3] = alpha[i];
    }
    for (uint32_t c = kFirst; c <= kLast; ++c) {
        stbtt_aligned_quad q;
        float x = 0, y = 0;
        stbtt_GetPackedQuad(packed, kSize, kSize, int(c - kFirst), &x, &y, &q, 0);
        GlyphQuad& g = glyphs_[c - kFirst];
        g.min = Vec2(q.x0, -q.y1);  // stb's y runs down from the baseline
        g.max = Vec2(q.x1, -q.y0);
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
    return true;
}

const GlyphQuad& Font::Glyph(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs_[codepoint - kFirst];
}

}  // namespace sg
