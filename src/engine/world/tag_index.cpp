#include "engine/world/tag_index.h"

#include <cstring>

#include "engine/world/engine_access.h"

namespace orbivore::engine {

std::uint64_t TagIndex::hashOf(std::string_view tag) {
    // Tags are short, so at most two loads see them: a tag of eight characters or more by its
    // first and last eight, one of four to seven (most of those asked for every frame) by
    // its first and last four, overlapping so that every character counts, and a shorter one
    // a character at a time. The length is mixed in and two multiplies spread the rest. Tags
    // that differ only in the middle of a long name just share a probe.
    const std::size_t size = tag.size();
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (size >= 8) {
        std::memcpy(&head, tag.data(), 8);
        std::memcpy(&tail, tag.data() + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, tag.data(), 4);
        std::memcpy(&last, tag.data() + size - 4, 4);
        head = (std::uint64_t{first} << 32) | last;
    } else {
        for (const char c : tag)
            head = (head << 8) | static_cast<unsigned char>(c);
    }
    std::uint64_t hash = (head ^ (size * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
    hash = (hash ^ tail ^ (hash >> 32)) * 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 29);
}

namespace {

// Tags are short: comparing in place beats a call to memcmp.
bool same(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

const TagIndex::Entry* TagIndex::find(std::string_view tag) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = hashOf(tag);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0) return nullptr;
        const Entry& entry = entries_[slot - 1];
        if (entry.hash == hash && same(entry.tag, tag)) return &entry;
    }
}

TagIndex::Entry& TagIndex::findOrAdd(std::string_view tag) {
    if (const Entry* found = find(tag)) return const_cast<Entry&>(*found);
    // Keep the table at most half full, so probes stay short and always end.
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t i = entries_[e].hash & mask;
            while (slots_[i] != 0)
                i = (i + 1) & mask;
            slots_[i] = static_cast<std::uint32_t>(e + 1);
        }
    }
    Entry& entry = entries_.emplace_back();
    entry.tag = std::string(tag);
    entry.hash = hashOf(tag);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = entry.hash & mask;
    while (slots_[i] != 0)
        i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(entries_.size());
    return entry;
}

void TagIndex::add(SceneObject& object) {
    Entry& entry = findOrAdd(object.tag());
    access::state(object).tagPlace = static_cast<std::uint32_t>(entry.ids.size());
    entry.ids.push_back(object.ref().id());
    ++entry.live;
}

void TagIndex::remove(SceneObject& object) {
    const Entry* found = find(object.tag());
    if (!found) return;
    Entry& entry = const_cast<Entry&>(*found);
    const std::uint32_t place = access::state(object).tagPlace;
    if (place >= entry.ids.size() || !(entry.ids[place] == object.ref().id())) return;
    entry.ids[place] = ObjectId{};
    --entry.live;
    while (entry.first < entry.ids.size() && entry.ids[entry.first].generation == 0)
        ++entry.first;
    const std::size_t gaps = entry.ids.size() - entry.live;
    if (entry.live == 0) {
        entry.ids.clear();
        entry.first = 0;
    } else if (gaps > 32 && gaps > entry.live) {
        closeUp(entry);
    }
}

void TagIndex::closeUp(Entry& entry) {
    std::size_t kept = 0;
    for (std::size_t i = entry.first; i < entry.ids.size(); ++i) {
        const ObjectId id = entry.ids[i];
        if (id.generation == 0) continue;
        // Every object in the index is active, so its handle resolves.
        access::state(*table_.resolve(id)).tagPlace = static_cast<std::uint32_t>(kept);
        entry.ids[kept++] = id;
    }
    entry.ids.resize(kept);
    entry.first = 0;
}

ObjectId TagIndex::first(std::string_view tag) const {
    const Entry* entry = find(tag);
    if (!entry || entry->live == 0) return {};
    return entry->ids[entry->first];
}

std::size_t TagIndex::count(std::string_view tag) const {
    const Entry* entry = find(tag);
    return entry ? entry->live : 0;
}

}  // namespace orbivore::engine
