#pragma once
// Immediate-mode lines, drawn additively with a colour per vertex, in the view of the camera
// that has just rendered. Use it from OnAfterRender(Camera&):
//
//   LineBatch& lines = LineBatch::Current();
//   lines.Begin(); lines.Color(c); lines.Vertex(a); lines.Vertex(b); …; lines.End();
//
// Each two vertices make one segment; a vertex takes the colour set last. Outside
// OnAfterRender, and in headless runs, the calls do nothing.

#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/RenderFrame.h"

namespace sg {

class LineBatch {
public:
    static LineBatch& Current();  // the installed renderer's

    void Begin();
    void Color(const Vec4& color) { color_ = color; }
    void Vertex(const Vec3& position);
    void End();

    // For the renderer: where the vertices of the camera being rendered go (null: nowhere).
    void Attach(std::vector<ColorVertex>* sink);

private:
    std::vector<ColorVertex>* sink_ = nullptr;
    size_t begunAt_ = 0;
    Vec4 color_{1.0f};
    bool open_ = false;
};

}  // namespace sg
