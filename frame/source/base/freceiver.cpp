// FReceiver: numbers drawn from one process-wide identifier set.
#include "base/freceiver.h"

#include "base/fidset.h"

#include <mutex>

CM_DEFINE_CLASS(FReceiver)

namespace {

constexpr int32 kGrowthStep = 128;

// Receivers may go on any thread that drops the last reference, so the set is
// guarded. Made on first use, which precedes every receiver that can release
// a number, so it outlives them all.
struct ReceiverNumbers {
    std::mutex lock;
    FIDSet numbers{FReceiver::kFirstNumber, kGrowthStep};
};

ReceiverNumbers& receiverNumbers() {
    static ReceiverNumbers set;
    return set;
}

int32 drawNumber() {
    ReceiverNumbers& set = receiverNumbers();
    std::lock_guard guard(set.lock);
    return set.numbers.allocate();
}

}  // namespace

FReceiver::FReceiver(uint32 value) : number(drawNumber()), value(value) {}

FReceiver::~FReceiver() {
    ReceiverNumbers& set = receiverNumbers();
    std::lock_guard guard(set.lock);
    set.numbers.release(number);
}

int32 FReceiver::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const int32 otherNumber = static_cast<const FReceiver*>(other)->number;
    return otherNumber == number ? 0 : (otherNumber < number ? 1 : -1);
}
