#include "platform/render/ResolutionController.h"

#include <algorithm>
#include <cmath>

namespace sg {

ResolutionController::ResolutionController(const Tuning& tuning)
    : tuning_(tuning),
      levels_(std::max(0, int(std::lround((tuning.maxScale - tuning.minScale) / tuning.step)))),
      calmNeeded_(tuning.calmWindows) {}

// Counted in whole steps, so the top is the profile's scale to the bit after any way down and
// up, and the steps below it are the round figures they are meant to be (1.2, not 1.1999999).
float ResolutionController::scale() const {
    if (level_ == 0) return tuning_.maxScale;
    const double s = double(tuning_.maxScale) - double(level_) * double(tuning_.step);
    return std::max(tuning_.minScale, float(std::round(s * 1000.0) / 1000.0));
}

void ResolutionController::Reset() {
    level_ = 0;
    calmWindows_ = 0;
    calmNeeded_ = tuning_.calmWindows;
    sinceUp_ = -1;
    StartWindow();
}

void ResolutionController::StartWindow() {
    seen_ = 0;
    tight_ = 0;
    calm_ = true;
}

float ResolutionController::Update(double frameMs, double budgetMs) {
    if (budgetMs <= 0.0) return scale();
    ++seen_;
    if (frameMs > budgetMs * tuning_.tightShare) ++tight_;
    if (frameMs >= budgetMs * tuning_.calmShare) calm_ = false;

    // Down at once when the window has seen enough tight frames: waiting for its end would let
    // a slow stretch miss frames for half a second.
    if (tight_ >= tuning_.tightFrames) {
        if (level_ < levels_) {
            // A step up just taken back: the frame sits at the edge, so wait longer next time.
            if (sinceUp_ >= 0 && sinceUp_ < 2) calmNeeded_ = std::min(calmNeeded_ * 2, tuning_.maxCalmWindows);
            ++level_;
        }
        sinceUp_ = -1;
        calmWindows_ = 0;
        StartWindow();
        return scale();
    }
    if (seen_ < tuning_.window) return scale();

    // A whole window without a step down.
    if (sinceUp_ >= 0 && ++sinceUp_ >= 2) {
        // The last step up held: the next may come sooner again.
        calmNeeded_ = std::max(tuning_.calmWindows, calmNeeded_ / 2);
        sinceUp_ = -1;
    }
    calmWindows_ = calm_ ? calmWindows_ + 1 : 0;
    if (calmWindows_ >= calmNeeded_ && level_ > 0) {
        --level_;
        calmWindows_ = 0;
        sinceUp_ = 0;
    }
    StartWindow();
    return scale();
}

}  // namespace sg
