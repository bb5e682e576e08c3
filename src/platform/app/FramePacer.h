#pragma once
// When a frame may hand over to the next, so frames reach the display evenly at the frame cap.
// Times are the caller's clock in seconds; the pacer only decides, the window sleeps. Frames end
// on a grid of periods; a frame that ends late starts the grid again from its end rather than
// cutting the next frame short to catch up (which makes late frames come in long-short pairs).
// Where vsync holds the swap has waited for the display already, and a sleep could only push a
// frame past its refresh, so the pacer holds nothing then.
//
//   pacer.Start(now, 1.0 / 60);
//   after each swap: SleepUntil(pacer.HoldUntil(now, 1.0 / 60, vsync));

namespace sg {

class FramePacer {
public:
    void Start(double now, double period);
    // The frame just swapped at `swappedAt`; returns when the next may start (at or before
    // `swappedAt`: at once). `vsync`: the swap is meant to wait for the display; it is trusted
    // only while it does.
    double HoldUntil(double swappedAt, double period, bool vsync);

private:
    double frameEndsAt_ = 0.0;  // where the frame under way is to end
    double frameStartedAt_ = 0.0;
};

}  // namespace sg
