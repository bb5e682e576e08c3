/*
 * Walks the frame's canvases and appends coloured, textured triangles to the frame's shared vertex
 * list, with draw records that say which vertices, texture, matrix and pass go together. Each
 * canvas gets its own emitter, and its graphics pass through it in draw order, so later ones land
 * on top. Text takes a longer path: its runs are laid out into glyphs and line ranges, shrunk
 * until they fit, then aligned and emitted glyph by glyph. The scratch lists are shared by all
 * these steps, so a layout lasts only until the next text is laid out, and the fonts must be
 * resolved before the first one.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Sprites.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {

// With a 60 degree view at distance 2 the plane is 2 * 2 * tan(30°) = 2.31 high; a 1920 x 1080
// canvas is then 4.11 wide, and both axes scale by the same 0.00214. A canvas without width or
// height gets scale 1 on that axis instead of a division by zero.
Mat4 CameraPlaneModel(const Camera& cam, const Canvas& canvas) {
    // The canvas spans the camera's view height at its distance and keeps its own proportions.
    const Vec2 size = canvas.size();
    const float d = canvas.planeDistance();
    const float worldH = 2.0f * d * std::tan(0.5f * cam.fieldOfView() * MathUtil::kDeg2Rad);
    const float worldW = size.y > 0.0f ? worldH * size.x / size.y : worldH;
    const Transform& t = cam.transform();
    Mat4 m = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // In the camera's own space, with +z ahead: canvas point (0, 0) goes to the lower left corner
    // of the plane, which centres the canvas on the view axis.
    m = glm::translate(m, Vec3(-worldW * 0.5f, -worldH * 0.5f, d));
    return glm::scale(m,
                      Vec3(size.x > 0 ? worldW / size.x : 1.0f, size.y > 0 ? worldH / size.y : 1.0f, 1.0f));
}

// Rebuilds the canvas's matrix from three mapped points, which holds as long as CanvasToWorld is
// affine. The x and y columns keep the canvas's scale, while z is only a unit normal.
Mat4 WorldModel(const Canvas& canvas) {
    const Vec3 o = canvas.CanvasToWorld(Vec2(0.0f));
    const Vec3 ex = canvas.CanvasToWorld(Vec2(1.0f, 0.0f)) - o;
    const Vec3 ey = canvas.CanvasToWorld(Vec2(0.0f, 1.0f)) - o;
    Vec3 ez = glm::cross(ex, ey);
    const float len = glm::length(ez);
    // A canvas flattened on one axis has no normal; the fixed one keeps NaN out of the matrix.
    ez = len > 0.0f ? ez / len : Vec3(0, 0, 1);
    return Mat4(Vec4(ex, 0), Vec4(ey, 0), Vec4(ez, 0), Vec4(o, 1));
}

}  // namespace

// Joins neighbouring quads of one texture into a single draw. A draw is one unbroken vertex range,
// so nothing else may append to the frame's UI vertices while an emitter is in use.
class UiPainter::Emitter {
public:
    Emitter(RenderFrame& frame, const Mat4& model, UiSpace space, int pass)
        : frame_(frame), model_(model), space_(space), pass_(pass) {}

    void Quad(const Texture* tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Vec4& c) {
        // Leaving before the texture test means an invisible quad doesn't split the open draw
        // either.
        if (c.a <= 0.0f) return;
        // Only the latest draw is extended: textures A, B, A make three draws, because merging the
        // two A's would change what covers what.
        if (frame_.uiDraws.empty() || open_ < 0 || frame_.uiDraws[size_t(open_)].texture != tex) {
            UiDraw d;
            // Held without ownership, so the texture has to outlive the drawing of this frame.
            d.texture = tex;
            d.firstVertex = uint32_t(frame_.uiVertices.size());
            d.model = model_;
            d.space = space_;
            d.pass = pass_;
            frame_.uiDraws.push_back(d);
            open_ = int(frame_.uiDraws.size()) - 1;
        }
        auto& v = frame_.uiVertices;
        // uv.y of the atlas runs down, canvas y runs up.
        const UiVertex a{{p0.x, p0.y, 0}, {uv0.x, uv1.y}, c}, b{{p0.x, p1.y, 0}, {uv0.x, uv0.y}, c};
        const UiVertex cc{{p1.x, p1.y, 0}, {uv1.x, uv0.y}, c}, d{{p1.x, p0.y, 0}, {uv1.x, uv1.y}, c};
        // Two triangles sharing the diagonal from lower left to upper right, written out as six
        // vertices since there is no index list.
        v.push_back(a);
        v.push_back(b);
        v.push_back(cc);
        v.push_back(a);
        v.push_back(cc);
        v.push_back(d);
        frame_.uiDraws[size_t(open_)].vertexCount += 6;
    }

    // Plain colour, drawn without a texture read: a full-view fade is a pass over every pixel
    // of both eyes, and on a CPU rasteriser the read is most of its cost.
    void Fill(const Rect& r, const Vec4& c) { Quad(nullptr, r.min(), r.max(), Vec2(0.5f), Vec2(0.5f), c); }

private:
    RenderFrame& frame_;
    Mat4 model_;
    UiSpace space_;
    int pass_;
    // An index, since a pointer would dangle when the draw list grows. It starts at −1, so a new
    // emitter opens its own draw and two canvases never share a matrix.
    int open_ = -1;
};

// Expects runs_ to be filled and the regular font resolved. Lines are half-open glyph ranges; the
// space or newline that ends a line belongs to neither side.
float UiPainter::LayOut(const Text& text, float width, float grow) {
    std::vector<Glyph>& glyphs = glyphs_;
    std::vector<std::pair<size_t, size_t>>& lines = lines_;
    glyphs.clear();
    lines.clear();
    const Font* regular = regular_;
    for (const TextRun& run : runs_) {
        const Font* f = run.bold && bold_ ? bold_ : regular;
        // A run without a size of its own takes the text's. If glyphs were baked at 48, a run of
        // size 24 grown by 1.5 would get 0.75.
        const float scale = grow * float(run.size > 0 ? run.size : text.fontSize()) / Font::kBakeSize;
        for (size_t i = 0; i < run.text.size();) {
            // The loop has no increment; this call moves i past the bytes it decodes.
            const uint32_t cp = Font::NextCodepoint(run.text, i);
            // A newline borrows the space's glyph so that quad always points at something, and
            // keeps its own codepoint for the line breaking below.
            glyphs.push_back(Glyph{f, &f->Glyph(cp == '\n' ? ' ' : cp), run.color, scale, cp});
        }
    }
    // Greedy wrapping at spaces to the rectangle's width; a word wider than it stays whole.
    size_t lineStart = 0, lastSpace = SIZE_MAX;
    float lineWidth = 0.0f, widest = 0.0f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.codepoint == '\n') {
            lines.emplace_back(lineStart, i);
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            lineWidth = 0.0f;
            continue;
        }
        if (g.codepoint == ' ') lastSpace = i;
        lineWidth += g.quad->advance * g.scale;
        // With glyphs 10 wide and a width of 100, "hello world" overflows at the "d": the line
        // becomes [0, 5), the next starts at 6, and its width is summed again to 50. A space at
        // the very start of a line is no break point, as it would leave an empty line.
        if (lineWidth > width && lastSpace != SIZE_MAX && lastSpace > lineStart) {
            lines.emplace_back(lineStart, lastSpace);
            lineStart = lastSpace + 1;
            lastSpace = SIZE_MAX;
            lineWidth = 0.0f;
            for (size_t j = lineStart; j <= i; ++j) lineWidth += glyphs[j].quad->advance * glyphs[j].scale;
        }
        widest = std::max(widest, lineWidth);
    }
    // The last line is closed even when it holds nothing, so an empty text is still one line high.
    lines.emplace_back(lineStart, glyphs.size());
    widestLine_ = widest;
    // Line height follows the text's own size; a run of another size doesn't change it. DrawText
    // steps its lines by the same figure.
    return regular->lineHeight() * grow * float(text.fontSize()) / Font::kBakeSize * float(lines.size());
}

float UiPainter::Fit(const Text& text, const Rect& rect, float textScale, float& blockH) {
    // A text grown for legibility takes the largest size up to the asked one at which it still
    // fits its rectangle, so growing never spills onto a neighbour or past the screen's edge.
    // One that does not fit at its authored size is drawn as authored.
    const float asked = text.sizeScale() > 0.0f ? text.sizeScale() : textScale;
    float grow = 1.0f;
    blockH = LayOut(text, rect.width, asked);
    if (asked > 1.0f) {
        constexpr float kStep = 0.05f;
        // Asked for 1.12, this tries 1.12, 1.07 and 1.02, then is clamped to 1 and ends. The asked
        // size is already laid out, so the first turn only tests it.
        for (grow = asked; grow > 1.0f; grow = std::max(1.0f, grow - kStep)) {
            if (grow != asked) blockH = LayOut(text, rect.width, grow);
            // Half a unit of slack: a block 100.4 high still fits a height of 100. The width test
            // catches a word too long to wrap. Leaving here keeps the scratch lists at the size
            // that fitted.
            if (blockH <= rect.height + 0.5f && widestLine_ <= rect.width + 0.5f) break;
        }
        // The lists still hold the last larger size that failed, so they are laid out again as
        // authored.
        if (grow <= 1.0f) blockH = LayOut(text, rect.width, 1.0f);
    }
    return grow;
}

// The top of a block `blockH` high in `rect`, by the text's row of alignment.
float UiPainter::BlockTop(const Text& text, const Rect& rect, float blockH) {
    // Relies on the alignment values running row by row, three columns each. With y up, a block 40
    // high in a rectangle from 10 to 110 has its top at 110, 80 or 50.
    const int row = int(text.alignment()) / 3;  // 0 upper, 1 middle, 2 lower
    if (row == 1) return rect.y + (rect.height + blockH) * 0.5f;
    if (row == 2) return rect.y + blockH;
    return rect.yMax();
}

// Takes the same steps as DrawText up to the placing, without emitting anything. It overwrites the
// same scratch lists.
UiPainter::TextBlock UiPainter::PlaceText(const Text& text, const Rect& rect, float textScale) {
    TextBlock block;
    if (!ResolveFonts()) return block;
    runs_.clear();
    text.Runs(runs_);
    float blockH = 0.0f;
    block.grow = Fit(text, rect, textScale, blockH);
    const float top = BlockTop(text, rect, blockH);
    const int column = int(text.alignment()) % 3;
    float x = column == 0   ? rect.x
              : column == 1 ? rect.x + (rect.width - widestLine_) * 0.5f
                            : rect.xMax() - widestLine_;
    block.box = Rect(x, top - blockH, widestLine_, blockH);
    return block;
}

void UiPainter::DrawText(Emitter& em, const Text& text, const Rect& rect, float alpha, float textScale) {
    runs_.clear();
    text.Runs(runs_);
    if (!regular_) return;
    const Font* regular = regular_;
    // Has to come before Fit, which copies the run colours into the glyphs. The runs are fetched
    // anew on each call, so the fading doesn't add up.
    for (TextRun& run : runs_) run.color.a *= alpha;
    float blockH = 0.0f;
    const float grow = Fit(text, rect, textScale, blockH);
    const std::vector<Glyph>& glyphs = glyphs_;
    const std::vector<std::pair<size_t, size_t>>& lines = lines_;

    const float k = grow * float(text.fontSize()) / Font::kBakeSize;
    const float lineH = regular->lineHeight() * k, ascent = regular->ascent() * k;
    const int column = int(text.alignment()) % 3;  // 0 left, 1 centre, 2 right
    const float top = BlockTop(text, rect, blockH);
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto [from, to] = lines[l];
        float w = 0.0f;
        // Each line is aligned by its own width, not by the block's.
        for (size_t i = from; i < to; ++i) w += glyphs[i].quad->advance * glyphs[i].scale;
        float x = rect.x;
        if (column == 1)
            x = rect.x + (rect.width - w) * 0.5f;
        else if (column == 2)
            x = rect.xMax() - w;
        // Runs of different sizes share one baseline. With top 100, ascent 20 and line height 25,
        // the baselines are 80, 55 and 30.
        const float baseline = top - ascent - lineH * float(l);
        for (size_t i = from; i < to; ++i) {
            const Glyph& g = glyphs[i];
            const GlyphQuad& q = *g.quad;
            if (g.codepoint != ' ') {
                const Vec2 p0(x + q.min.x * g.scale, baseline + q.min.y * g.scale);
                const Vec2 p1(x + q.max.x * g.scale, baseline + q.max.y * g.scale);
                em.Quad(g.font->atlas().get(), p0, p1, q.uvMin, q.uvMax, g.color);
            }
            x += q.advance * g.scale;
        }
    }
}

// The casts below rely on kind() naming the graphic's real class.
void UiPainter::PaintGraphics(Emitter& em, const Canvas& canvas) {
    graphics_.clear();
    canvas.CollectInDrawOrder<Graphic>(graphics_);
    for (Graphic* g : graphics_) {
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const Rect r = rt->rect();
        const Vec4 c = g->drawColor();
        switch (g->kind()) {
            case GraphicKind::Text:
                // Only the alpha of the draw colour is passed on; the hue comes from the text's
                // runs.
                DrawText(em, static_cast<const Text&>(*g), r, c.a, canvas.textScale());
                break;
            case GraphicKind::Slider: {
                const auto& slider = static_cast<const Slider&>(*g);
                em.Fill(r, slider.backgroundColor());
                // Laid over the background from the left: a value of 0.25 on a width of 200 covers
                // 50.
                em.Fill(Rect(r.x, r.y, r.width * slider.normalizedValue(), r.height), c);
                break;
            }
            case GraphicKind::Image: {
                const auto& image = static_cast<const Image&>(*g);
                const Texture* sprite = image.sprite().empty() ? nullptr : Sprites::Find(image.sprite());
                if (!sprite) {
                    em.Fill(r, c);
                    break;
                }
                Rect box = r;
                if (image.preserveAspect()) {  // the largest box of the sprite's shape, centred
                    const float aspect = float(sprite->width()) / float(sprite->height());
                    // A square sprite in a 200 x 100 rectangle becomes 100 x 100, set in by 50 on
                    // each side; a 2:1 sprite in 100 x 100 becomes 100 x 50.
                    const float w = std::fmin(r.width, r.height * aspect), h = w / aspect;
                    box = Rect(r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h);
                }
                em.Quad(sprite, box.min(), box.max(), Vec2(0, 0), Vec2(1, 1), c);
                break;
            }
            case GraphicKind::Fill:
                em.Fill(r, c);
                break;
        }
    }
}

bool UiPainter::ResolveFonts() {
    // A failed lookup is tried again on the next call. Only the regular face is required, as
    // LayOut uses it for bold runs when there is no bold one.
    if (!regular_) {
        regular_ = Font::Default(false);
        bold_ = Font::Default(true);
    }
    return regular_ != nullptr;
}

void UiPainter::Paint(RenderFrame& frame, std::span<Camera* const> cameras, int mainCamera,
                      std::span<Canvas* const> canvases) {
    if (canvases.empty()) return;
    if (!ResolveFonts()) return;
    // Camera-plane canvases belong to the main camera, else the last one drawn.
    const int planePass = mainCamera >= 0 ? mainCamera : int(cameras.size()) - 1;

    for (Canvas* canvas : canvases) {
        switch (canvas->renderMode()) {
            case CanvasRenderMode::ScreenOverlay: {
                const float s = canvas->scaleFactor();
                Emitter em(frame, glm::scale(Mat4(1.0f), Vec3(s, s, 1.0f)), UiSpace::Overlay, -1);
                PaintGraphics(em, *canvas);
                break;
            }
            case CanvasRenderMode::CameraPlane: {
                // Without cameras there is no plane to put the canvas on, so it is skipped.
                if (planePass < 0) break;
                Emitter em(frame, CameraPlaneModel(*cameras[size_t(planePass)], *canvas),
                           UiSpace::CameraPlane, planePass);
                PaintGraphics(em, *canvas);
                break;
            }
            case CanvasRenderMode::WorldSpace: {
                // Laid out once, drawn by every camera.
                const size_t first = frame.uiDraws.size();
                Emitter em(frame, WorldModel(*canvas), UiSpace::World, 0);
                PaintGraphics(em, *canvas);
                const size_t last = frame.uiDraws.size();
                // The copies differ only in their pass and share the vertices: 4 draws and 3
                // cameras add 8 records. Both bounds are fixed beforehand, so copies aren't copied
                // again.
                for (size_t p = 1; p < cameras.size(); ++p)
                    for (size_t i = first; i < last; ++i) {
                        UiDraw copy = frame.uiDraws[i];
                        copy.pass = int(p);
                        frame.uiDraws.push_back(copy);
                    }
                break;
            }
        }
    }
}

void UiPainter::PaintCornerLine(RenderFrame& frame, std::string_view text, float size) {
    if (!ResolveFonts() || text.empty()) return;
    const Font* font = regular_;
    const float k = size / Font::kBakeSize;
    float width = 0.0f;
    // Taken byte by byte, so the text should be plain ASCII. The cast keeps a negative char from
    // turning into a huge codepoint.
    for (const char ch : text) width += font->Glyph(uint8_t(ch)).advance * k;
    const float pad = size * 0.3f, lineH = font->lineHeight() * k;
    const float right = float(frame.width) - pad, top = float(frame.height) - pad;
    Emitter em(frame, Mat4(1.0f), UiSpace::Overlay, -1);
    // The strip goes in first, so the glyphs lie over it. At size 20 the pad is 6: in a window
    // 1920 wide, text 100 wide gets a strip from 1802 to 1914 and starts at 1808.
    em.Fill(Rect(right - width - 2 * pad, top - lineH - 2 * pad, width + 2 * pad, lineH + 2 * pad),
            Vec4(0.0f, 0.0f, 0.0f, 0.6f));
    float x = right - pad - width;
    const float baseline = top - pad - font->ascent() * k;
    for (const char ch : text) {
        const GlyphQuad& q = font->Glyph(uint8_t(ch));
        if (ch != ' ')
            em.Quad(font->atlas().get(), Vec2(x + q.min.x * k, baseline + q.min.y * k),
                    Vec2(x + q.max.x * k, baseline + q.max.y * k), q.uvMin, q.uvMax, Vec4(1.0f));
        x += q.advance * k;
    }
}

}  // namespace sg
