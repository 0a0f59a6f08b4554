#pragma once
// The engine's write access to the handle table: slots are handed out and taken back here.

#include "platform/object_ref.h"

namespace orbivore {

struct ObjectTable::EngineAccess {
    static auto& slots(ObjectTable& table) { return table.slots_; }
    static auto& freeSlots(ObjectTable& table) { return table.free_; }
};

class ObjectTableWriter {
public:
    explicit ObjectTableWriter(ObjectTable& table) : table_(table) {}

    ObjectId allocate(SceneObject* object) {
        auto& slots = ObjectTable::EngineAccess::slots(table_);
        auto& freeSlots = ObjectTable::EngineAccess::freeSlots(table_);
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void bind(ObjectId id, SceneObject* object) {
        ObjectTable::EngineAccess::slots(table_)[id.index].object = object;
    }

    // Every handle to the slot reads as none from now on.
    void release(ObjectId id) {
        auto& slot = ObjectTable::EngineAccess::slots(table_)[id.index];
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        ObjectTable::EngineAccess::freeSlots(table_).push_back(id.index);
    }

private:
    ObjectTable& table_;
};

}  // namespace orbivore
