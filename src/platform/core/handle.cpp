/*
 * Maps handles to live objects through slots that are reused by way of a free list. Add fills a
 * slot and hands out its index and generation; Remove empties the slot and moves the generation
 * on, so that Resolve can tell old handles from new ones.
 */
#include "platform/core/handle.h"

#include <cassert>
#include <vector>

namespace platform {
namespace {

struct Slot {
    EngineObject* Object = nullptr;
    uint32_t Generation = 1;
};

struct Table {
    std::vector<Slot> Slots{Slot{}};  // slot 0 stays empty: index 0 is the null handle
    std::vector<uint32_t> Free;
    uint32_t Live = 0;
};

// Built on first use, so an engine object constructed during static initialisation finds the table
// ready.
Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

Handle HandleTable::Add(EngineObject* object) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.Free.empty()) {
        index = t.Free.back();
        t.Free.pop_back();
    } else {
        index = uint32_t(t.Slots.size());
        t.Slots.push_back(Slot{});
    }
    t.Slots[index].Object = object;
    ++t.Live;
    return Handle{index, t.Slots[index].Generation};
}

void HandleTable::Remove(Handle handle) {
    Table& t = TheTable();
    if (handle.IsNull() || handle.Index >= t.Slots.size()) return;
    Slot& slot = t.Slots[handle.Index];
    assert(slot.Generation == handle.Generation && "a handle was removed twice");
    slot.Object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot match a default handle.
    slot.Generation = slot.Generation == UINT32_MAX ? 1 : slot.Generation + 1;
    t.Free.push_back(handle.Index);
    --t.Live;
}

EngineObject* HandleTable::Resolve(Handle handle) {
    Table& t = TheTable();
    if (handle.IsNull() || handle.Index >= t.Slots.size()) return nullptr;
    const Slot& slot = t.Slots[handle.Index];
    // If slot 5 was freed at generation 1 and reused, {5, 1} gives null and {5, 2} the new object.
    return slot.Generation == handle.Generation ? slot.Object : nullptr;
}

uint32_t HandleTable::LiveCount() { return TheTable().Live; }

}  // namespace platform
