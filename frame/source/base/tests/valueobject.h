// Test objects for the containers: a CmObject holding an int, equal to and
// ordered like other ValueObjects by that int, counting its destructions.
#pragma once

#include "base/cmcontainer.h"

#include <vector>

class ValueObject : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(ValueObject, CmObject)

public:
    explicit ValueObject(int32 value = 0) : value(value) {}
    ValueObject(const ValueObject& other) : CmObject(other), value(other.value) {}
    ~ValueObject() override { ++destroyed; }

    bool isEqual(const CmObject* other) const override {
        const auto* that = dynamic_cast<const ValueObject*>(other);
        return that && that->value == value;
    }
    int32 compare(const CmObject* other) const override {
        const int32 that = static_cast<const ValueObject*>(other)->value;
        return value < that ? -1 : value > that ? 1 : 0;
    }

    int32 value;
    static inline int destroyed = 0;
};

// The elements in iterator order.
inline std::vector<CmObject*> elementsOf(const CmContainer& container) {
    std::vector<CmObject*> elements;
    CmIterator* iterator = container.newIterator();
    while (iterator && !iterator->isDone()) elements.push_back(iterator->next());
    delete iterator;
    return elements;
}

// The values of ValueObject elements in iterator order.
inline std::vector<int32> valuesOf(const CmContainer& container) {
    std::vector<int32> values;
    for (CmObject* element : elementsOf(container)) values.push_back(static_cast<ValueObject*>(element)->value);
    return values;
}
