#pragma once
// Turns the UI model's canvases into textured quads of the frame: screen-overlay canvases in
// window pixels, camera-plane canvases on a plane `planeDistance` in front of the main camera
// (so in stereo they appear in both eyes at that depth), world-space canvases where their
// object is, in every camera. A camera-plane canvas spans the camera's own field of view; in
// stereo, where each eye sees the viewer's wider one, it so keeps to the middle of the view.
// Text is laid out here: wrapped to its rectangle, aligned, with the colours of its rich-text
// runs. The scratch lists live in the painter, so a steady frame allocates nothing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace sg {

class Camera;
class Canvas;
class Graphic;
class Font;
struct GlyphQuad;
struct RenderFrame;
class Texture;
class World;

class UiPainter {
public:
    // `cameras` are the frame's camera passes, in order; camera-plane canvases go with pass
    // `mainCamera` (the last pass when -1).
    void Paint(RenderFrame& frame, std::span<Camera* const> cameras, int mainCamera,
               std::span<Canvas* const> canvases);
    // One line of plain text on a dark strip at the window's top right corner, in window pixels
    // over everything else (the frame meter).
    void PaintCornerLine(RenderFrame& frame, std::string_view text, float size);

    // Where a text's lines land in its rectangle `rect` (canvas units) on a canvas of text scale
    // `textScale`, and how much they grew: what a player sees of it, for layouts and their
    // checks. An empty box, grow 1, without a font.
    struct TextBlock {
        Rect box;
        float grow = 1.0f;
    };
    TextBlock PlaceText(const Text& text, const Rect& rect, float textScale);

private:
    class Emitter;
    struct Glyph {
        const Font* font;
        const GlyphQuad* quad;
        Vec4 color;
        float scale;  // canvas units per atlas pixel
        uint32_t codepoint;
    };

    void PaintGraphics(Emitter& em, const Canvas& canvas);
    // Glyphs and lines of the text grown by `grow`, wrapped to `width`; the block's height.
    float LayOut(const Text& text, float width, float grow);
    // The growth up to the asked one at which the text fits `rect`, laid out at it; its height.
    float Fit(const Text& text, const Rect& rect, float textScale, float& blockH);
    static float BlockTop(const Text& text, const Rect& rect, float blockH);
    void DrawText(Emitter& em, const Text& text, const Rect& rect, float alpha, float textScale);

    bool ResolveFonts();  // once: the faces every text is drawn in; false without one
    const Font* regular_ = nullptr;
    const Font* bold_ = nullptr;
    std::vector<Graphic*> graphics_;
    std::vector<TextRun> runs_;
    std::vector<Glyph> glyphs_;
    std::vector<std::pair<size_t, size_t>> lines_;  // glyph ranges
    float widestLine_ = 0.0f;
};

}  // namespace sg
