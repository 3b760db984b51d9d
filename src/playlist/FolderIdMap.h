#pragma once
// A map from folder ids to values for the search's bookkeeping, which looks up every folder it
// meets: its slots lie side by side (open addressing, linear probing, a power-of-two number of
// them, at most half used), so a look-up costs a multiplication and mostly one cache line,
// where std::unordered_map costs a division and a node elsewhere in memory.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "playlist/FolderReading.h"

namespace rondeka {

template <typename T>
class FolderIdMap {
public:
    // The value for id, made (value-initialised) if there is none; inserted is set to whether
    // it was.
    T& Get(const FolderId& id, bool& inserted) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t at = Home(id);
        while (slots_[at].used) {
            if (slots_[at].id == id) {
                inserted = false;
                return slots_[at].value;
            }
            at = Next(at);
        }
        slots_[at].used = true;
        slots_[at].id = id;
        slots_[at].value = T{};
        ++count_;
        inserted = true;
        return slots_[at].value;
    }
    T& operator[](const FolderId& id) {
        bool inserted;
        return Get(id, inserted);
    }

    // The value for id; nullptr when there is none.
    T* Find(const FolderId& id) {
        if (slots_.empty()) return nullptr;
        for (size_t at = Home(id); slots_[at].used; at = Next(at)) {
            if (slots_[at].id == id) return &slots_[at].value;
        }
        return nullptr;
    }

    void Erase(const FolderId& id) {
        if (slots_.empty()) return;
        size_t hole = Home(id);
        while (slots_[hole].used && !(slots_[hole].id == id)) hole = Next(hole);
        if (!slots_[hole].used) return;
        // Moves back every later entry of the run that may fill the hole, so that no look-up
        // meets an empty slot before its entry.
        for (size_t at = Next(hole); slots_[at].used; at = Next(at)) {
            const size_t home = Home(slots_[at].id);
            // The entry may move to the hole unless its home lies after the hole, up to at.
            const bool homeBetween =
                hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
            if (homeBetween) continue;
            slots_[hole].id = slots_[at].id;
            slots_[hole].value = std::move(slots_[at].value);
            hole = at;
        }
        slots_[hole].used = false;
        slots_[hole].value = T{};
        --count_;
    }

    void Clear() {
        slots_.clear();
        count_ = 0;
    }
    size_t size() const { return count_; }

private:
    struct Slot {
        FolderId id;
        bool used = false;
        T value{};
    };

    size_t Home(const FolderId& id) const {
        const uint64_t mixed = FolderIdHash()(id) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(mixed >> shift_);
    }
    size_t Next(size_t at) const { return (at + 1) & (slots_.size() - 1); }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t capacity = old.empty() ? 64 : old.size() * 2;
        slots_ = std::vector<Slot>(capacity);
        shift_ = 64;
        for (size_t size = capacity; size > 1; size /= 2) --shift_;
        count_ = 0;
        for (Slot& slot : old) {
            if (slot.used) (*this)[slot.id] = std::move(slot.value);
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    int shift_ = 64;
};

}  // namespace rondeka
