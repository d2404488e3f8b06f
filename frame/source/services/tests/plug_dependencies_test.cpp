// Change notification for plug-in objects through Orvanta::IUpdateHandler:
// identities found through FUnknown, deferred updates holding a reference,
// and the bridge to the dependants of host objects.
#include "observedobject.h"

#include "services/fplugdependencies.h"

#include <gtest/gtest.h>

namespace {

class IFirstFace : public Orvanta::FUnknown {
protected:
    ~IFirstFace() = default;
};

class ISecondFace : public Orvanta::FUnknown {
public:
    static constexpr Orvanta::FUID iid{0x11111111, 0x22222222, 0x33333333, 0x44444444};

protected:
    ~ISecondFace() = default;
};

// A plug-in object with two faces; its identity is the first one.
class PlugObject : public IFirstFace, public ISecondFace {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (Orvanta::kFUnknownIID.matches(id)) {
            addRef();
            *obj = identity();
            return kResultOk;
        }
        if (ISecondFace::iid.matches(id)) {
            addRef();
            *obj = static_cast<ISecondFace*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++count; }
    int32 release() override { return --count; }

    Orvanta::FUnknown* identity() { return static_cast<IFirstFace*>(this); }
    Orvanta::FUnknown* secondFace() { return static_cast<ISecondFace*>(this); }

    int32 count = 1;
};

// An object that answers nothing: it has no identity.
class Faceless : public Orvanta::FUnknown {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
};

class PlugDependant : public Orvanta::IDependent {
public:
    PlugDependant(ChangeLog* log, std::string name) : log(log), name(std::move(name)) {}
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
    void update(Orvanta::FUnknown* changed, int32 message) override {
        lastChanged = changed;
        log->push_back(name + ".update(" + std::to_string(message) + ")");
    }

    Orvanta::FUnknown* lastChanged = nullptr;

private:
    ChangeLog* log;
    std::string name;
};

class PlugDependencies : public testing::Test {
protected:
    void TearDown() override {
        handler->removeDependent(plug.identity(), &first);
        handler->removeDependent(plug.identity(), &second);
        dependencies().processDeferredChanges(nullptr);
        EXPECT_EQ(plug.count, 1);
    }

