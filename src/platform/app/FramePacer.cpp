#include "platform/app/FramePacer.h"

namespace sg {

void FramePacer::Start(double now, double period) {
    frameEndsAt_ = now + period;
    frameStartedAt_ = now;
}

double FramePacer::HoldUntil(double swappedAt, double period, bool vsync) {
    // Kept when the swap waited for the display: then a frame takes a good part of a period
    // from its start to the end of its swap however little it draws. Granted but not kept
    // (some virtual machines), quick frames come back at once, and the grid holds them.
    if (vsync && swappedAt - frameStartedAt_ >= 0.75 * period) {
        frameEndsAt_ = swappedAt + period;
        frameStartedAt_ = swappedAt;
        return swappedAt;
    }
    if (swappedAt > frameEndsAt_) frameEndsAt_ = swappedAt;
    const double until = frameEndsAt_;
    frameEndsAt_ += period;
    frameStartedAt_ = until;
    return until;
}

}  // namespace sg
