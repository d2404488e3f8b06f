// Change notification of objects: immediate and deferred delivery, merging,
// postponement while an object's own delivery runs, removal during a
// delivery, and the reference a queued change holds.
#include "observedobject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DeferredChange : public testing::Test {
protected:
    void TearDown() override {
        dependencies().processDeferredChanges(nullptr);
        EXPECT_EQ(subject.getRefCount(), 1);
        EXPECT_EQ(other.getRefCount(), 1);
    }

    void flush() { dependencies().processDeferredChanges(nullptr); }

    ChangeLog log;
    ObservedObject subject{&log, "subject"};
    ObservedObject other{&log, "other"};
    ObservedObject first{&log, "first"};
    ObservedObject second{&log, "second"};
};

TEST_F(DeferredChange, EqualChangesMergeAndDifferentOnesKeepTheirOrder) {
    subject.addDependent(&first);
    subject.deferChanged(1);
    subject.deferChanged(1);
    subject.deferChanged(2);
    subject.deferChanged(1);
    EXPECT_TRUE(log.empty());
    flush();
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,1)", "subject.onChanged", "first.update(subject,2)",
                              "subject.onChanged"}));
}

TEST_F(DeferredChange, AnObjectWithoutDependantsRunsOnChangedAtOnce) {
    subject.deferChanged(1);
    EXPECT_EQ(log, (ChangeLog{"subject.onChanged"}));
    EXPECT_EQ(subject.getRefCount(), 1);
    log.clear();
    flush();
    EXPECT_TRUE(log.empty());
}

TEST_F(DeferredChange, ImmediateChangesTellDependantsInTheOrderAdded) {
    subject.addDependent(&first);
    subject.addDependent(&second);
    subject.addDependent(&first);
    subject.changed(3);
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,3)", "second.update(subject,3)", "first.update(subject,3)",
                              "subject.onChanged"}));
    // One removal takes both registrations of the pair.
    log.clear();
    subject.removeDependent(&first);
    subject.changed(4);
    EXPECT_EQ(log, (ChangeLog{"second.update(subject,4)", "subject.onChanged"}));
}

TEST_F(DeferredChange, ADependantRemovedDuringADeliveryIsNotToldAfterwards) {
    subject.addDependent(&first);
    subject.addDependent(&second);
    first.onUpdate = [&](CmObject*, int32) { subject.removeDependent(&second); };
    EXPECT_TRUE(dependencies().changed(&subject, 5));
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,5)"}));
}

TEST_F(DeferredChange, RemovingEveryDependantDuringADeliveryStopsIt) {
    subject.addDependent(&first);
    subject.addDependent(&second);
    first.onUpdate = [&](CmObject*, int32) { dependencies().removeDependent(&subject, nullptr); };
    dependencies().changed(&subject, 5);
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,5)"}));
}

TEST_F(DeferredChange, AChangeDeferredDuringAFlushIsToldLaterInTheSameFlush) {
    subject.addDependent(&first);
    other.addDependent(&second);
    first.onUpdate = [&](CmObject*, int32 code) {
        if (code != 1) return;
        subject.deferChanged(2);
        other.deferChanged(3);
    };
    subject.deferChanged(1);
    flush();
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,1)", "subject.onChanged", "first.update(subject,2)",
                              "subject.onChanged", "second.update(other,3)", "other.onChanged"}));
}

TEST_F(DeferredChange, ANestedFlushLeavesTheChangesOfTheObjectBeingDelivered) {
    subject.addDependent(&first);
    other.addDependent(&second);
    first.onUpdate = [&](CmObject*, int32 code) {
        if (code != 1) return;
        flush();  // runs inside subject's delivery
    };
    subject.deferChanged(2);
    other.deferChanged(3);
    subject.changed(1);
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,1)", "second.update(other,3)", "other.onChanged",
                              "subject.onChanged"}));
    log.clear();
    flush();
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,2)", "subject.onChanged"}));
}