    FPlugDependencies* handler = FPlugDependencies::getInstance();
    ChangeLog log;
    PlugObject plug;
    PlugDependant first{&log, "first"};
    PlugDependant second{&log, "second"};
};

TEST_F(PlugDependencies, AnObjectIsKnownByItsIdentityWhicheverFaceIsGiven) {
    EXPECT_EQ(handler->addDependent(plug.secondFace(), &first), kResultOk);
    EXPECT_EQ(handler->triggerUpdates(plug.identity(), 7), kResultOk);
    EXPECT_EQ(log, (ChangeLog{"first.update(7)"}));
    EXPECT_EQ(first.lastChanged, plug.identity());
    EXPECT_EQ(plug.count, 1);  // the identity query took no lasting reference
}

TEST_F(PlugDependencies, AnObjectWithoutIdentityIsRefused) {
    Faceless faceless;
    EXPECT_EQ(handler->addDependent(&faceless, &first), kResultFalse);
    EXPECT_EQ(handler->removeDependent(&faceless, &first), kResultFalse);
    EXPECT_EQ(handler->triggerUpdates(&faceless, 1), kResultFalse);
    EXPECT_EQ(handler->deferUpdates(&faceless, 1), kResultFalse);
    EXPECT_EQ(handler->addDependent(nullptr, &first), kResultFalse);
}

TEST_F(PlugDependencies, ADeferredUpdateHoldsOneReferenceUntilItIsTold) {
    handler->addDependent(plug.identity(), &first);
    EXPECT_EQ(handler->deferUpdates(plug.secondFace(), 1), kResultOk);
    EXPECT_EQ(handler->deferUpdates(plug.identity(), 1), kResultOk);
    EXPECT_EQ(handler->deferUpdates(plug.identity(), 2), kResultOk);
    EXPECT_EQ(plug.count, 3);
    EXPECT_TRUE(log.empty());
    dependencies().processDeferredChanges(nullptr);
    EXPECT_EQ(log, (ChangeLog{"first.update(1)", "first.update(2)"}));
    EXPECT_EQ(plug.count, 1);
}

TEST_F(PlugDependencies, NothingIsQueuedForAnObjectWithoutDependants) {
    EXPECT_EQ(handler->deferUpdates(plug.identity(), 1), kResultOk);
    EXPECT_EQ(plug.count, 1);
}

TEST_F(PlugDependencies, RegistrationsAreRemovedOneAtATime) {
    handler->addDependent(plug.identity(), &first);
    handler->addDependent(plug.identity(), &first);
    handler->triggerUpdates(plug.identity(), 1);
    handler->removeDependent(plug.identity(), &first);
    handler->triggerUpdates(plug.identity(), 2);
    handler->removeDependent(plug.identity(), &first);
    handler->triggerUpdates(plug.identity(), 3);
    EXPECT_EQ(log, (ChangeLog{"first.update(1)", "first.update(1)", "first.update(2)"}));
}

TEST_F(PlugDependencies, TheLastDependantTakesTheQueuedUpdatesAlong) {
    handler->addDependent(plug.identity(), &first);
    handler->addDependent(plug.identity(), &second);
    handler->deferUpdates(plug.identity(), 1);
    handler->removeDependent(plug.identity(), &first);
    EXPECT_EQ(plug.count, 2);
    handler->removeDependent(plug.identity(), &second);
    EXPECT_EQ(plug.count, 1);
    dependencies().processDeferredChanges(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(PlugDependencies, ADependantRemovedDuringADeliveryIsNotToldAfterwards) {
    class Remover : public PlugDependant {
    public:
        Remover(ChangeLog* log, FPlugDependencies* handler, PlugObject* plug, PlugDependant* victim)
            : PlugDependant(log, "remover"), handler(handler), plug(plug), victim(victim) {}
        void update(Orvanta::FUnknown* changed, int32 message) override {
            PlugDependant::update(changed, message);
            handler->removeDependent(plug->identity(), victim);
        }
        FPlugDependencies* handler;
        PlugObject* plug;
        PlugDependant* victim;
    } remover(&log, handler, &plug, &second);
    handler->addDependent(plug.identity(), &remover);
    handler->addDependent(plug.identity(), &second);
    handler->triggerUpdates(plug.identity(), 4);
    EXPECT_EQ(log, (ChangeLog{"remover.update(4)"}));
    handler->removeDependent(plug.identity(), &remover);
}

TEST_F(PlugDependencies, HostObjectsReachTheDependantsOfBothSides) {
    ObservedObject model(&log, "model");
    ObservedObject view(&log, "view");
    model.addDependent(&view);
    handler->addDependent(&model, &first);

    EXPECT_EQ(handler->triggerUpdates(&model, 1), kResultOk);
    EXPECT_EQ(log, (ChangeLog{"view.update(model,1)", "first.update(1)", "model.onChanged"}));
    EXPECT_EQ(first.lastChanged, static_cast<Orvanta::FUnknown*>(&model));

    log.clear();
    EXPECT_EQ(handler->deferUpdates(&model, 2), kResultOk);
    EXPECT_TRUE(log.empty());
    dependencies().processDeferredChanges(nullptr);
    EXPECT_EQ(log, (ChangeLog{"view.update(model,2)", "first.update(2)", "model.onChanged"}));
    handler->removeDependent(&model, &first);
}

TEST_F(PlugDependencies, PlugInDependantsAloneKeepAHostChangeQueued) {
    ObservedObject model(&log, "model");
    handler->addDependent(&model, &first);
    model.deferChanged(3);
    EXPECT_TRUE(log.empty());
    dependencies().processDeferredChanges(nullptr);
    EXPECT_EQ(log, (ChangeLog{"first.update(3)", "model.onChanged"}));
    handler->removeDependent(&model, &first);
}

TEST_F(PlugDependencies, TheHandlerAnswersItsInterfacesAndCountsNothing) {
    void* face = nullptr;
    EXPECT_EQ(handler->queryInterface(Orvanta::IUpdateHandler::iid.toTUID(), &face), kResultOk);
    EXPECT_EQ(face, static_cast<Orvanta::IUpdateHandler*>(handler));
    EXPECT_EQ(handler->queryInterface(Orvanta::kFUnknownIID.toTUID(), &face), kResultOk);
    EXPECT_EQ(handler->queryInterface(ISecondFace::iid.toTUID(), &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(handler->addRef(), 1);
    EXPECT_EQ(handler->release(), 1);
    EXPECT_EQ(FPlugDependencies::getInstance(), handler);
}

TEST_F(PlugDependencies, DestroyingTheInstanceDropsQueuedUpdatesUntold) {
    handler->addDependent(plug.identity(), &first);
    handler->deferUpdates(plug.identity(), 1);
    EXPECT_TRUE(FPlugDependencies::destroyInstance());
    EXPECT_EQ(plug.count, 1);
    dependencies().processDeferredChanges(nullptr);
    handler->triggerUpdates(plug.identity(), 2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
