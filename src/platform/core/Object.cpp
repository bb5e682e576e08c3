#include "platform/core/Object.h"

#include <vector>

namespace sg {

namespace {
// Generation per slot; odd while a live object holds the slot. Main thread only.
struct SlotTable {
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> freeSlots;
};

SlotTable& Slots() {
    static SlotTable table;  // outlives every object, statics included
    return table;
}
}  // namespace

Object::Object() {
    SlotTable& t = Slots();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = uint32_t(t.generations.size());
        t.generations.push_back(0);
    }
    id_ = {index, ++t.generations[index]};
}

Object::~Object() {
    SlotTable& t = Slots();
    ++t.generations[id_.index];
    t.freeSlots.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
    const SlotTable& t = Slots();
    return id.generation != 0 && id.index < t.generations.size() && t.generations[id.index] == id.generation;
}

}  // namespace sg
