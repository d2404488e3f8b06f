#include "platform/system/uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace plat::system {
namespace {

// getrandom answers up to 256 bytes whole unless a signal cuts it short.
bool fillRandom(uint8_t* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(out + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(got);
    }
    return true;
}

}  // namespace

bool generateUuid(uint8_t (&bytes)[16])
{
    uint8_t random[16];
    if (!fillRandom(random, sizeof random))
        return false;
    random[6] = uint8_t((random[6] & 0x0F) | 0x40);  // version 4
    random[8] = uint8_t((random[8] & 0x3F) | 0x80);  // variant 10
    std::memcpy(bytes, random, sizeof random);
    return true;
}

}  // namespace plat::system
