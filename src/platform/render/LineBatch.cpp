#include "platform/render/LineBatch.h"

#include "platform/render/Renderer.h"

namespace sg {

LineBatch& LineBatch::Current() { return Renderer::Get().lines(); }

void LineBatch::Attach(std::vector<ColorVertex>* sink) {
    sink_ = sink;
    open_ = false;
}

void LineBatch::Begin() {
    open_ = true;
    color_ = Vec4(1.0f);
    if (sink_) begunAt_ = sink_->size();
}

void LineBatch::Vertex(const Vec3& position) {
    if (open_ && sink_) sink_->push_back(ColorVertex{position, color_});
}

void LineBatch::End() {
    // A dangling half segment would pair with the next batch's first vertex.
    if (open_ && sink_ && (sink_->size() - begunAt_) % 2 == 1) sink_->pop_back();
    open_ = false;
}

}  // namespace sg
