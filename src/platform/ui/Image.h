#pragma once
// A coloured rectangle, optionally showing a named sprite (an asset the renderer resolves).

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace sg {

class Image : public Graphic {
public:
    Image() : Graphic(GraphicKind::Image) {}
    const std::string& sprite() const { return sprite_; }  // empty: a plain colour fill
    void SetSprite(std::string_view name);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

private:
    std::string sprite_;
    bool preserveAspect_ = false;
};

}  // namespace sg
