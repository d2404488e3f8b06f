// ULineBatch. Only the last collected line is considered for joining, which
// is what the image painters need: they emit lines in drawing order.
#include "guihelpers/ulinebatch.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int32 kValuesPerLine = 4;

// Whether [start, end] and the stored range [low, high] touch or overlap,
// widening the stored range when so.
bool extendRange(int32& low, int32& high, int32 start, int32 end) {
    if (start >= low && start <= high) {
        high = std::max(high, end);
        return true;
    }
    if (end >= low && end <= high) {
        low = std::min(low, start);
        return true;
    }
    return false;
}

}  // namespace

void ULineBatch::prepare(ILineDevice* newDevice, int32 segments) {
    device = newDevice;
    if (device) setPen(device->getPen());
    const int32 lines = std::clamp(segments, 1, INT32_MAX / kValuesPerLine);
    store = std::make_unique<int32[]>(size_t(lines) * kValuesPerLine);
    capacity = lines * kValuesPerLine;
    used = 0;
}

void ULineBatch::setPen(const LinePen& newPen) {
    pen = newPen;
    pen.batched = 1;
}

bool ULineBatch::extendVertical(int32 x, int32 y1, int32 y2) {
    int32* last = &store[used - kValuesPerLine];
    return last[0] == last[2] && last[0] == x && extendRange(last[1], last[3], y1, y2);
}

bool ULineBatch::extendHorizontal(int32 y, int32 x1, int32 x2) {
    int32* last = &store[used - kValuesPerLine];
    return last[1] == last[3] && last[1] == y && extendRange(last[0], last[2], x1, x2);
}

void ULineBatch::addLine(int32 x1, int32 y1, int32 x2, int32 y2) {
    if (!store) return;
    if (y1 == y2 && x1 > x2) std::swap(x1, x2);
    if (x1 == x2 && y1 > y2) std::swap(y1, y2);
    if (used > 0) {
        if (x1 == x2 && extendVertical(x1, y1, y2)) return;
        if (y1 == y2 && extendHorizontal(y1, x1, x2)) return;
    }
    int32* slot = &store[used];
    slot[0] = x1;
    slot[1] = y1;
    slot[2] = x2;
    slot[3] = y2;
    used += kValuesPerLine;
    if (used == capacity) flush();
}

void ULineBatch::flush() {
    if (used == 0) return;
    if (device) {
        device->setPen(pen);
        device->drawLines(store.get(), used);
    }
    used = 0;
}

void ULineBatch::finish() {
    flush();
    store.reset();
    capacity = 0;
    pen = LinePen();
}
