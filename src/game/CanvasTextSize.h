#pragma once
// Sits on a Canvas and keeps its text scale on the player's text size option, so the HUD and
// the menus grow their text as soon as the option changes, a page already shown included.

#include "platform/core/Component.h"

namespace sg {

class Canvas;

class CanvasTextSize : public Component {
public:
    void OnCreate() override;
    void OnStart() override { Apply(); }
    void OnFrame() override;

private:
    void Apply();

    Canvas* canvas = nullptr;
    unsigned seen = 0;
};

}  // namespace sg