TEST_F(DeferredChange, FlushingOneObjectLeavesTheOthersInOrder) {
    subject.addDependent(&first);
    other.addDependent(&second);
    other.deferChanged(1);
    subject.deferChanged(2);
    other.deferChanged(3);
    dependencies().processDeferredChanges(&subject);
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,2)", "subject.onChanged"}));
    log.clear();
    flush();
    EXPECT_EQ(log, (ChangeLog{"second.update(other,1)", "other.onChanged", "second.update(other,3)",
                              "other.onChanged"}));
}

TEST_F(DeferredChange, FlushingOneObjectDuringItsDeliveryKeepsItsChanges) {
    subject.addDependent(&first);
    first.onUpdate = [&](CmObject*, int32 code) {
        if (code == 1) dependencies().processDeferredChanges(&subject);
    };
    subject.deferChanged(2);
    subject.changed(1);
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,1)", "subject.onChanged"}));
    log.clear();
    flush();
    EXPECT_EQ(log, (ChangeLog{"first.update(subject,2)", "subject.onChanged"}));
}

TEST_F(DeferredChange, TheLastDependantTakesTheQueuedChangesAlong) {
    subject.addDependent(&first);
    subject.addDependent(&second);
    subject.deferChanged(1);
    subject.removeDependent(&first);
    flush();
    EXPECT_EQ(log, (ChangeLog{"second.update(subject,1)", "subject.onChanged"}));
    log.clear();
    subject.deferChanged(2);
    subject.removeDependent(&second);
    EXPECT_EQ(subject.getRefCount(), 1);
    flush();
    EXPECT_TRUE(log.empty());
}

TEST_F(DeferredChange, AQueuedChangeHoldsItsObjectUntilItIsTold) {
    auto* model = new ObservedObject(&log, "model");
    model->addDependent(&first);
    model->deferChanged(1);
    EXPECT_EQ(model->getRefCount(), 2);
    model->release();  // the owner lets go before the main loop comes round
    flush();
    EXPECT_EQ(log, (ChangeLog{"first.update(model,1)", "model.onChanged"}));
}

TEST_F(DeferredChange, CancellingDropsTheQueuedChangesOfOneObject) {
    subject.addDependent(&first);
    other.addDependent(&second);
    subject.deferChanged(1);
    other.deferChanged(2);
    dependencies().cancelDeferredChanges(&subject);
    EXPECT_EQ(subject.getRefCount(), 1);
    flush();
    EXPECT_EQ(log, (ChangeLog{"second.update(other,2)", "other.onChanged"}));
}

TEST_F(DeferredChange, RemovingADependantFromEveryObject) {
    subject.addDependent(&first);
    other.addDependent(&first);
    other.addDependent(&second);
    EXPECT_TRUE(dependencies().removeDependent(nullptr, &first));
    EXPECT_FALSE(dependencies().removeDependent(nullptr, nullptr));
    subject.changed(1);
    other.changed(2);
    EXPECT_EQ(log, (ChangeLog{"subject.onChanged", "second.update(other,2)", "other.onChanged"}));
}

TEST_F(DeferredChange, NullArgumentsAreRefused) {
    EXPECT_FALSE(dependencies().addDependent(nullptr, &first));
    EXPECT_FALSE(dependencies().addDependent(&subject, nullptr));
    EXPECT_FALSE(dependencies().changed(nullptr, 1));
    dependencies().deferChanged(nullptr, 1);
    dependencies().cancelDeferredChanges(nullptr);
    EXPECT_FALSE(dependencies().changed(&subject, 1));  // nobody to tell
}

TEST_F(DeferredChange, ThousandsOfDependantsAreAllTold) {
    constexpr int kDependants = 5001;
    ChangeLog quiet;
    std::vector<std::unique_ptr<ObservedObject>> many;
    int told = 0;
    for (int i = 0; i < kDependants; ++i) {
        many.push_back(std::make_unique<ObservedObject>(&quiet, "d"));
        many.back()->onUpdate = [&](CmObject*, int32) { ++told; };
        subject.addDependent(many.back().get());
    }
    subject.changed(1);
    EXPECT_EQ(told, kDependants);
    dependencies().removeDependent(&subject, nullptr);
}

}  // namespace
