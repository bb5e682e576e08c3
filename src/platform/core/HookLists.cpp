/*
 * Each component stores its own position in every list (listSlot_, negative when absent), so
 * leaving needs no search. Join appends, Leave blanks the slot, and Compact closes the gaps and
 * rewrites the stored positions.
 */
#include "platform/core/HookLists.h"

#include "platform/core/Component.h"

namespace sg {

// Indexed by the values of HookList, so both must keep the same order.
static constexpr uint32_t kListBits[] = {kHookFrame, kHookLateFrame, kHookPhysicsStep, kHookAfterRender,
                                         kHookInput};

void HookLists::Join(Component& c) {
    for (int i = 0; i < kLists; ++i) {
        if (!(c.hooks_ & kListBits[i]) || c.listSlot_[i] >= 0) continue;
        c.listSlot_[i] = int32_t(lists_[i].size());
        lists_[i].push_back(&c);
    }
}

void HookLists::Leave(Component& c) {
    for (int i = 0; i < kLists; ++i) {
        if (c.listSlot_[i] < 0) continue;
        // Erasing here would shift later entries, leaving their listSlot_ wrong and making a
        // running ForEach skip one.
        lists_[i][size_t(c.listSlot_[i])] = nullptr;
        c.listSlot_[i] = -1;
        dirty_ = true;
    }
}

void HookLists::Compact() {
    if (!dirty_) return;
    for (int i = 0; i < kLists; ++i) {
        auto& v = lists_[i];
        size_t out = 0;
        for (size_t k = 0; k < v.size(); ++k) {
            if (!v[k]) continue;
            // For [A, null, B], B's slot goes from 2 to 1 and the size becomes 2.
            v[k]->listSlot_[i] = int32_t(out);
            v[out++] = v[k];
        }
        v.resize(out);
    }
    dirty_ = false;
}

void HookLists::Reserve(size_t perList) {
    for (auto& v : lists_) v.reserve(perList);
}

}  // namespace sg

namespace sg {

void HookLists::ReserveFor(const std::vector<Component*>& components) {
    size_t joining[kLists] = {};
    for (const Component* c : components)
        for (int i = 0; i < kLists; ++i)
            if (c->hooks_ & kListBits[i]) ++joining[i];
    // With 3 entries, blanks included, and 2 joining, this makes room for 7.
    for (int i = 0; i < kLists; ++i) lists_[i].reserve(lists_[i].size() + 2 * joining[i]);
}

}  // namespace sg
