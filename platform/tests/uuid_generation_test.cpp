#include "platform/system/uuid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>

namespace {

using Bytes = std::array<uint8_t, 16>;

Bytes generate()
{
    uint8_t raw[16] = {};
    EXPECT_TRUE(plat::system::generateUuid(raw));
    Bytes bytes;
    std::memcpy(bytes.data(), raw, 16);
    return bytes;
}

TEST(UuidGeneration, CarriesTheVersionFourLayout)
{
    for (int i = 0; i < 64; ++i) {
        const Bytes id = generate();
        EXPECT_EQ(id[6] >> 4, 4);
        EXPECT_EQ(id[8] >> 6, 2);
    }
}

TEST(UuidGeneration, SuccessiveIdentifiersDiffer)
{
    std::set<Bytes> seen;
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(seen.insert(generate()).second);
}

}  // namespace
