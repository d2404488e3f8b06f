// The block scheme of Brastel::delayLine, shared by the portable object and
// the library's variants, which differ only in how a read run is copied out
// of the ring. Each pass writes the longest run that passes neither the read
// position nor the end of the ring, then reads as many samples (in two pieces
// when the read wraps), which gives exactly the per-sample definition:
// ring[(w + k) mod size] = src[k], then dst[k] = ring[(r + k) mod size].
//
// Equal positions cannot make progress in that scheme; by the per-sample
// definition they mean no delay, so they take a path of their own instead of
// spinning. Positions outside the ring are reduced modulo its size.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

namespace ringdelay {

inline int32_t wrapped(int32_t position, int32_t size) {
    const int32_t reduced = position % size;
    return reduced < 0 ? reduced + size : reduced;
}

inline void plainCopy(const float* src, float* dst, int32_t count) {
    std::memcpy(dst, src, size_t(count) * sizeof(float));
}

// ReadCopy(const float* from, float* to, int32_t count) copies a read run.
template <class ReadCopy>
void run(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize, int32_t writePos,
         int32_t readPos, ReadCopy readCopy) {
    if (count <= 0 || ringSize <= 0) return;
    assert(writePos >= 0 && writePos < ringSize && readPos >= 0 && readPos < ringSize);
    int32_t w = wrapped(writePos, ringSize);
    int32_t r = wrapped(readPos, ringSize);
    int32_t remaining = count;
    while (remaining > 0) {
        int32_t n = (w > r || w == r ? ringSize : r) - w;
        if (n > remaining) n = remaining;
        plainCopy(src, ring + w, n);
        if (w == r) {
            plainCopy(src, dst, n);  // write and read at the same place: no delay
            r += n;
        } else {
            const int32_t m = n < ringSize - r ? n : ringSize - r;
            readCopy(ring + r, dst, m);
            r += m;
            if (r >= ringSize) r -= ringSize;
            if (n > m) {
                readCopy(ring + r, dst + m, n - m);
                r += n - m;
            }
        }
        if (r >= ringSize) r -= ringSize;
        w += n;
        if (w >= ringSize) w -= ringSize;
        src += n;
        dst += n;
        remaining -= n;
    }
}

}  // namespace ringdelay
