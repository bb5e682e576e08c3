#pragma once
// The size of what the game draws into, in pixels: the window's drawable area, or a fixed
// 1280×720 when there is no window (headless runs and tests).

namespace sg {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static float aspect() { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }

    // Set by the window when it opens or changes size; tests may set a size of their own.
    static void Set(int width, int height, float dpi = 96.0f);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
};

}  // namespace sg
