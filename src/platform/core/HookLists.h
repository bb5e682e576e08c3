#pragma once
// The per-frame lists of the world: a component is in a list only while it is live, started
// and overrides that hook. Leaving a list blanks the slot; the list is compacted at the end
// of the frame so iteration during a step stays valid.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg {

class Component;

enum class HookList : uint8_t { Frame = 0, LateFrame = 1, PhysicsStep = 2, AfterRender = 3, Input = 4 };

class HookLists {
public:
    void Join(Component& c);   // every list whose hook the component overrides
    void Leave(Component& c);  // every list it is in
    void Compact();
    void Reserve(size_t perList);
    // Room for every list these components may join, twice over: one that leaves and joins
    // again within a frame holds a blank slot until the frame's Compact.
    void ReserveFor(const std::vector<Component*>& components);

    template <class Fn>
    void ForEach(HookList list, Fn&& fn) {
        auto& v = lists_[size_t(list)];
        const size_t count = v.size();  // members that join during the step wait a frame
        for (size_t i = 0; i < count; ++i)
            if (Component* c = v[i]) fn(*c);
    }
    size_t size(HookList list) const { return lists_[size_t(list)].size(); }

private:
    static constexpr int kLists = 5;
    std::vector<Component*> lists_[kLists];
    bool dirty_ = false;
};

}  // namespace sg
