#pragma once
// The renderer's effects of one kind (trails, bursts, glows), in the order they were switched
// on, so the picture does not depend on where a freed slot was. An effect keeps the handle Add
// gave it; Remove takes it back and empties it, and does nothing with an empty or stale one
// (an effect switched off twice, or after its renderer was made anew).
//
//   OnEnable:  if (!handle_) handle_ = Renderer::Get().trails().Add(*this);
//   OnDisable: Renderer::Get().trails().Remove(handle_);

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/HandlePool.h"

namespace sg {

template <class T>
class EffectList {
public:
    using Id = Handle<T>;

    void Reserve(size_t n) {
        pool_.Reserve(n);
        order_.reserve(n);
    }

    Id Add(T& effect) {
        const Id id = pool_.Add(&effect);
        order_.push_back(id);
        return id;
    }

    void Remove(Id& id) {
        if (pool_.Remove(id)) order_.erase(std::find(order_.begin(), order_.end(), id));
        id = Id{};
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        for (const Id id : order_) fn(**pool_.Get(id));
    }

    size_t size() const { return order_.size(); }

private:
    HandlePool<T*, T> pool_;
    std::vector<Id> order_;
};

}  // namespace sg
