// The plug-in side's factory: its identifiers, the records it hands out,
// a class list that grows past its steps, and objects made by identifier.
#include "services/cpluginfactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Orvanta;

namespace {

// Counts the references to itself; answers FUnknown only.
class MadeObject final : public FUnknown {
public:
    explicit MadeObject(int32* alive) : alive(alive) { ++*alive; }
    tresult queryInterface(const TUID id, void** obj) override {
        if (!FUnknown::iid.matches(id)) {
            *obj = nullptr;
            return kNoInterface;
        }
        addRef();
        *obj = this;
        return kResultOk;
    }
    int32 addRef() override { return ++references; }
    int32 release() override {
        const int32 left = --references;
        if (left == 0) {
            --*alive;
            delete this;
        }
        return left;
    }

private:
    ~MadeObject() = default;
    int32* alive;
    int32 references = 1;
};

FUnknown* makeObject(void* alive) { return new MadeObject(static_cast<int32*>(alive)); }
FUnknown* makeNothing(void*) { return nullptr; }

PluginClassInfo2 classRecord(uint8 number) {
    PluginClassInfo2 info;
    std::memset(&info, 0, sizeof info);
    FUID(0xC1A55000, 0, 0, number).copyBytes(info.classId);
    info.cardinality = number;
    std::snprintf(info.category, sizeof info.category, "Category %d", number);
    std::snprintf(info.name, sizeof info.name, "Class %d", number);
    info.classFlags = 0x100u + number;
    std::snprintf(info.version, sizeof info.version, "1.%d", number);
    return info;
}

PluginFactoryInfo factoryRecord() {
    PluginFactoryInfo info;
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.vendor, "Maker");
    std::strcpy(info.url, "https://maker.example/");
    std::strcpy(info.email, "plugins@maker.example");
    info.flags = PluginFactoryInfo::kStayLoaded;
    return info;
}

std::vector<uint8> bytesOf(const FUID& id) {
    std::vector<uint8> bytes(16);
    id.copyBytes(bytes.data());
    return bytes;
}

TEST(PluginFactory, InterfaceIdentifiersAreTheExchangedOnes) {
    EXPECT_EQ(bytesOf(IPluginFactory::iid), (std::vector<uint8>{0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F, 0xAE,
                                                                0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F}));
    EXPECT_EQ(bytesOf(IPluginFactory2::iid), (std::vector<uint8>{0x00, 0x07, 0xB6, 0x50, 0xF2, 0x4B, 0x4C, 0x0B, 0xA4,
                                                                 0x64, 0xED, 0xB9, 0xF0, 0x0B, 0x2A, 0xBB}));
}

TEST(PluginFactory, AnswersBothFactoryInterfacesAndForgetsItselfWhenReleased) {
    auto* factory = new CPluginFactory(factoryRecord());
    gPluginFactory = factory;
    for (const FUID* id : {&FUnknown::iid, &IPluginFactory::iid, &IPluginFactory2::iid}) {
        void* face = nullptr;
        EXPECT_EQ(factory->queryInterface(id->toTUID(), &face), kResultOk);
        EXPECT_EQ(face, static_cast<IPluginFactory2*>(factory));
        EXPECT_EQ(factory->release(), 1);
    }
    void* face = &face;
    EXPECT_EQ(factory->queryInterface(FUID(1, 2, 3, 4).toTUID(), &face), kNoInterface);
    EXPECT_EQ(face, nullptr);

    PluginFactoryInfo info;
    EXPECT_EQ(factory->getFactoryInfo(&info), kResultOk);
    const PluginFactoryInfo expected = factoryRecord();
    EXPECT_EQ(std::memcmp(&info, &expected, sizeof info), 0);
    EXPECT_EQ(factory->release(), 0);
    EXPECT_EQ(gPluginFactory, nullptr);
}

TEST(PluginFactory, ClassRecordsComeBackWholeOrAsTheirFirstPart) {
    auto* factory = new CPluginFactory(factoryRecord());
    int32 alive = 0;
    const PluginClassInfo2 none = classRecord(0);
    EXPECT_FALSE(factory->registerClass(nullptr, &makeObject, &alive));
    EXPECT_FALSE(factory->registerClass(&none, nullptr, &alive));
    // Past two growth steps.
    for (uint8 number = 1; number <= 23; ++number) {
        const PluginClassInfo2 record = classRecord(number);
        ASSERT_TRUE(factory->registerClass(&record, &makeObject, &alive));
    }
    ASSERT_EQ(factory->countClasses(), 23);
    for (int32 index = 0; index < 23; ++index) {
        const PluginClassInfo2 expected = classRecord(uint8(index + 1));
        PluginClassInfo2 whole;
        ASSERT_EQ(factory->getClassInfo2(index, &whole), kResultOk);
        EXPECT_EQ(std::memcmp(&whole, &expected, sizeof whole), 0) << index;
        PluginClassInfo first;
        ASSERT_EQ(factory->getClassInfo(index, &first), kResultOk);
        EXPECT_EQ(std::memcmp(&first, &expected, sizeof first), 0) << index;
    }
    PluginClassInfo first;
    PluginClassInfo2 whole;
    EXPECT_EQ(factory->getClassInfo(23, &first), IPluginFactory::kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo(-1, &first), IPluginFactory::kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo(0, nullptr), IPluginFactory::kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo2(23, &whole), IPluginFactory::kInvalidArgument);
    factory->release();
}

TEST(PluginFactory, CreatesByClassIdentifierAndLetsGoOfTheCreationReference) {
    auto* factory = new CPluginFactory(factoryRecord());
    int32 alive = 0;
    const PluginClassInfo2 made = classRecord(1);
    const PluginClassInfo2 failing = classRecord(2);
    ASSERT_TRUE(factory->registerClass(&made, &makeObject, &alive));
    ASSERT_TRUE(factory->registerClass(&failing, &makeNothing, nullptr));

    void* object = nullptr;
    ASSERT_EQ(factory->createInstance(made.classId, FUnknown::iid.toTUID(), &object), kResultOk);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(static_cast<FUnknown*>(object)->release(), 0);
    EXPECT_EQ(alive, 0);

    struct Case {
        const uint8* classId;
        FUID interfaceId;
    };
    const FUID unknownClass(9, 9, 9, 9);
    for (const Case& c : {Case{unknownClass.toTUID(), FUnknown::iid}, Case{failing.classId, FUnknown::iid},
                          Case{made.classId, IPluginFactory::iid}}) {
        object = &object;
        EXPECT_EQ(factory->createInstance(c.classId, c.interfaceId.toTUID(), &object), kNoInterface);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(alive, 0) << "a refused object is released";
    }
    factory->release();
}

}  // namespace
