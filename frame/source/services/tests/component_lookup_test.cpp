// Finding and creating components: by category and index, by name, by class
// identifier, by object class, and through the plug-in face of the registry.
#include "base/orvantastring.h"
#include "services/fcomponentregistry.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RegistryProduct : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(RegistryProduct, CmObject)

public:
    RegistryProduct() { ++live; }
    RegistryProduct(const RegistryProduct& other) : CmObject(other) { ++live; }
    ~RegistryProduct() override { --live; }

    static inline int32 live = 0;
    CmObject* context = nullptr;
};

CmObject* makeProduct(CmObject* context, FComponentDescription*) {
    auto* product = new RegistryProduct;
    product->context = context;
    return product;
}

class LookupEvent : public CmObject {
    CM_DECLARE_CLASS(LookupEvent, CmObject)
};
class LookupMidiEvent : public LookupEvent {
    CM_DECLARE_CLASS(LookupMidiEvent, LookupEvent)
};
class LookupMidiNote : public LookupMidiEvent {
    CM_DECLARE_CLASS_NO_RECORD(LookupMidiNote, LookupMidiEvent)
};
class LookupChord : public LookupMidiNote {
    CM_DECLARE_CLASS_NO_RECORD(LookupChord, LookupMidiNote)
};

}  // namespace

CM_DEFINE_CLASS(LookupEvent)
CM_DEFINE_CLASS(LookupMidiEvent)

namespace {

TEST(ComponentLookup, CategoriesFormRunsInNameOrder) {
    FComponentRegistry registry;
    registry.registerComponent("Track Class", "MIDI", 1, &makeProduct);
    registry.registerComponent("Midi Module Class", "Compress", 1, &makeProduct);
    registry.registerComponent("Track Class", "Audio", FComponentDescription::kManyInstances, &makeProduct);

    EXPECT_EQ(registry.countComponents("Track Class"), 2);
    EXPECT_STREQ(registry.getComponentName("Track Class", 0), "Audio");
    EXPECT_STREQ(registry.getComponentName("Track Class", 1), "MIDI");
    EXPECT_EQ(registry.getComponent("Track Class", 2), nullptr);
    EXPECT_EQ(registry.getComponent("Track Class", -1), nullptr);
    EXPECT_EQ(registry.getComponentName("Track Class", 2), nullptr);
    EXPECT_EQ(registry.countComponents("Audio Process"), 0);
    EXPECT_EQ(registry.getComponentCardinality("Track Class", 0), FComponentDescription::kManyInstances);
    EXPECT_EQ(registry.getComponentCardinality("Track Class", 7), 1);
    EXPECT_STREQ(registry.getComponentName("Midi Module Class", 0), "Compress");
}

TEST(ComponentLookup, NamesIgnoreCaseWhileCategoriesFollowTheCaseRule) {
    FComponentRegistry registry;
    registry.registerComponent("Track Class", "Audio", 1, &makeProduct);

    const FComponentDescription* found = registry.findComponent("Track Class", "audio");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->getName(), "Audio");
    EXPECT_EQ(registry.getComponent("track class", 0), nullptr);
    EXPECT_EQ(registry.findComponent("Track Class", "Audio Track"), nullptr);

    Orvanta::String::setCaseSensitive(false);
    EXPECT_NE(registry.getComponent("track class", 0), nullptr);
    Orvanta::String::setCaseSensitive(true);
}

TEST(ComponentLookup, UniqueIdsFollowTheOrderOfFirstRequest) {
    FComponentRegistry registry;
    registry.registerComponent("Track Class", "Audio", 1, &makeProduct);
    registry.registerComponent("Track Class", "MIDI", 1, &makeProduct);
    registry.registerComponent("Track Class", "Video", 1, &makeProduct);
    FComponentDescription* video = registry.findComponent("Track Class", "Video");
    FComponentDescription* audio = registry.findComponent("Track Class", "Audio");
    FComponentDescription* midi = registry.findComponent("Track Class", "MIDI");

    EXPECT_EQ(registry.findComponentByUniqueId("Track Class", 1), nullptr);
    const int32 first = video->getUniqueId();
    EXPECT_GE(first, 1);
    EXPECT_EQ(audio->getUniqueId(), first + 1);
    EXPECT_EQ(video->getUniqueId(), first);
    EXPECT_EQ(midi->getUniqueId(), first + 2);
    EXPECT_EQ(registry.findComponentByUniqueId("Track Class", first + 1), audio);
    EXPECT_EQ(registry.findComponentByUniqueId("Midi Module Class", first + 1), nullptr);
}

TEST(ComponentLookup, CreatesThroughTheDescriptionAndChecksTheClass) {
    FComponentRegistry registry;
    const Orvanta::FUID id{0x11, 0x22, 0x33, 0x44};
    registry.registerComponent("Audio Process", "Silence", 1, &makeProduct, &id);
    RegistryProduct context;

    CmObject* made = registry.createInstance(&context, "Audio Process", "silence");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<RegistryProduct*>(made)->context, &context);
    made->release();

    const int32 before = RegistryProduct::live;
    EXPECT_EQ(registry.createInstanceAtChecked("CmString", nullptr, "Audio Process", 0), nullptr);
    EXPECT_EQ(registry.createInstanceChecked("CmString", nullptr, "Audio Process", "Silence"), nullptr);
    EXPECT_EQ(registry.createInstanceByClassIDChecked("CmString", nullptr, id), nullptr);
    EXPECT_EQ(RegistryProduct::live, before);

    made = registry.createInstanceAtChecked("RegistryProduct", nullptr, "Audio Process", 0);
    ASSERT_NE(made, nullptr);
    made->release();
    made = registry.createInstanceByClassID(nullptr, id);
    ASSERT_NE(made, nullptr);
    made->release();
    EXPECT_EQ(registry.createInstanceAt(nullptr, "Audio Process", 1), nullptr);
}

