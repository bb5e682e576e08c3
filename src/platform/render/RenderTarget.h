#pragma once
// An off-screen colour + depth target (one per eye in stereo), sampled by a later pass.

#include "platform/render/GlObject.h"

namespace sg {

class RenderTarget {
public:
    bool Resize(int width, int height);  // false when the driver will not make it
    void Bind() const;
    GLuint colorTexture() const { return color_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GlFramebuffer fbo_;
    GlTexture color_;
    GlRenderbuffer depth_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace sg
