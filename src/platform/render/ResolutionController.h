#pragma once
// Dynamic resolution: picks the eye targets' scale from measured frame times so the frame keeps
// to the display's budget. It steps down soon after frames come close to the budget, and up only
// after a long calm stretch, one step at a time; a step up that had to be taken back makes the
// next wait twice as long, so a frame that sits at the edge settles instead of pumping.
// It is fed times only; the engine decides which frames count (real-time runs with a window).
//
//   ResolutionController dyn;            // 1.3 down to the floor
//   each frame: eyeScale = dyn.Update(frameMs, budgetMs);

#include <cstdint>

namespace sg {

class ResolutionController {
public:
    struct Tuning {
        float maxScale = 1.3f;     // the viewer profile's scale: what an easy budget draws at
        float minScale = 0.8f;     // below this the head-locked text goes soft
        float step = 0.1f;         // one step of the scale (both axes)
        float tightShare = 0.85f;  // of the budget: a frame above it leaves too little headroom
        float calmShare = 0.6f;    // of the budget: frames below it could afford a step up
        int window = 30;           // frames looked at together
        int tightFrames = 3;       // tight frames in one window that step down
        int calmWindows = 4;       // calm windows in a row before a step up
        int maxCalmWindows = 64;   // the longest wait after step-ups that failed
    };

    ResolutionController() : ResolutionController(Tuning{}) {}
    explicit ResolutionController(const Tuning& tuning);

    // One frame's time; returns the scale for the frames to come.
    float Update(double frameMs, double budgetMs);
    void Reset();  // back to the top scale, as after a change of scene or display
    float scale() const;
    const Tuning& tuning() const { return tuning_; }

private:
    void StartWindow();

    Tuning tuning_;
    int level_ = 0;         // steps below the top scale
    int levels_;            // steps from the top to the floor
    int seen_ = 0;          // frames in the current window
    int tight_ = 0;         // of them above the tight share
    bool calm_ = true;      // all of them below the calm share
    int calmWindows_ = 0;   // calm windows in a row
    int calmNeeded_;        // before the next step up
    int sinceUp_ = -1;      // windows since the last step up; −1: none pending
};

}  // namespace sg
