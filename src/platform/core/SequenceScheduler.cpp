/*
 * Owns the frames of started sequences and drives them. Start and ResumeReady both go through Run,
 * which resumes a coroutine and destroys its frame once it has finished or been stopped. depth_
 * counts the nested runs and passes; Run and the stop calls leave dead entries in place while it
 * is above zero, so that indexes in use stay valid, and Compact removes them afterwards.
 */
#include "platform/core/SequenceScheduler.h"

#include "platform/core/Clock.h"
#include "platform/core/Time.h"

namespace sg {

namespace {
// A timed wait of n * dt may land a hair below its end through float steps; count it as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

SequenceScheduler::~SequenceScheduler() { StopAll(); }

void SequenceScheduler::Start(Sequence sequence, ObjectId owner) {
    if (!sequence.valid()) return;
    entries_.push_back({sequence.Release(), owner, false});
    Run(entries_.size() - 1);
}

void SequenceScheduler::Run(size_t index) {
    Sequence::Handle h = entries_[index].handle;
    running_.push_back(h);
    ++depth_;
    h.resume();
    --depth_;
    running_.pop_back();
    // The vector may have grown while the sequence ran; look the entry up again.
    Entry& e = entries_[index];
    // A finished coroutine rests at its final suspend point, and its frame has to be destroyed by
    // hand.
    if (h.done()) e.stopped = true;
    // Also reached by a sequence that was stopped while it ran: the stop only set the flag, and
    // the frame is freed here.
    if (e.stopped && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    if (depth_ == 0) Compact();
}

bool SequenceScheduler::IsReady(const SequenceWait& w) {
    Clock* clock = Time::clock();
    long frame = Time::frameCount();
    switch (w.kind) {
        case SequenceWait::Kind::None:
            return true;
        case SequenceWait::Kind::NextFrame:
            return frame > w.afterFrame;
        case SequenceWait::Kind::GameTime:
            // With an end of 0.5, a clock at 0.4999995 already counts as there.
            return frame > w.afterFrame && clock && clock->time() + kTimeSlack >= w.until;
        case SequenceWait::Kind::RealTime:
            return frame > w.afterFrame && clock && clock->realtimeSinceStartup() + kTimeSlack >= w.until;
        case SequenceWait::Kind::Until:
            return !w.predicate || w.predicate();
        case SequenceWait::Kind::Operation:
            return !w.operation || w.operation->isDone();
    }
    return true;
}

void SequenceScheduler::ResumeReady() {
    // Sequences started during this pass already ran to their first wait; they wait a frame.
    size_t count = entries_.size();
    // Keeps Run from compacting in mid-pass, which would shift entries under i.
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !entries_[i].handle) continue;
        if (!IsReady(entries_[i].handle.promise().wait)) continue;
        Run(i);
    }
    --depth_;
    Compact();
}

void SequenceScheduler::StopOwnedBy(ObjectId owner) {
    for (Entry& e : entries_) {
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        // running_ also holds sequences that are waiting for one they started to return, so an
        // outer one is spared too.
        if (e.handle && !IsRunning(e.handle)) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (depth_ == 0) Compact();
}

void SequenceScheduler::StopAll() {
    for (Entry& e : entries_) {
        e.stopped = true;
        if (e.handle && !IsRunning(e.handle)) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (depth_ == 0) Compact();
}

size_t SequenceScheduler::runningCount() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.stopped) ++n;
    return n;
}

bool SequenceScheduler::IsRunning(Sequence::Handle h) const {
    for (Sequence::Handle r : running_)
        if (r == h) return true;
    return false;
}

void SequenceScheduler::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped && !entries_[i].handle) continue;
        // Keeps the order: with entries 1 and 3 of five dead, 0, 2 and 4 move to 0, 1 and 2.
        entries_[out++] = entries_[i];
    }
    entries_.resize(out);
}

}  // namespace sg
