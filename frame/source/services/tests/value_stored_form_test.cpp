// The stored forms of the base value and its view for plug-ins.
#include "base/fattributes.h"
#include "base/hostinterfaceids.h"
#include "base/tests/storedbytes.h"
#include "storage/hostclasses.h"
#include "storage/tests/streamonlyarchive.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueStoredForm, BinaryFormIsTheIntegerInTheStreamsOrder) {
    for (int16 order : {Orvanta::FStreamer::kBigEndian, Orvanta::FStreamer::kLittleEndian}) {
        FMemoryStream stream;
        stream.byteOrder = order;
        StreamOnlyArchive writer(&stream, true);
        UValue on;
        on.setIntValue(1);
        ASSERT_TRUE(on.write(&writer));
        const Bytes expected = order == Orvanta::FStreamer::kBigEndian ? Bytes{0, 0, 0, 1} : Bytes{1, 0, 0, 0};
        EXPECT_EQ(bytesOf(stream), expected);
        stream.rewind();
        StreamOnlyArchive reader(&stream, false);
        UValue read;
        EXPECT_TRUE(read.read(&reader));
        EXPECT_EQ(read.getIntValue(), 1);
        EXPECT_FALSE(read.read(&reader));  // the stream is used up: the value stays
        EXPECT_EQ(read.getIntValue(), 1);
    }
}

TEST(ValueStoredForm, Attributes) {
    FAttributes attributes;
    UValue on;
    on.setIntValue(1);
    ASSERT_TRUE(on.storeAttributes(&attributes));
    EXPECT_EQ(attributes.intValue("Value"), 1);
    EXPECT_EQ(attributes.intValue("Min"), 0);
    EXPECT_EQ(attributes.intValue("Max"), 1);

    UValue restored;
    EXPECT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getIntValue(), 1);
    FAttributes empty;
    EXPECT_TRUE(restored.restoreAttributes(&empty));
    EXPECT_EQ(restored.getIntValue(), 1);
}

TEST(ValuePlugView, InterfacesLeadToTheValue) {
    auto* value = new UValue;
    for (const Orvanta::FUID* id : {&Orvanta::kFUnknownIID, &Orvanta::IValue::iid, &Orvanta::IValue2::iid,
                                    &Orvanta::HostInterfaceIds::kValue}) {
        void* face = nullptr;
        ASSERT_EQ(value->queryInterface(id->toTUID(), &face), kResultOk);
        EXPECT_EQ(face, static_cast<Orvanta::IValue2*>(value));
        static_cast<Orvanta::IValue2*>(face)->release();
    }
    void* controller = nullptr;
    EXPECT_EQ(value->queryInterface(Orvanta::HostInterfaceIds::kPlugController.toTUID(), &controller), kNoInterface);
    EXPECT_EQ(value->getRefCount(), 1);

    Orvanta::IValue2* face = value;
    face->applyIntValue(1);
    EXPECT_EQ(face->getValue(), 1);
    char buffer[Orvanta::IValue2::kCStringSize];
    face->getCString(buffer);
    EXPECT_STREQ(buffer, "On");
    face->setPlugTarget(nullptr, 6);
    EXPECT_EQ(face->getTag(), 6);
    EXPECT_EQ(face->getTarget(), nullptr);

    Orvanta::FUnknown* handed = UValue::getPlugInterface(value);
    EXPECT_EQ(handed, static_cast<Orvanta::IValue2*>(value));
    EXPECT_EQ(value->getRefCount(), 2);
    handed->release();
    EXPECT_EQ(UValue::getPlugInterface(nullptr), nullptr);
    value->release();
}

TEST(ValuePlugView, PlugInsCreateAPlainValue) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(UValue::kPlainValueClass.toTUID());
    ASSERT_NE(made, nullptr);
    void* face = nullptr;
    ASSERT_EQ(made->queryInterface(Orvanta::IValue2::iid.toTUID(), &face), kResultOk);
    auto* value = static_cast<Orvanta::IValue2*>(face);
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_EQ(value->getMaximum(), 1);
    value->release();
    EXPECT_EQ(made->release(), 0);
}

TEST(ValuePlugView, ARegisteredWrapperStandsInForTheValue) {
    // The wrapper answers IValue for a value it adapts: here, the value itself.
    FHostClasses::registerWrapper("UValue", [](CmObject* object) -> Orvanta::FUnknown* {
        object->addRef();
        return static_cast<Orvanta::IValue2*>(static_cast<UValue*>(object));
    });
    struct Derived : UValue {};
    auto* value = new Derived;
    Orvanta::FUnknown* handed = UValue::getPlugInterface(value);
    EXPECT_EQ(handed, static_cast<Orvanta::IValue*>(value));
    EXPECT_EQ(value->getRefCount(), 2);
    handed->release();
    value->release();
}

}  // namespace
