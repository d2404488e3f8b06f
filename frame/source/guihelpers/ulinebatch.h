// ULineBatch collects the short horizontal and vertical lines of waveform
// and MIDI part images and hands them to the drawing device in one call when
// its store is full or when it is flushed. A line that continues the last
// collected one on the same vertical or horizontal (touching or overlapping)
// extends it instead of taking room. Used on the drawing thread only.
#pragma once

#include "guihelpers/ilinedevice.h"

#include <memory>

class ULineBatch {
public:
    ULineBatch() = default;
    ULineBatch(const ULineBatch&) = delete;
    ULineBatch& operator=(const ULineBatch&) = delete;

    // Draws into device with a copy of its current pen, in batches of up to
    // segments lines (at least one).
    void prepare(ILineDevice* device, int32 segments);
    // The pen of the following flushes, including lines already collected.
    void setPen(const LinePen& pen);
    // Lines added before prepare or after finish are not drawn.
    void addLine(int32 x1, int32 y1, int32 x2, int32 y2);
    // Draws the collected lines, when there are any, in one call.
    void flush();
    // Flushes and frees the store.
    void finish();

    // The number of int32 values collected: four per line.
    int32 getUsed() const { return used; }

private:
    bool extendVertical(int32 x, int32 y1, int32 y2);
    bool extendHorizontal(int32 y, int32 x1, int32 x2);

    std::unique_ptr<int32[]> store;
    ILineDevice* device = nullptr;
    int32 used = 0;
    int32 capacity = 0;
    LinePen pen;
};
