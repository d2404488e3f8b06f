// A plug-in object as the target of a host value: user changes and edit
// gestures reach it, and the adapter keeps the plug alive while it lives.
#include "base/fmessage.h"
#include "services/uplugtarget.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakePlug : public Orvanta::IValueTargetPlug, public Orvanta::IValueEditTarget {
public:
    explicit FakePlug(bool edits) : edits(edits) {}
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (edits && Orvanta::IValueEditTarget::iid.matches(id)) {
            *obj = static_cast<Orvanta::IValueEditTarget*>(this);
            ++references;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }
    void update(Orvanta::FUnknown*, int32) override {}
    void valueChanged(Orvanta::IValue2*, int32 tag) override { calls.push_back("changed " + std::to_string(tag)); }
    void beginEditValue(Orvanta::IValue2*) override { calls.push_back("begin"); }
    void endEditValue(Orvanta::IValue2*) override { calls.push_back("end"); }

    bool edits;
    int references = 1;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(PlugTarget, UserChangesAndGesturesReachThePlug) {
    struct Case {
        bool edits;
        Calls calls;
        bool takesEdits;
    };
    const Case cases[] = {
        {true, {"begin", "changed 7", "end"}, true},
        // Without the edit interface, gesture mode tells the target as the gesture begins.
        {false, {"changed 7", "changed 7"}, false},
    };
    for (const Case& c : cases) {
        FakePlug plug(c.edits);
        auto* value = new UValue;
        value->setGestureMode(true);
        value->setPlugTarget(static_cast<Orvanta::IValueTargetPlug*>(&plug), 7);
        EXPECT_EQ((value->getFlags() & UValue::kTargetTakesEdits) != 0, c.takesEdits);
        value->beginEdit();
        value->applyIntValue(1);
        value->setIntValue(0);  // a program change: the plug hears nothing
        value->endEdit();
        EXPECT_EQ(plug.calls, c.calls) << c.edits;
        value->release();
        EXPECT_EQ(plug.references, 1) << "the adapter lets go of the plug";
    }
}

TEST(PlugTarget, ReplacingOrRemovingThePlugReleasesTheAdapterOnly) {
    FakePlug first(false), second(true);
    auto* value = new UValue;
    value->setPlugTarget(static_cast<Orvanta::IValueTargetPlug*>(&first), 1);
    EXPECT_EQ(first.references, 2);
    value->setPlugTarget(static_cast<Orvanta::IValueTargetPlug*>(&second), 2);
    EXPECT_EQ(first.references, 1);
    value->setPlugTarget(nullptr, 5);
    EXPECT_EQ(second.references, 1);
    EXPECT_EQ(value->getTarget(), nullptr);
    EXPECT_EQ(value->getTag(), 5);
    value->release();
}

TEST(PlugTarget, AnEditMessageWithoutAValueCallsNothing) {
    FakePlug plug(true);
    auto* adapter = new UPlugTarget(&plug);
    auto* message = new FMessage("BeginEdit");
    EXPECT_EQ(adapter->receiveMessage(message), 1);
    message->release();
    auto* other = new FMessage("Other");
    EXPECT_EQ(adapter->receiveMessage(other), 0);
    other->release();
    EXPECT_TRUE(plug.calls.empty());
    adapter->release();
    EXPECT_EQ(plug.references, 1);
}

}  // namespace
