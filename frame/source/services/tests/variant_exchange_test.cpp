// A variant's exchanges with the outside: the plug-in record FVariantValue,
// the observable values of the GUI, and its attribute form.
#include "base/cmstring.h"
#include "base/fattributes.h"
#include "services/cmvariant.h"
#include "services/tests/countedforeign.h"
#include "services/tests/recordingvalue.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(PlugVariant, PointsAtTextsAndObjectsWithoutOwningThem) {
    CmString string("object");
    CmVariant variant;
    variant.setObject(&string);
    FVariantValue record = variant.toPlugVariant();
    EXPECT_EQ(record.type, FVariantValue::kObject);
    EXPECT_EQ(record.object, &string);
    EXPECT_EQ(string.getRefCount(), 1);

    variant.setString("text", true);
    variant.copyToPlugVariant(record);
    EXPECT_EQ(record.type, FVariantValue::kString);
    EXPECT_EQ(record.string, variant.getText());
}

TEST(PlugVariant, MapsNumbersAndNothing) {
    CmVariant variant;
    FVariantValue record;
    record.setString("owned before", true);  // cleared first, so nothing leaks
    variant.copyToPlugVariant(record);
    EXPECT_EQ(record.type, FVariantValue::kEmpty);
    EXPECT_EQ(record.intValue, 0);

    variant.setInt(-5);
    variant.copyToPlugVariant(record);
    EXPECT_EQ(record.type, FVariantValue::kInteger);
    EXPECT_EQ(record.intValue, -5);

    variant.setFloat(0.25);
    variant.copyToPlugVariant(record);
    EXPECT_EQ(record.type, FVariantValue::kFloat);
    EXPECT_EQ(record.floatValue, 0.25);

    variant.setObject(nullptr);
    variant.copyToPlugVariant(record);
    EXPECT_EQ(record.type, FVariantValue::kEmpty);
}

TEST(PlugVariant, AssignedTextsAreOwnedCopies) {
    FVariantValue record;
    record.setString("from plug-in", false);
    CmVariant variant;
    variant.assignPlugVariant(record);
    EXPECT_EQ(variant.getType(), CmVariant::kText | CmVariant::kOwned);
    EXPECT_NE(variant.getText(), record.string);
    EXPECT_STREQ(variant.getText(), "from plug-in");

    record.setString(nullptr, false);
    variant.assignPlugVariant(record);
    EXPECT_STREQ(variant.getText(), "");
}

TEST(PlugVariant, AssignedNumbersAndObjects) {
    FVariantValue record;
    CmVariant variant;
    record.setFloat(1.5);
    variant.assignPlugVariant(record);
    EXPECT_EQ(variant.kind(), CmVariant::kFloat);
    EXPECT_EQ(variant.getFloat(), 1.5);

    record.setInt(9);
    variant.assignPlugVariant(record);
    EXPECT_EQ(variant.kind(), CmVariant::kInteger);
    EXPECT_EQ(variant.getInt(), 9);

    CountedForeign foreign;
    record.setObject(&foreign, false);
    variant.assignPlugVariant(record);
    EXPECT_NE(variant.getObject("CmDelegatingUnknown"), nullptr);
    EXPECT_EQ(foreign.references, 2);

    record.clear();
    record.type = 512;
    record.intValue = 77;
    variant.assignPlugVariant(record);
    EXPECT_TRUE(variant.isEmpty());
    EXPECT_EQ(foreign.references, 1);
}

