#include "platform/runtime/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace sg {

void FrameStats::Add(double ms) {
    if (!(ms >= 0.0)) ms = 0.0;  // a clock that stepped back, or NaN
    const int bin = std::min(kBins - 1, int(ms / kBinMs));
    ++bins_[size_t(bin)];
    ++frames_;
    totalMs_ += ms;
    maxMs_ = std::max(maxMs_, ms);
    if (ms > budgetMs_) ++overBudget_;
    recent_[size_t(recentNext_)] = float(ms);
    recentNext_ = (recentNext_ + 1) % kRecent;
    recentCount_ = std::min(recentCount_ + 1, kRecent);
}

void FrameStats::Clear() {
    const double budget = budgetMs_;
    *this = FrameStats(budget);
}

double FrameStats::Percentile(double p) const {
    if (frames_ == 0) return 0.0;
    // Nearest rank: the frame at rank ceil(p·n) in order of time.
    const long rank = std::max(1L, long(std::ceil(std::clamp(p, 0.0, 1.0) * double(frames_))));
    long seen = 0;
    for (int b = 0; b < kBins; ++b) {
        seen += bins_[size_t(b)];
        // The last bin holds every slower frame: the slowest is all that is known of them.
        if (seen >= rank) return b == kBins - 1 ? maxMs_ : std::min(double(b + 1) * kBinMs, maxMs_);
    }
    return maxMs_;
}

double FrameStats::RecentMeanMs() const {
    if (recentCount_ == 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < recentCount_; ++i) sum += recent_[size_t(i)];
    return sum / recentCount_;
}

double FrameStats::RecentMaxMs() const {
    float m = 0.0f;
    for (int i = 0; i < recentCount_; ++i) m = std::max(m, recent_[size_t(i)]);
    return m;
}

int FrameStats::RecentOverBudget() const {
    int n = 0;
    for (int i = 0; i < recentCount_; ++i) n += recent_[size_t(i)] > budgetMs_ ? 1 : 0;
    return n;
}

}  // namespace sg
