/*
 * Stores the drawable size, replacing non-positive sizes with 1, which keeps aspect() defined.
 */
#include "platform/app/Screen.h"

namespace sg {

void Screen::Set(int width, int height, float dpi) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    dpi_ = dpi > 0.0f ? dpi : 96.0f;
}

}  // namespace sg
