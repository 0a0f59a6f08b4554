#pragma once
// The world's index of active objects by tag: the first, all and the count of a tag, in the
// order the objects became active.
//
// Design note. Game code asks for tags every frame (three lookups per component is common),
// so a lookup hashes the tag once with an inline hash and probes a small open-addressed
// table of the tags ever seen (tags are few, and an entry stays when its last object goes).
// Each tag's objects sit in a list in joining order; an object that leaves leaves a gap
// (generation 0) found through the place it keeps in its state, so leaving costs the same
// for any number of objects. A list is closed up when its gaps outnumber its objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object_ref.h"

namespace orbivore::engine {

class TagIndex {
public:
    explicit TagIndex(const ObjectTable& table) : table_(table) {}

    void add(SceneObject& object);
    void remove(SceneObject& object);

    ObjectId first(std::string_view tag) const;
    std::size_t count(std::string_view tag) const;
    // Calls `before(count)` once, then `visit(id)` for each object, in joining order.
    template <class Before, class Visit>
    void forEach(std::string_view tag, Before before, Visit visit) const {
        const Entry* entry = find(tag);
        if (!entry || entry->live == 0) return;
        before(entry->live);
        for (std::size_t i = entry->first; i < entry->ids.size(); ++i)
            if (entry->ids[i].generation != 0) visit(entry->ids[i]);
    }

private:
    struct Entry {
        std::string tag;
        std::uint64_t hash = 0;
        std::vector<ObjectId> ids;  // joining order; gaps have generation 0
        std::size_t live = 0;
        std::size_t first = 0;  // no object before this place
    };

    static std::uint64_t hashOf(std::string_view tag);
    const Entry* find(std::string_view tag) const;
    Entry& findOrAdd(std::string_view tag);
    void closeUp(Entry& entry);

    const ObjectTable& table_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // entry index + 1, 0 empty; a power of two long
};

}  // namespace orbivore::engine
