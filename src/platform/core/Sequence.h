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
#include <type_traits>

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
// NOTE: every awaitable is trivially destructible, and so must be what is passed to one. g++ 12
// destroys a non-trivial temporary of a co_await expression twice when the sequence is ended
// while suspended there (a double free of e.g. a shared_ptr). The waits copy what they need into
// the sequence's own state in await_suspend instead.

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

// Resumes once the predicate holds; it is checked once a frame. The predicate is copied, so
// it may be a temporary lambda, as long as it is trivially destructible (captures references
// or plain values).
class Until {
public:
    template <class F>
    Until(const F& predicate)
        : fn_(&predicate),
          call_([](const void* f) { return bool((*static_cast<const F*>(f))()); }),
          copy_([](const void* f, std::function<bool()>& out) { out = *static_cast<const F*>(f); }) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "an Until predicate must be trivially destructible");
    }
    bool await_ready() const { return call_(fn_); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

private:
    const void* fn_;
    bool (*call_)(const void*);
    void (*copy_)(const void*, std::function<bool()>&);
};

// Resumes once the operation is done. Give it a named shared_ptr (a member or a local), not a
// temporary: the sequence takes its own reference when it suspends.
class Operation {
public:
    explicit Operation(const std::shared_ptr<AsyncOperation>& operation) : operation_(&operation) {}
    Operation(std::shared_ptr<AsyncOperation>&&) = delete;
    bool await_ready() const { return !*operation_ || (*operation_)->isDone(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

private:
    const std::shared_ptr<AsyncOperation>* operation_;
};

static_assert(std::is_trivially_destructible_v<NextFrame> && std::is_trivially_destructible_v<Seconds> &&
              std::is_trivially_destructible_v<RealSeconds> && std::is_trivially_destructible_v<Until> &&
              std::is_trivially_destructible_v<Operation>);

}  // namespace sg
