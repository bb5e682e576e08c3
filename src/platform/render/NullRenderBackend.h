#pragma once
// The backend of headless runs: takes frames and draws nothing, so the logic runs the same.

#include "platform/render/RenderBackend.h"

namespace sg {

class NullRenderBackend : public RenderBackend {
public:
    bool draws() const override { return false; }
    void Execute(const RenderFrame&, RenderStats& stats) override { stats = RenderStats{}; }
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

}  // namespace sg
