// Media attribute sets and lists: typed values with flag words, deleted
// marks, copies that clone objects and leave out transient values, and the
// host classes that make both.
#include "media/attributes/pattributes.h"
#include "media/attributes/pattributeslist.h"

#include "base/cmstring.h"
#include "base/ilist.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using OvMedia::AttributeFlag::kDeleted;
using OvMedia::AttributeFlag::kTransient;
using OvMedia::PAttributes;

TEST(MediaAttributesTest, TypedValuesWithFlags) {
    PAttributes attributes;
    EXPECT_EQ(attributes.setFloat("AudioSampleRate", 48000.0, OvMedia::AttributeFlag::kFlag1), kResultOk);
    EXPECT_EQ(attributes.setInt("AudioChannels", 2), kResultOk);
    EXPECT_EQ(attributes.setString("MediaType", "Audio", OvMedia::AttributeFlag::kFlag2), kResultOk);
    double rate = 0;
    int64 channels = 0;
    EXPECT_TRUE(attributes.getFloat("AudioSampleRate", rate));
    EXPECT_TRUE(attributes.getInt("AudioChannels", channels));
    EXPECT_EQ(rate, 48000.0);
    EXPECT_EQ(channels, 2);
    EXPECT_STREQ(attributes.getString("MediaType"), "Audio");
    EXPECT_FALSE(attributes.getInt("MediaType", channels)) << "a text is not an integer";
    int32 flags = 0;
    ASSERT_EQ(attributes.getFlags("MediaType", flags), kResultOk);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(attributes.setFlags("MediaType", 1 | 8), kResultOk);
    attributes.getFlags("MediaType", flags);
    EXPECT_EQ(flags, 9);
    FVariantValue missing;
    EXPECT_NE(attributes.get("Nothing", missing), kResultOk);
    EXPECT_NE(attributes.getFlags("Nothing", flags), kResultOk);
    EXPECT_EQ(attributes.setFlags("Nothing", 1), kResultFalse);
}

TEST(MediaAttributesTest, RemovalLeavesADeletedMark) {
    PAttributes attributes;
    attributes.setInt("A", 1);
    attributes.setInt("B", 2);
    ASSERT_EQ(attributes.remove("A"), kResultOk);
    EXPECT_FALSE(attributes.has("A"));
    EXPECT_EQ(attributes.count(), 2);
    int32 flags = 0;
    ASSERT_EQ(attributes.getFlags("A", flags), kResultOk);
    EXPECT_EQ(flags & kDeleted, kDeleted);
    EXPECT_EQ(attributes.remove("A"), kResultFalse);

    FVariantValue nullObject;
    nullObject.setObject(nullptr, false);
    attributes.set("B", nullObject, 0);
    EXPECT_FALSE(attributes.has("B")) << "a null object removes";

    attributes.setInt("A", 3);
    EXPECT_TRUE(attributes.has("A")) << "setting revives a deleted key";
    attributes.getFlags("A", flags);
    EXPECT_EQ(flags & kDeleted, 0);
    attributes.removeAll();
    EXPECT_EQ(attributes.count(), 0);
}

TEST(MediaAttributesTest, EntriesByIndexCopyTheirKeysWithinTheBuffer) {
    PAttributes attributes;
    attributes.setInt("AudioSampleSize", 24, 2);
    char key[32];
    int32 flags = 0;
    FVariantValue value;
    ASSERT_EQ(attributes.getEntry(0, key, sizeof key, flags, value), kResultOk);
    EXPECT_STREQ(key, "AudioSampleSize");
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(value.intValue, 24);
    char small[15];
    EXPECT_EQ(attributes.getEntry(0, small, sizeof small, flags, value), kResultFalse) << "15 letters need 16 bytes";
    EXPECT_EQ(attributes.getEntry(1, key, sizeof key, flags, value), kResultFalse);
    EXPECT_EQ(attributes.getEntry(-1, key, sizeof key, flags, value), kResultFalse);
}

TEST(MediaAttributesTest, CopiesCloneObjectsAndLeaveOutTransientValues) {
    PAttributes source;
    auto* text = new CmString("take 1");
    FVariantValue object;
    object.setObject(text, true);
    source.set("Name", object, 0);
    source.setInt("TempAttrOriginTimeSamples", 4410, kTransient);
    source.setInt("Gone", 1);
    source.remove("Gone");

    PAttributes copy;
    copy.copyAllFrom(source, false);
    EXPECT_TRUE(copy.has("Name"));
    EXPECT_FALSE(copy.has("TempAttrOriginTimeSamples"));
    EXPECT_FALSE(copy.has("Gone"));
    FVariantValue copied;
    ASSERT_EQ(copy.get("Name", copied), kResultOk);
    EXPECT_NE(copied.object, static_cast<Orvanta::FUnknown*>(text)) << "cloned";
    copy.copyAllFrom(source, true);
    EXPECT_TRUE(copy.has("TempAttrOriginTimeSamples"));

    PAttributes one;
    one.copyFrom("TempAttrOriginTimeSamples", &source);
    one.copyFrom("Absent", &source);
    EXPECT_EQ(one.count(), 1);
    int32 flags = 0;
    one.getFlags("TempAttrOriginTimeSamples", flags);
    EXPECT_EQ(flags, kTransient);

    PAttributes constructed(source);
    EXPECT_EQ(constructed.count(), source.count());
    EXPECT_TRUE(constructed.has("Name"));
}

TEST(MediaAttributesTest, HostClassesMakeSetsAndLists) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(OvMedia::IAttributes::iid.toTUID());
    ASSERT_NE(made, nullptr);
    void* face = nullptr;
    ASSERT_EQ(made->queryInterface(OvMedia::IAttributes::iid.toTUID(), &face), kResultOk);
    auto* set = static_cast<OvMedia::IAttributes*>(face);
    made->release();
    FVariantValue value;
    value.setInt(7);
    set->set("AudioMarkerStart", value, 0);

    Orvanta::FUnknown* madeList = FHostClasses::createObject(Orvanta::IList::iid.toTUID());
    ASSERT_NE(madeList, nullptr);
    ASSERT_EQ(madeList->queryInterface(Orvanta::IList::iid.toTUID(), &face), kResultOk);
    auto* list = static_cast<Orvanta::IList*>(face);
    madeList->release();
    EXPECT_EQ(list->add(set), kResultOk);
    EXPECT_EQ(list->add(nullptr), kResultFalse);
    set->release();
    ASSERT_EQ(list->count(), 1);
    ASSERT_EQ(list->at(0)->queryInterface(OvMedia::IAttributes::iid.toTUID(), &face), kResultOk);
    auto* held = static_cast<OvMedia::IAttributes*>(face);
    EXPECT_TRUE(held->has("AudioMarkerStart")) << "the list keeps the set alive";
    EXPECT_EQ(list->at(1), nullptr);
    EXPECT_EQ(list->remove(held), kResultOk);
    EXPECT_EQ(list->remove(held), kResultFalse);
    EXPECT_EQ(list->count(), 0);
    held->release();
    list->release();
}

}  // namespace
