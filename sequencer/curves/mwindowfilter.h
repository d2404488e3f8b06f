// MWindowFilter multiplies a block by a window function before a spectrum
// analysis. It keeps the table for the block length it last saw and rebuilds
// it when the length or the window type changes.
#pragma once

#include "base/cmobject.h"

#include <vector>

class MWindowFilter : public CmObject {
    CM_DECLARE_CLASS(MWindowFilter, CmObject)

public:
    enum WindowType : uint32 {
        kRectangular = 0,
        kHamming = 1,
        kHann = 2,
        kTriangular = 3,
        kBlackman = 4,
        kBlackmanHarris = 5,
    };
    // The longest table the filter builds.
    static constexpr uint32 kMaxLength = 1u << 20;

    // A 2048-point Hamming window.
    MWindowFilter();
    // An unknown type gives the rectangular window; the length is kept within 1..kMaxLength.
    MWindowFilter(uint32 type, uint32 length);

    // [any-thread, allocates] Builds the table for length points; false, table
    // unchanged, for 0 or more than kMaxLength. One point is the window {1}.
    bool rebuild(uint32 length);
    // [any-thread, allocates] False for the current type or a type above 5.
    bool setWindowType(uint32 type);
    // [any-thread, allocates on a length change] out[i] = window[i] * in[i];
    // in and out may be the same block. False, nothing written, for n <= 0 or
    // n above kMaxLength.
    bool apply(const float* in, float* out, int32 n);

    int32 getLength() const { return int32(window.size()); }
    uint32 getWindowType() const { return windowType; }
    const double* getWindow() const { return window.data(); }

private:
    std::vector<double> window;
    uint32 windowType = kHamming;
};
