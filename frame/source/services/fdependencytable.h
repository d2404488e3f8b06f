// The bookkeeping that both dependency managers share.
//
// FDependencyTable keeps pairs (object, dependant) in buckets chosen by a few
// bits of the object's address. Inside a bucket the pairs are sorted by
// address, so an object's pairs are found by binary search and follow one
// another in the order they were added. It also keeps the deliveries under
// way: each delivery takes a snapshot of the dependants (a few inline, more on
// the heap, no limit), and removing a dependant clears its slots in every
// snapshot of that object, so a running delivery skips it.
//
// FDeferredQueue is the first-in-first-out queue of deferred changes, without
// two equal entries. Each entry holds a reference to its object, so an object
// cannot go away while a change of it waits or is being told.
//
// Neither locks: the manager that owns them calls every operation under its
// own lock, except deliver, which takes that lock itself around each step and
// calls the dependants without it.
#pragma once

#include "base/cmtorderedarray.h"
#include "services/fmutex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

template <typename Object, typename Dependant>
class FDependencyTable {
public:
    struct Pair {
        Object* object = nullptr;
        Dependant* dependant = nullptr;

        // Pairs sort by the object's address; equal means "of the same object".
        bool operator==(const Pair& other) const { return object == other.object; }
        bool operator>(const Pair& other) const {
            return reinterpret_cast<std::uintptr_t>(object) > reinterpret_cast<std::uintptr_t>(other.object);
        }
    };

    // A delivery under way and the snapshot of dependants it tells.
    struct FUpdateData {
        explicit FUpdateData(Object* object) : object(object) {}
        FUpdateData(const FUpdateData&) = delete;
        FUpdateData& operator=(const FUpdateData&) = delete;

        Object* object;
        Dependant** dependants = nullptr;
        int32 count = 0;
        std::array<Dependant*, 16> inlineSlots{};
        std::vector<Dependant*> heapSlots;
    };

    // bucketBits: log2 of the bucket count; shift: the lowest address bit used.
    FDependencyTable(int32 bucketBits, int32 shift)
        : mask((std::uintptr_t(1) << bucketBits) - 1),
          shift(shift),
          buckets(std::make_unique<CmTOrderedArray<Pair>[]>(size_t(1) << bucketBits)) {}

    // False when the bucket cannot grow.
    bool add(Object* object, Dependant* dependant) { return bucketOf(object).add(Pair{object, dependant}); }

    // Removes the pairs of object with dependant; a null object stands for
    // every object, a null dependant for every dependant; firstOnly stops at
    // the first pair removed. Answers the number removed.
    int32 remove(Object* object, Dependant* dependant, bool firstOnly) {
        if (object) return removeFrom(bucketOf(object), object, dependant, firstOnly);
        int32 removed = 0;
        for (std::uintptr_t i = 0; i <= mask; ++i) {
            removed += removeFrom(buckets[i], nullptr, dependant, firstOnly);
            if (firstOnly && removed > 0) break;
        }
        return removed;
    }

    bool has(Object* object) const { return bucketOf(object).indexOf(Pair{object, nullptr}) >= 0; }

    // Clears dependant from the snapshots of object's deliveries (every
    // delivery for a null object; every slot for a null dependant).
    void forget(Object* object, Dependant* dependant) {
        for (FUpdateData* update : deliveries) {
            if (object && update->object != object) continue;
            for (int32 i = 0; i < update->count; ++i) {
                if (!dependant || update->dependants[i] == dependant) update->dependants[i] = nullptr;
            }
        }
    }

    bool isDelivering(Object* object) const {
        return std::any_of(deliveries.begin(), deliveries.end(),
                           [object](const FUpdateData* update) { return update->object == object; });
    }

    // Calls tell(dependant) for every dependant of object in pair order,
    // skipping those removed meanwhile; lock guards the table. Answers the
    // number of dependants told.
    template <typename Tell>
    int32 deliver(FMutex& lock, Object* object, Tell&& tell) {
        FUpdateData update(object);
        {
            std::lock_guard guard(lock);
            if (!snapshot(update)) return 0;
            deliveries.push_back(&update);
        }
        const Withdrawal withdrawal{*this, lock, &update};
        int32 told = 0;
        for (int32 i = 0; i < update.count; ++i) {
            Dependant* dependant = nullptr;
            {
                std::lock_guard guard(lock);
                dependant = update.dependants[i];
            }
            if (!dependant) continue;
            tell(dependant);
            ++told;
        }
        return told;
    }

private:
    // Takes a delivery off the list when it ends, also by an exception.
    struct Withdrawal {
        FDependencyTable& table;
        FMutex& lock;
        FUpdateData* update;
        ~Withdrawal() {
            std::lock_guard guard(lock);
            auto& list = table.deliveries;
            list.erase(std::find(list.rbegin(), list.rend(), update).base() - 1);
        }
    };

