/*
 * Ties OpenAL objects to C++ values whose destructors give them back. AlName takes its generate
 * and delete functions as template arguments, so sources and buffers share one implementation in
 * which name 0 means empty. Devices and contexts use unique_ptr with custom deleters, and a
 * context has to go before its device is closed.
 */
#pragma once
// Move-only owners of OpenAL names, so no source or buffer outlives the backend or leaks on
// an early return. Used by OpenALBackend only.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>

namespace sg {

template <void (*Gen)(ALsizei, ALuint*), void (*Delete)(ALsizei, const ALuint*)>
class AlName {
public:
    AlName() = default;
    static AlName Make() {
        AlName n;
        // Drops any error left by an earlier call, so the check below judges this Gen alone. A
        // failed Make returns an empty AlName, which callers test with operator bool.
        alGetError();
        Gen(1, &n.name_);
        if (alGetError() != AL_NO_ERROR) n.name_ = 0;
        return n;
    }
    AlName(AlName&& o) noexcept : name_(o.name_) { o.name_ = 0; }
    AlName& operator=(AlName&& o) noexcept {
        if (this != &o) {
            // Frees the name held so far, which would leak once overwritten.
            Reset();
            name_ = o.name_;
            o.name_ = 0;
        }
        return *this;
    }
    AlName(const AlName&) = delete;
    AlName& operator=(const AlName&) = delete;
    ~AlName() { Reset(); }

    ALuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_) Delete(1, &name_);
        name_ = 0;
    }

private:
    ALuint name_ = 0;
};

// Plain functions with the exact signatures that AlName's template parameters ask for.
inline void AlGenSources(ALsizei n, ALuint* names) { alGenSources(n, names); }
inline void AlDeleteSources(ALsizei n, const ALuint* names) { alDeleteSources(n, names); }
inline void AlGenBuffers(ALsizei n, ALuint* names) { alGenBuffers(n, names); }
inline void AlDeleteBuffers(ALsizei n, const ALuint* names) { alDeleteBuffers(n, names); }

using AlSource = AlName<AlGenSources, AlDeleteSources>;
using AlBuffer = AlName<AlGenBuffers, AlDeleteBuffers>;

struct AlDeviceClose {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct AlContextDestroy {
    void operator()(ALCcontext* c) const {
        // A context must not be current while it is destroyed.
        if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
        alcDestroyContext(c);
    }
};
using AlDevice = std::unique_ptr<ALCdevice, AlDeviceClose>;
using AlContext = std::unique_ptr<ALCcontext, AlContextDestroy>;

}  // namespace sg
