// A dependant and a target for the value tests: each logs what it hears.
#pragma once

#include "base/fmessage.h"
#include "services/fdependencies.h"

#include <string>
#include <vector>

class ValueListener : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ValueListener, CmObject)

public:
    ~ValueListener() override {
        if (FDependencies* manager = FDependencies::instance()) manager->removeDependent(nullptr, this);
    }

    void update(CmObject* changed, int32 code) override {
        log.push_back("update " + std::to_string(code));
        lastSource = changed;
    }
    int32 receiveMessage(FMessage* message) override {
        log.push_back(std::string("message ") + message->getMessageId() +
                      (message->getCmObject("Value") ? " with value" : ""));
        return 1;
    }

    std::vector<std::string> log;
    CmObject* lastSource = nullptr;
};

// Counts its own destruction, for ownership tests.
class CountedTarget : public ValueListener {
public:
    explicit CountedTarget(int32* destroyed) : destroyed(destroyed) {}
    ~CountedTarget() override { ++*destroyed; }

private:
    int32* destroyed;
};

inline void runMainLoopPass() { FDependencies::instance()->processDeferredChanges(nullptr); }