TEST(ComponentLookup, ClassIdentifiersFindTheFirstEqualDescription) {
    FComponentRegistry registry;
    const Orvanta::FUID id{0xA, 0xB, 0xC, 0xD};
    registry.registerComponent("Video Player", "Movie Player", 1, &makeProduct, &id);
    registry.registerComponent("Track Class", "Audio", 1, &makeProduct);

    EXPECT_STREQ(registry.getComponentNameByClassID(id), "Movie Player");
    EXPECT_TRUE(registry.isComponentAvailable(id));
    const Orvanta::FUID other{0xA, 0xB, 0xC, 0xE};
    EXPECT_EQ(registry.findComponentByClassID(other), nullptr);
    EXPECT_EQ(registry.getComponentNameByClassID(other), nullptr);
    EXPECT_FALSE(registry.isComponentAvailable(other));
    // Built-in components have no plug-in object.
    EXPECT_EQ(registry.createPluginInstanceByClassID(id, false), nullptr);
    EXPECT_EQ(registry.createPluginInstance("Video Player", "Movie Player"), nullptr);
}

struct ObjectCase {
    std::vector<const char*> described;
    const char* expected;
};

void PrintTo(const ObjectCase& c, std::ostream* os) { *os << (c.expected ? c.expected : "none"); }

class ComponentForObject : public ::testing::TestWithParam<ObjectCase> {};

// The object's own class wins; otherwise the described base class that sorts
// first by name, however near or far it is.
TEST_P(ComponentForObject, ChoosesTheExactClassElseTheFirstBaseByName) {
    FComponentRegistry registry;
    for (const char* name : GetParam().described) registry.registerComponent("EventController", name, 1, &makeProduct);
    LookupChord chord;
    const FComponentDescription* found = registry.findComponentForObject(&chord, "EventController");
    if (!GetParam().expected) {
        EXPECT_EQ(found, nullptr);
        return;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->getName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ComponentForObject,
    ::testing::Values(ObjectCase{{"LookupEvent", "LookupMidiEvent"}, "LookupEvent"},
                      ObjectCase{{"LookupMidiEvent", "LookupEvent"}, "LookupEvent"},
                      ObjectCase{{"LookupMidiNote", "LookupMidiEvent"}, "LookupMidiEvent"},
                      ObjectCase{{"LookupEvent", "LookupMidiEvent", "LookupChord"}, "LookupChord"},
                      ObjectCase{{"LookupChord", "LookupEvent"}, "LookupChord"},
                      ObjectCase{{"LookupEvent"}, "LookupEvent"},
                      // A class without a record of its own is still found by the is-a test.
                      ObjectCase{{"LookupMidiNote"}, "LookupMidiNote"},
                      ObjectCase{{"CmString", "LookupNothing"}, nullptr}));

TEST(ComponentLookup, CreatesForAnObjectWithTheObjectAsContext) {
    FComponentRegistry registry;
    registry.registerComponent("EventController", "LookupMidiEvent", 1, &makeProduct);
    LookupMidiNote note;
    CmObject* made = registry.createInstanceForObject(&note, "EventController");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<RegistryProduct*>(made)->context, &note);
    made->release();
    EXPECT_EQ(registry.createInstanceForObject(&note, "EditUnit Factory"), nullptr);
    EXPECT_EQ(registry.findComponentForObject(nullptr, "EventController"), nullptr);
}

TEST(ComponentLookup, AnswersPlugInsAsComponentFactory) {
    FComponentRegistry registry;
    registry.registerComponent("Remote Devices", "Fader Box", 1, &makeProduct);
    void* face = nullptr;
    ASSERT_EQ(registry.queryInterface(Orvanta::IComponentFactory::iid.toTUID(), &face), kResultOk);
    auto* factory = static_cast<Orvanta::IComponentFactory*>(face);
    void* unknown = nullptr;
    ASSERT_EQ(registry.queryInterface(Orvanta::FUnknown::iid.toTUID(), &unknown), kResultOk);
    EXPECT_EQ(unknown, face);
    void* none = &face;
    EXPECT_EQ(registry.queryInterface(Orvanta::IPluginFactory::iid.toTUID(), &none), kNoInterface);
    EXPECT_EQ(none, nullptr);

    EXPECT_EQ(factory->addRef(), 1);
    EXPECT_EQ(factory->release(), 1);
    EXPECT_EQ(factory->countComponents("Remote Devices"), 1);
    EXPECT_STREQ(factory->getComponentName("Remote Devices", 0), "Fader Box");
    EXPECT_EQ(factory->createPluginInstance("Remote Devices", "Fader Box"), nullptr);
    EXPECT_EQ(factory->registerFactory(nullptr, nullptr), 2);

    auto* product = new RegistryProduct;
    product->addRef();
    EXPECT_EQ(factory->releaseInstance(product), kResultOk);
    EXPECT_EQ(product->getRefCount(), 1);
    product->release();
}

TEST(ComponentLookup, IsOfferedToPlugInsAsAHostClass) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IComponentFactory::iid.toTUID());
    EXPECT_EQ(made, static_cast<Orvanta::IComponentFactory*>(&FComponentRegistry::instance()));
}

}  // namespace