TEST(ValueApplication, EachKindReachesTheMatchingSetter) {
    struct Case {
        std::function<void(CmVariant&)> make;
        std::string plain;
        std::string floating;
    };
    CmString string("object text");
    const std::vector<Case> cases = {
        {[](CmVariant& v) { v.setFloat(2.75); }, "int:2", "float:2.750000"},
        {[](CmVariant& v) { v.setFloat(-1e12); }, "int:-2147483648", "float:-999999995904.000000"},
        {[](CmVariant& v) { v.setString("7 dB", false); }, "text:7 dB", "text:7 dB"},
        {[](CmVariant& v) { v.setString(nullptr, false); }, "text:", "text:"},
        {[](CmVariant& v) { v.setInt((int64(1) << 32) + 5); }, "int:5", "int:5"},
        {[](CmVariant&) {}, "text:", "text:"},
        {[&string](CmVariant& v) { v.setObject(&string); }, "text:object text", "text:object text"},
    };
    for (const Case& c : cases) {
        CmVariant variant;
        c.make(variant);
        RecordingValue plain;
        RecordingFloatValue floating;
        variant.applyToValue(&plain);
        variant.applyToValue(&floating);
        EXPECT_EQ(plain.calls, std::vector<std::string>{c.plain});
        EXPECT_EQ(floating.calls, std::vector<std::string>{c.floating});
    }
    CmVariant variant;
    variant.applyToValue(nullptr);
}

// Stores a variant and restores it into a fresh one.
void roundTrip(const CmVariant& source, CmVariant& target) {
    auto* attributes = new FAttributes;
    ASSERT_TRUE(source.storeAttributes(attributes));
    EXPECT_EQ(attributes->intValue(CmVariant::kTypeKey), source.getType());
    EXPECT_TRUE(target.restoreAttributes(attributes));
    attributes->release();
}

TEST(VariantAttributes, RoundTripsEveryKind) {
    const std::vector<std::function<void(CmVariant&)>> makers = {
        [](CmVariant&) {},
        [](CmVariant& v) { v.setInt(std::numeric_limits<int64>::min()); },
        [](CmVariant& v) { v.setFloat(-0.125); },
        [](CmVariant& v) { v.setString("stored", true); },
        [](CmVariant& v) { v.setString("borrowed", false); },
    };
    for (const auto& make : makers) {
        CmVariant source;
        make(source);
        CmVariant target;
        roundTrip(source, target);
        EXPECT_EQ(target.kind(), source.kind());
        EXPECT_TRUE(target.isEqual(&source));
        if (source.kind() == CmVariant::kText) {
            EXPECT_EQ(target.getType(), CmVariant::kText | CmVariant::kOwned);
        }
    }
}

TEST(VariantAttributes, RestoredObjectsAreOwned) {
    auto* string = new CmString("kept");
    CmVariant source;
    source.setObject(string);
    CmVariant target;
    roundTrip(source, target);
    string->release();
    EXPECT_EQ(target.getType(), CmVariant::kObject | CmVariant::kOwned);
    const auto* restored = static_cast<const CmString*>(target.getObject("CmString"));
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->text(), "kept");
}

TEST(VariantAttributes, WithoutTypeTheRestoreFailsAndLeavesItEmpty) {
    auto* attributes = new FAttributes;
    attributes->setInt(CmVariant::kIntegerKey, 5);
    CmVariant variant;
    variant.setString("before", true);
    EXPECT_FALSE(variant.restoreAttributes(attributes));
    EXPECT_TRUE(variant.isEmpty());
    EXPECT_FALSE(variant.restoreAttributes(nullptr));
    attributes->release();
}

TEST(VariantAttributes, StrangeTypeWordsNeverFreeAnything) {
    for (const int64 type : {0xFFFF, CmVariant::kText | CmVariant::kObject | CmVariant::kOwned,
                             CmVariant::kInteger | CmVariant::kOwned, CmVariant::kObject | CmVariant::kOwned}) {
        auto* attributes = new FAttributes;
        attributes->setInt(CmVariant::kTypeKey, type);
        attributes->setInt(CmVariant::kIntegerKey, 0x1234);
        CmVariant variant;
        EXPECT_TRUE(variant.restoreAttributes(attributes));
        variant.clear();
        attributes->release();
    }
}

}  // namespace
