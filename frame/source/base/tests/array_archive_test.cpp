// The binary records of the arrays: CmArray's grow delta before the container
// record, CmOrderedArray's container record alone, and reading records whose
// objects do not fit the array's capacity.
#include "base/cmarray.h"
#include "base/cmorderedarray.h"
#include "base/cmstring.h"
#include "recordarchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}

template <class Array>
void fillOwned(Array& array, std::initializer_list<const char*> texts) {
    array.setOwnership(CmContainer::kOwned);
    for (const char* text : texts)
        array.add(new CmString(text));
}

// Writes the array to a new big-endian stream.
void store(const CmContainer& array, FMemoryStream& stream) {
    stream.byteOrder = FStreamer::kBigEndian;
    RecordArchive archive(&stream, true);
    ASSERT_TRUE(array.write(&archive));
    stream.rewind();
}

bool load(CmContainer& array, FMemoryStream& stream) {
    RecordArchive archive(&stream, false);
    return array.read(&archive);
}

std::vector<std::string> textsOf(const CmContainer& array) {
    std::vector<std::string> texts;
    for (int32 i = 0; i < array.size(); ++i)
        texts.push_back(static_cast<CmString*>(array.at(i))->text());
    return texts;
}

}  // namespace

TEST(ArrayArchive, EmptyArrayRecord) {
    FMemoryStream stream;
    store(CmArray(0, 10), stream);
    EXPECT_EQ(contents(stream), (Bytes{0, 0, 0, 10, 0, 0, 0, 0, 0, 0}));

    FMemoryStream ordered;
    CmOrderedArray owning(4, 4);
    owning.setOwnership(CmContainer::kOwned);
    store(owning, ordered);
    EXPECT_EQ(contents(ordered), (Bytes{0, 1, 0, 0, 0, 0}));
}

TEST(ArrayArchive, RoundTripKeepsGrowDeltaModeAndElements) {
    CmArray array(3, 7);
    fillOwned(array, {"b", "a", "c"});
    FMemoryStream stream;
    store(array, stream);

    CmArray back;
    ASSERT_TRUE(load(back, stream));
    EXPECT_EQ(back.getGrowDelta(), 7);
    EXPECT_EQ(back.getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(textsOf(back), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(ArrayArchive, ReadingKeepsEveryObjectEvenWithoutGrowDelta) {
    CmArray array(4, 0);
    fillOwned(array, {"a", "b", "c", "d"});
    FMemoryStream stream;
    store(array, stream);
    CmArray small(1, 0);
    ASSERT_TRUE(load(small, stream));
    EXPECT_EQ(textsOf(small), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(small.count(), 4);
    EXPECT_EQ(small.getGrowDelta(), 0);

    CmOrderedArray ordered(4, 0);
    fillOwned(ordered, {"d", "b", "c", "a"});
    FMemoryStream orderedStream;
    store(ordered, orderedStream);
    CmOrderedArray none(0, 0);
    ASSERT_TRUE(load(none, orderedStream));
    EXPECT_EQ(textsOf(none), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(none.count(), 4);
}

TEST(ArrayArchive, BadRecordsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<std::string> kept;
    } cases[] = {
        {"negative grow delta", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, {"old"}},
        {"cut grow delta", {0, 0}, {"old"}},
        {"objects missing", {0, 0, 0, 1, 0, 1, 0, 0, 0, 3}, {"old"}},
    };
    for (const Case& c : cases) {
        FMemoryStream stream;
        stream.byteOrder = FStreamer::kBigEndian;
        stream.writeRaw(c.bytes.data(), int64(c.bytes.size()));
        stream.rewind();
        CmArray array(1, 1);
        fillOwned(array, {"old"});
        EXPECT_FALSE(load(array, stream)) << c.what;
        EXPECT_EQ(textsOf(array), c.kept) << c.what;
    }
}
