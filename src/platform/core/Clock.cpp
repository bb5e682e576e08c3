/*
 * Picks each frame's delta, measured or fixed, and adds it to the running totals in one place; a
 * pause shifts the real-time origins and leaves those totals alone.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace sg {

Clock::Clock(double fixedStep)
    : fixedStep_(fixedStep), startReal_(MonotonicSeconds()), lastReal_(startReal_) {}

double Clock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::BeginFrame() {
    if (isFixedStep()) {
        BeginFrame(fixedStep_);
        return;
    }
    double now = MonotonicSeconds();
    double delta = now - lastReal_;
    lastReal_ = now;
    BeginFrame(delta);
}

void Clock::BeginFrame(double realDelta) {
    if (realDelta < 0.0) realDelta = 0.0;
    unscaledDelta_ = realDelta;
    unscaledTime_ += realDelta;
    time_ += realDelta * timeScale_;
    steppedReal_ += realDelta;
    ++frameCount_;
}

double Clock::realtimeSinceStartup() const {
    if (isFixedStep()) return steppedReal_;
    return (pausedAt_ >= 0.0 ? pausedAt_ : MonotonicSeconds()) - startReal_;
}

void Clock::Pause() {
    // A repeated Pause keeps the first timestamp, so Resume removes the whole gap.
    if (!isFixedStep() && pausedAt_ < 0.0) pausedAt_ = MonotonicSeconds();
}

void Clock::Resume() {
    if (pausedAt_ < 0.0) return;
    const double gap = MonotonicSeconds() - pausedAt_;
    // Paused at 10 s and resumed at 25 s, both origins move 15 s, so neither the next delta nor
    // realtimeSinceStartup jumps.
    startReal_ += gap;
    lastReal_ += gap;
    pausedAt_ = -1.0;
}

}  // namespace sg
