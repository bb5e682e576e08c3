#pragma once
// A timed sequence that runs across frames, written as a C++20 coroutine:
//
//   Sequence Splash::StartAnimation() {
//       while (alpha < 1) { ...; co_await NextFrame(); }
//       co_await cachedWait;            // a reusable Seconds{0.5f}
//   }
//
// Started with Component::StartSequence, which runs it at once up to its first wait. The
// world resumes it in the frame step after OnFrame once the wait is over. It ends when its
// body returns, when its component is destroyed, or when its object is deactivated.

#include <functional>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Coroutine.h"

namespace sg {

struct SequenceWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Operation };
    Kind kind = Kind::None;
    long afterFrame = 0;  // NextFrame: resume in a later frame than this one
    double until = 0.0;   // GameTime/RealTime: resume once the clock reaches this
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    Handle Release();  // hands the coroutine to the scheduler
    bool valid() const { return bool(handle_); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// ---- Awaitables ---------------------------------------------------------------------------

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled game time; a value may be kept and awaited again (a cached wait).
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct RealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct Operation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace sg
