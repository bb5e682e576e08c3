#pragma once
// A screenshot component left in scenes from development. It removes itself at creation, so it
// never takes a picture wherever it is placed; its settings are kept for the scenes that set them.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace sg {

class TakeScreenshot : public Component {
public:
    int32_t resolution = 2;
    bool saveIndex = false;
    bool resetIndex = false;
    std::string filePath = "c:/tmp/";
    std::string imageName = "Screenshot";

    void OnCreate() override;

private:
    [[maybe_unused]] int32_t index = 0;  // never read: the component leaves before a picture
};

}  // namespace sg
