/*
 * Changes an image's sprite name, marking a change only when it differs.
 */
#include "platform/ui/Image.h"

namespace sg {

void Image::SetSprite(std::string_view name) {
    if (name == sprite_) return;
    sprite_.assign(name);
    MarkChanged();
}

}  // namespace sg
