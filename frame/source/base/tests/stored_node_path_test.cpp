// Stored node paths: "CONT" markers and ids, read in the byte order the
// first marker shows, and paths that end early.
#include "base/fnodeid.h"

#include "base/fnode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Writes markers and ids in the given byte order, then gives the path back
// the order a new stored path has.
void writePath(FNodeID& path, int16 order, std::initializer_list<const char*> ids) {
    path.byteOrder = order;
    for (const char* id : ids) {
        path.writeInt32(FNodeID::kContinueMarker);
        Orvanta::String(id).writeToStream(path);
    }
    path.byteOrder = Orvanta::FStreamer::kBigEndian;
}

std::string read(FNodeID& path, bool includeFirst, bool* ok = nullptr) {
    Orvanta::String out;
    const bool result = path.getPath(out, includeFirst);
    if (ok) *ok = result;
    return out.text();
}

TEST(StoredNodePath, ReadsBothByteOrders) {
    for (int16 order : {Orvanta::FStreamer::kBigEndian, Orvanta::FStreamer::kLittleEndian}) {
        FNodeID path;
        writePath(path, order, {"Root", "Effects", "Delay"});
        bool ok = false;
        EXPECT_EQ(read(path, false, &ok), "Effects\\Delay") << order;
        EXPECT_TRUE(ok);
        EXPECT_EQ(read(path, true), "Root\\Effects\\Delay") << order;
        EXPECT_EQ(path.byteOrder, Orvanta::FStreamer::kBigEndian);
    }
}

TEST(StoredNodePath, NewPathsAreBigEndian) {
    FNodeID path;
    EXPECT_EQ(path.byteOrder, Orvanta::FStreamer::kBigEndian);
    path.writeInt32(FNodeID::kContinueMarker);
    EXPECT_EQ(std::string(path.getData(), 4), "CONT");
}

TEST(StoredNodePath, PathsThatEndEarlyAreComplete) {
    FNodeID path;
    writePath(path, Orvanta::FStreamer::kBigEndian, {"Root", "A"});
    path.writeInt32(0);  // not a marker: the end
    writePath(path, Orvanta::FStreamer::kBigEndian, {"Ignored"});
    EXPECT_EQ(read(path, true), "Root\\A");

    FNodeID cut;
    writePath(cut, Orvanta::FStreamer::kBigEndian, {"Root", "A", "B"});
    cut.setSize(cut.getSize() - 2);  // the last id is cut short
    EXPECT_EQ(read(cut, true), "Root\\A");

    FNodeID markerOnly;
    markerOnly.writeInt32(FNodeID::kContinueMarker);
    bool ok = false;
    EXPECT_EQ(read(markerOnly, true, &ok), "");
    EXPECT_TRUE(ok);
}

TEST(StoredNodePath, AWrongFirstMarkerFails) {
    FNodeID empty;
    bool ok = true;
    read(empty, true, &ok);
    EXPECT_FALSE(ok);

    FNodeID wrong;
    wrong.writeInt32(0x12345678);
    Orvanta::String("Root").writeToStream(wrong);
    read(wrong, true, &ok);
    EXPECT_FALSE(ok);
}

TEST(StoredNodePath, FindsTheNodeFromTheRoot) {
    FNode root;
    auto* effects = new FNode;
    effects->setUniqueId("Effects");
    root.addChild(effects);
    auto* delay = new FNode;
    delay->setUniqueId("Delay");
    effects->addChild(delay);

    FNodeID path;
    writePath(path, Orvanta::FStreamer::kLittleEndian, {"Root", "Effects", "Delay"});
    EXPECT_EQ(root.findChildByPath(read(path, false).c_str(), true), delay);
}

TEST(StoredNodePath, EqualWhenTheBytesAreEqual) {
    FNodeID one, two, other;
    writePath(one, Orvanta::FStreamer::kBigEndian, {"Root", "A"});
    writePath(two, Orvanta::FStreamer::kBigEndian, {"Root", "A"});
    writePath(other, Orvanta::FStreamer::kBigEndian, {"Root", "B"});
    EXPECT_TRUE(one.isEqual(&two));
    EXPECT_FALSE(one.isEqual(&other));
    FNodeID empty, alsoEmpty;
    EXPECT_TRUE(empty.isEqual(&alsoEmpty));

    CmObject* copy = one.clone();
    EXPECT_TRUE(copy->isEqual(&one));
    EXPECT_TRUE(copy->isTypeOf("FMemoryStream"));
    EXPECT_EQ(static_cast<FNodeID*>(copy)->byteOrder, Orvanta::FStreamer::kBigEndian);
    copy->release();
}

}  // namespace
