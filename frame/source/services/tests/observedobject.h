// Objects for the change-notification tests: each logs what it is told and
// when its onChanged runs, and may react to being told.
#pragma once

#include "base/cmobject.h"
#include "services/fdependencies.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using ChangeLog = std::vector<std::string>;

class ObservedObject : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ObservedObject, CmObject)

public:
    ObservedObject(ChangeLog* log, std::string name) : log(log), name(std::move(name)) {}
    // Objects leave the tables before they go, as dependants and as observed.
    ~ObservedObject() override {
        if (FDependencies* manager = FDependencies::instance()) {
            manager->removeDependent(this, nullptr);
            manager->removeDependent(nullptr, this);
        }
    }

    void onChanged() override { log->push_back(name + ".onChanged"); }
    void update(CmObject* changedObject, int32 code) override {
        const auto* source = static_cast<ObservedObject*>(changedObject);
        log->push_back(name + ".update(" + source->name + "," + std::to_string(code) + ")");
        if (onUpdate) onUpdate(changedObject, code);
    }

    std::function<void(CmObject*, int32)> onUpdate;

private:
    ChangeLog* log;
    std::string name;
};

inline FDependencies& dependencies() { return *FDependencies::instance(); }
