// QuenlowGeneric: direct form I with the state in locals during the block.
#include "curves/optimised/quenlowgeneric.h"

void QuenlowGeneric::release() { delete this; }

bool QuenlowGeneric::processBiquad(int32_t count, const float* src, float* dst, float b0, float b1, float b2,
                                   float a1, float a2, float* x1, float* x2, float* y1, float* y2) {
    if (count <= 0) return true;
    constexpr float kOffset = 1e-9f;
    float px1 = *x1, px2 = *x2, py1 = *y1, py2 = *y2;
    for (int32_t i = 0; i < count; ++i) {
        const float x = src[i];
        const float e = (i & 1) ? -kOffset : kOffset;
        const float y = ((((b0 * x + b1 * px1) + b2 * px2) - a1 * py1) - a2 * py2) + e;
        dst[i] = y;
        px2 = px1;
        px1 = x;
        py2 = py1;
        py1 = y;
    }
    *x1 = px1;
    *x2 = px2;
    *y1 = py1;
    *y2 = py2;
    return true;
}
