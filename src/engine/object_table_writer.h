#pragma once
// The engine's write access to the handle table.

#include "platform/object_ref.h"

namespace orbivore {

class ObjectTableWriter {
public:
    explicit ObjectTableWriter(ObjectTable& table) : table_(table) {}

    ObjectId allocate(SceneObject* object) {
        std::uint32_t index;
        if (!table_.free_.empty()) {
            index = table_.free_.back();
            table_.free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(table_.slots_.size());
            table_.slots_.emplace_back();
        }
        table_.slots_[index].object = object;
        return {index, table_.slots_[index].generation};
    }

    void bind(ObjectId id, SceneObject* object) { table_.slots_[id.index].object = object; }

    // Every handle to the slot reads as none from now on.
    void release(ObjectId id) {
        auto& slot = table_.slots_[id.index];
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;
        table_.free_.push_back(id.index);
    }

private:
    ObjectTable& table_;
};

}  // namespace orbivore
