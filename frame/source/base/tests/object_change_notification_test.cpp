// Dependants and change reports of CmObject, with and without a dependency
// manager (a small in-test manager stands in for the real one).
#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class Observed : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Observed, CmObject)
public:
    Observed(Log* log, std::string name) : log(log), name(std::move(name)) {}

    void onChanged() override { log->push_back(name + ".onChanged"); }
    void update(CmObject* changedObject, int32 code) override {
        const auto* source = static_cast<Observed*>(changedObject);
        log->push_back(name + ".update(" + source->name + "," + std::to_string(code) + ")");
    }

private:
    Log* log;
    std::string name;
};

class FakeDependencyManager : public IDependencyManager {
public:
    bool addDependent(CmObject* object, CmObject* dependant) override {
        pairs.emplace_back(object, dependant);
        return true;
    }
    bool removeDependent(CmObject* object, CmObject* dependant) override {
        std::erase(pairs, std::make_pair(object, dependant));
        return true;
    }
    bool changed(CmObject* object, int32 code) override {
        bool told = false;
        for (const auto& [observed, dependant] : pairs) {
            if (observed != object) continue;
            dependant->update(object, code);
            told = true;
        }
        return told;
    }
    void deferChanged(CmObject* object, int32 code) override {
        if (!hasDependants(object)) {
            object->onChanged();
            return;
        }
        queue.emplace_back(object, code);
    }
    void flush() {
        for (const auto& [object, code] : std::exchange(queue, {})) {
            if (changed(object, code)) object->onChanged();
        }
    }

    std::vector<std::pair<CmObject*, int32>> queue;

private:
    bool hasDependants(CmObject* object) const {
        return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == object; });
    }

    std::vector<std::pair<CmObject*, CmObject*>> pairs;
};

class ObjectChangeNotification : public testing::Test {
protected:
    // The program's own manager registers itself at load: step it aside so
    // that each test starts without one, and put it back afterwards.
    void SetUp() override {
        programManager = CmObject::getDependencyManager();
        CmObject::setDependencyManager(nullptr);
    }
    void installManager() { CmObject::setDependencyManager(&manager); }
    void TearDown() override { CmObject::setDependencyManager(programManager); }

    IDependencyManager* programManager = nullptr;

    Log log;
    Observed subject{&log, "subject"};
    Observed first{&log, "first"};
    Observed second{&log, "second"};
    FakeDependencyManager manager;
};

TEST_F(ObjectChangeNotification, WithoutManagerOnlyTheLocalPartRuns) {
    subject.addDependent(&first);
    subject.changed(5);
    subject.deferChanged(6);
    subject.removeDependent(&first);
    EXPECT_EQ(log, (Log{"subject.onChanged", "subject.onChanged"}));
}

TEST_F(ObjectChangeNotification, ChangedTellsEveryDependantBeforeOnChanged) {
    installManager();
    subject.addDependent(&first);
    subject.addDependent(&second);
    subject.changed(5);
    EXPECT_EQ(log, (Log{"first.update(subject,5)", "second.update(subject,5)", "subject.onChanged"}));
}

TEST_F(ObjectChangeNotification, ChangedRunsOnChangedAlsoWithoutDependants) {
    installManager();
    subject.changed(5);
    EXPECT_EQ(log, (Log{"subject.onChanged"}));
}

TEST_F(ObjectChangeNotification, RemovedDependantsAreNotTold) {
    installManager();
    subject.addDependent(&first);
    subject.addDependent(&second);
    subject.removeDependent(&first);
    subject.changed(1);
    EXPECT_EQ(log, (Log{"second.update(subject,1)", "subject.onChanged"}));
}

TEST_F(ObjectChangeNotification, DeferredChangeWaitsForTheQueueWhenWatched) {
    installManager();
    subject.addDependent(&first);
    subject.deferChanged(5);
    EXPECT_TRUE(log.empty());
    manager.flush();
    EXPECT_EQ(log, (Log{"first.update(subject,5)", "subject.onChanged"}));
}

TEST_F(ObjectChangeNotification, DeferredChangeOfAnUnwatchedObjectRunsAtOnce) {
    installManager();
    subject.deferChanged(5);
    EXPECT_EQ(log, (Log{"subject.onChanged"}));
    EXPECT_TRUE(manager.queue.empty());
}

}  // namespace
