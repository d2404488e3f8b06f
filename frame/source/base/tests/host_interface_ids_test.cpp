// The host's plug-in interface identifiers: exact bytes, and no two alike.
#include "base/hostinterfaceids.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

namespace Ids = Orvanta::HostInterfaceIds;

TEST(HostInterfaceIds, BytesAreTheWordsMostSignificantFirst) {
    const struct {
        const Orvanta::FUID& id;
        const char* digits;
    } cases[] = {
        {Ids::kValue, "0466B780A08611D5BECC00A0C9A636BC"},
        {Ids::kViewBuilder, "53D29FE8ED00400B9E6D4DD80444B116"},
        {Ids::kPolygon, "5C208435B7864DC6BD23ED67324F04E1"},
        {Ids::kUnused22, "BA4A53577FBD4845AC119E97FE77D756"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id.toString(), c.digits);
    const uint8 expected[16] = {0x04, 0x66, 0xB7, 0x80, 0xA0, 0x86, 0x11, 0xD5,
                                0xBE, 0xCC, 0x00, 0xA0, 0xC9, 0xA6, 0x36, 0xBC};
    EXPECT_TRUE(Ids::kValue.matches(expected));
}

TEST(HostInterfaceIds, TwentyTwoDistinctIdentifiers) {
    ASSERT_EQ(std::size(Ids::kAll), 22u);
    for (size_t i = 0; i < std::size(Ids::kAll); ++i)
        for (size_t j = i + 1; j < std::size(Ids::kAll); ++j)
            EXPECT_NE(*Ids::kAll[i], *Ids::kAll[j]) << i << " " << j;
}

}  // namespace