    CmTOrderedArray<Pair>& bucketOf(const Object* object) const {
        return buckets[(reinterpret_cast<std::uintptr_t>(object) >> shift) & mask];
    }

    // Fills the snapshot with object's dependants; false when it has none.
    bool snapshot(FUpdateData& update) const {
        CmTOrderedArray<Pair>& bucket = bucketOf(update.object);
        const int32 first = bucket.indexOf(Pair{update.object, nullptr});
        if (first < 0) return false;
        int32 end = first;
        while (end < bucket.count() && bucket.at(end).object == update.object) ++end;
        update.count = end - first;
        if (update.count <= int32(update.inlineSlots.size())) {
            update.dependants = update.inlineSlots.data();
        } else {
            update.heapSlots.resize(size_t(update.count));
            update.dependants = update.heapSlots.data();
        }
        for (int32 i = 0; i < update.count; ++i) update.dependants[i] = bucket.at(first + i).dependant;
        return true;
    }

    static int32 removeFrom(CmTOrderedArray<Pair>& bucket, Object* object, Dependant* dependant, bool firstOnly) {
        int32 removed = 0;
        int32 i = object ? bucket.indexOf(Pair{object, nullptr}) : 0;
        if (i < 0) return 0;
        while (i < bucket.count()) {
            const Pair& pair = bucket.at(i);
            if (object && pair.object != object) break;
            if (dependant && pair.dependant != dependant) {
                ++i;
                continue;
            }
            bucket.removeAt(i);
            ++removed;
            if (firstOnly) break;
        }
        return removed;
    }

    const std::uintptr_t mask;
    const int32 shift;
    std::unique_ptr<CmTOrderedArray<Pair>[]> buckets;
    std::vector<FUpdateData*> deliveries;
};

template <typename Object>
class FDeferredQueue {
public:
    struct Change {
        Object* object = nullptr;
        int32 message = 0;
    };

    // Gives back the reference of one entry taken out, when it goes.
    struct Held {
        explicit Held(Object* object) : object(object) {}
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { object->release(); }
        Object* const object;
    };

    // Holds the references of entries taken out under the lock and releases
    // them when it goes, which its owner arranges to be after the lock.
    class Released {
    public:
        Released() = default;
        Released(const Released&) = delete;
        Released& operator=(const Released&) = delete;
        ~Released() {
            for (Object* object : objects) object->release();
        }
        void add(Object* object) { objects.push_back(object); }

    private:
        std::vector<Object*> objects;
    };

    bool isEmpty() const { return changes.empty(); }

    bool contains(Object* object, int32 message) const {
        return std::any_of(changes.begin(), changes.end(), [&](const Change& change) {
            return change.object == object && change.message == message;
        });
    }

    // Appends unless an equal entry waits; the entry takes a reference.
    void append(Object* object, int32 message) {
        if (contains(object, message)) return;
        object->addRef();
        changes.push_back(Change{object, message});
    }

    // Appends a change taken out before, with its reference; when an equal
    // entry waits meanwhile, the reference goes to released instead.
    void putBack(const Change& change, Released& released) {
        if (contains(change.object, change.message)) {
            released.add(change.object);
            return;
        }
        changes.push_back(change);
    }

    // The first entry (of object, when given) with its reference; false when there is none.
    bool takeFirst(Object* object, Change& out) {
        const auto found = std::find_if(changes.begin(), changes.end(),
                                        [object](const Change& change) { return !object || change.object == object; });
        if (found == changes.end()) return false;
        out = *found;
        changes.erase(found);
        return true;
    }

    // Takes out every entry of object (every entry for null).
    void removeAll(Object* object, Released& released) {
        std::erase_if(changes, [&](const Change& change) {
            if (object && change.object != object) return false;
            released.add(change.object);
            return true;
        });
    }

private:
    std::deque<Change> changes;
};
