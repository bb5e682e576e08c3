#pragma once
// What the frames of a run cost, as a player feels them: each frame's time from the start of its
// work to the end of its buffer swap (the pacing wait left out), against the display's budget.
// Percentiles come from a histogram of fixed bins, so a run of any length keeps the same few
// kilobytes and a frame's Add never allocates. The last frames are kept as well, for the meter.
//
//   FrameStats stats(1000.0 / 60.0);
//   each frame: stats.Add(ms);
//   at the end: stats.Percentile(0.99), stats.overBudgetShare()

#include <array>
#include <cstdint>

namespace sg {

class FrameStats {
public:
    static constexpr double kBinMs = 0.05;  // the percentiles' resolution
    static constexpr int kBins = 5000;      // up to 250 ms; slower frames share the last bin
    static constexpr int kRecent = 120;     // two seconds at 60 Hz

    explicit FrameStats(double budgetMs = 1000.0 / 60.0) : budgetMs_(budgetMs) {}

    void Add(double ms);
    void Clear();
    void SetBudget(double ms) { budgetMs_ = ms; }

    long frames() const { return frames_; }
    double budgetMs() const { return budgetMs_; }
    double maxMs() const { return maxMs_; }
    double meanMs() const { return frames_ > 0 ? totalMs_ / double(frames_) : 0.0; }
    // The smallest time that `p` (0…1) of the frames took at most, to the upper edge of its bin.
    double Percentile(double p) const;
    double overBudgetShare() const { return frames_ > 0 ? double(overBudget_) / double(frames_) : 0.0; }

    // ---- The last kRecent frames (fewer at the start) -----------------------------------------
    int recentCount() const { return recentCount_; }
    double RecentMeanMs() const;
    double RecentMaxMs() const;
    int RecentOverBudget() const;

private:
    std::array<uint32_t, kBins> bins_{};
    std::array<float, kRecent> recent_{};
    double budgetMs_;
    double maxMs_ = 0.0;
    double totalMs_ = 0.0;
    long frames_ = 0;
    long overBudget_ = 0;
    int recentNext_ = 0;
    int recentCount_ = 0;
};

}  // namespace sg
