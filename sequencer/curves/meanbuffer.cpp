#include "curves/meanbuffer.h"

#include <algorithm>

CM_DEFINE_CLASS(meanBuffer)

meanBuffer::meanBuffer() : meanBuffer(1, 0) {}

meanBuffer::meanBuffer(uint32 capacity, float decay) : values(std::max(capacity, 1u), 0.0f), decay(decay) {
    // The weight sum belongs to the capacity from the start, so that a mean
    // taken before the first resize does not divide by zero.
    rebuildWeightSum();
}

void meanBuffer::fill(float value, uint32 newCount) {
    std::fill(values.begin(), values.end(), value);
    count = std::min(newCount, getCapacity());
    sum = value * float(count);
    position = 0;
}

float meanBuffer::currentMean() const {
    if (count == 0) return 0;
    return isWeighted() ? sum / weightSum : sum / float(count);
}

void meanBuffer::rebuildWeightSum() {
    if (!isWeighted()) return;
    float power = 1;
    weightSum = 0;
    for (uint32 i = 0; i < getCapacity(); ++i, power *= decay) weightSum += power;
}

void meanBuffer::resize(uint32 newCapacity) {
    const float mean = currentMean();
    values.assign(std::max(newCapacity, 1u), mean);
    count = std::min(count, getCapacity());
    sum = mean * float(count);
    position = count;
    rebuildWeightSum();
    if (position >= getCapacity()) position = 0;
}

void meanBuffer::drop(uint32 n) {
    n = std::min(n, count);
    if (isWeighted()) {
        resize(count - n);
        resize(getCapacity());
        return;
    }
    for (uint32 i = 0; i < n; ++i) {
        if (position >= count) position = 0;
        sum -= values[position];
        std::copy(values.begin() + position + 1, values.begin() + count, values.begin() + position);
        const uint32 formerCount = count--;
        if (getCapacity() > formerCount) position = count;
    }
}
