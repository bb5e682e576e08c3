#pragma once
// The frame clock behind Time. Real for the game; stepped by a fixed amount per frame for
// deterministic runs and tests, where every clock (scaled, unscaled, real) moves by that step.

namespace sg {

class Clock {
public:
    // fixedStep > 0: each BeginFrame advances every clock by exactly that step.
    // fixedStep == 0: the real monotonic clock drives the frame.
    explicit Clock(double fixedStep = 0.0);

    void BeginFrame();                  // takes the next frame's delta
    void BeginFrame(double realDelta);  // takes a delta chosen by the caller (tests)

    // A page in the background: the real time between Pause and Resume is taken out of every
    // clock, so the game goes on where it was. Nothing in a fixed-step run.
    void Pause();
    void Resume();

    bool isFixedStep() const { return fixedStep_ > 0.0; }
    double fixedStep() const { return fixedStep_; }

    float deltaTime() const { return float(unscaledDelta_ * timeScale_); }
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const;  // live in real mode, per frame in fixed-step mode
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    long frameCount() const { return frameCount_; }

private:
    static double MonotonicSeconds();

    double fixedStep_;
    double startReal_;
    double lastReal_;
    double unscaledDelta_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double steppedReal_ = 0.0;
    double pausedAt_ = -1.0;  // < 0: not paused
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    long frameCount_ = 0;
};

}  // namespace sg
