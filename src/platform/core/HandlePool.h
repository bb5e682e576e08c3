#pragma once
// Slots addressed by Handle<Tag>: Add hands out a handle, Get checks its generation, Remove
// frees the slot for reuse with a new generation. Iteration walks the live slots densely.
// Generations come from one counter per handle kind for the whole process, so a handle made
// by one pool never names a live slot of another pool of the same kind (a test's service and
// a fallback one, a service made again).

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace sg {

template <class T, class Tag>
class HandlePool {
public:
    using Id = Handle<Tag>;

    Id Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.push_back(Slot{});
            slots_.back().generation = NextGeneration();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.live = true;
        ++liveCount_;
        return Id{index, s.generation};
    }

    void Reserve(size_t n) {  // room for n slots, so adding and removing up to n never allocates
        slots_.reserve(n);
        free_.reserve(n);
    }

    T* Get(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return (s.live && s.generation == id.generation) ? &s.value : nullptr;
    }

    bool Contains(Id id) const {
        return id.index < slots_.size() && slots_[id.index].live &&
               slots_[id.index].generation == id.generation;
    }

    bool Remove(Id id) {
        if (!Get(id)) return false;
        Slot& s = slots_[id.index];
        s.value = T{};
        s.live = false;
        s.generation = NextGeneration();
        free_.push_back(id.index);
        --liveCount_;
        return true;
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        for (Slot& s : slots_)
            if (s.live) fn(s.value);
    }

    size_t size() const { return liveCount_; }

private:
    static uint32_t NextGeneration() {
        static uint32_t next = 0;  // main thread only, as the services are
        if (++next == 0) next = 1;
        return next;
    }

    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t liveCount_ = 0;
};

}  // namespace sg
