// meanBuffer keeps the last values of a series for a plain or a weighted
// mean. A decay strictly between 0 and 1 selects the weighted mode.
#pragma once

#include "base/cmobject.h"

#include <vector>

class meanBuffer : public CmObject {
    CM_DECLARE_CLASS(meanBuffer, CmObject)

public:
    // One slot, plain mode (the state of a buffer made by class name).
    meanBuffer();
    // capacity slots (at least one) set to 0.
    meanBuffer(uint32 capacity, float decay);

    // Every slot becomes value; count = min(count, capacity); sum = value * count.
    void fill(float value, uint32 count);
    // A new capacity (at least 1) whose slots all hold the current mean.
    void resize(uint32 newCapacity);
    // Forgets the oldest n values (at most the count held).
    void drop(uint32 n);

    uint32 getCapacity() const { return uint32(values.size()); }
    uint32 getCount() const { return count; }
    uint32 getPosition() const { return position; }
    float getSum() const { return sum; }
    float getWeightSum() const { return weightSum; }
    float getValueAt(uint32 index) const { return values[index]; }

private:
    bool isWeighted() const { return decay > 0 && decay < 1; }
    float currentMean() const;
    void rebuildWeightSum();

    std::vector<float> values;
    float sum = 0;
    float decay = 0;
    float weightSum = 0;
    uint32 position = 0;
    uint32 count = 0;
};
