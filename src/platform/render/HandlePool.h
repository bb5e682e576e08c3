#pragma once
// Slots addressed by Handle<Tag>: Add hands out a handle, Get checks its generation, Remove
// frees the slot for reuse with a new generation. Iteration walks the live slots densely.

#include <cstdint>
#include <vector>

#include "platform/render/Handle.h"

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
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.live = true;
        ++liveCount_;
        return Id{index, s.generation};
    }

    T* Get(Id id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return (s.live && s.generation == id.generation) ? &s.value : nullptr;
    }

    bool Remove(Id id) {
        if (!Get(id)) return false;
        Slot& s = slots_[id.index];
        s.value = T{};
        s.live = false;
        if (++s.generation == 0) s.generation = 1;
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
