/*
 * Moves ownership of coroutine frames and records what a suspended sequence waits for. Each
 * await_suspend clears the wait in the promise, which drops a predicate or operation left from the
 * last one, and fills it anew; the scheduler reads it later to decide on resuming.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sg {

void Sequence::promise_type::unhandled_exception() {
    // No exception may cross the frame loop: the sequence simply ends.
    Log::Error("a sequence ended with an exception");
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The frame held so far would leak if its handle were simply overwritten.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

Sequence::Handle Sequence::Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
}

static double RealNow() {
    Clock* c = Time::clock();
    return c ? c->realtimeSinceStartup() : 0.0;
}

static double GameNow() {
    Clock* c = Time::clock();
    return c ? c->time() : 0.0;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    SequenceWait& w = h.promise().wait;
    w = {};
    w.kind = SequenceWait::Kind::NextFrame;
    w.afterFrame = Time::frameCount();
}

void Seconds::await_suspend(Sequence::Handle h) const {
    SequenceWait& w = h.promise().wait;
    w = {};
    w.kind = SequenceWait::Kind::GameTime;
    // Even a wait of zero seconds resumes in a later frame.
    w.afterFrame = Time::frameCount();
    // An absolute end: awaited at 2.0, Seconds{0.5f} gives 2.5, and a cached one is reckoned anew
    // at each await.
    w.until = GameNow() + double(seconds);
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
    SequenceWait& w = h.promise().wait;
    w = {};
    w.kind = SequenceWait::Kind::RealTime;
    w.afterFrame = Time::frameCount();
    w.until = RealNow() + double(seconds);
}

void Until::await_suspend(Sequence::Handle h) const {
    SequenceWait& w = h.promise().wait;
    w = {};
    w.kind = SequenceWait::Kind::Until;
    copy_(fn_, w.predicate);
}

void Operation::await_suspend(Sequence::Handle h) const {
    SequenceWait& w = h.promise().wait;
    w = {};
    w.kind = SequenceWait::Kind::Operation;
    // Shares ownership, so the operation outlives a reset of the caller's pointer.
    w.operation = *operation_;
}

}  // namespace sg
