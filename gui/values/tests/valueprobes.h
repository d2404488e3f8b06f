// A dependant that counts reports and a target that counts what it is told.
#pragma once

#include "base/cmobject.h"
#include "services/fdependencies.h"
#include "services/uvalue.h"

class ReportCounter : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ReportCounter, CmObject)

public:
    // Reports of the value arrive at once.
    explicit ReportCounter(UValue* watched = nullptr) : watched(watched) {
        if (!watched) return;
        watched->setImmediateNotify(true);
        watched->addDependent(this);
    }
    ~ReportCounter() override {
        if (watched) watched->removeDependent(this);
    }
    void update(CmObject*, int32 code) override {
        if (code == UValue::kChanged) ++reports;
    }
    UValue* watched;
    int reports = 0;
};

class TargetCounter : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(TargetCounter, CmObject)

public:
    void update(CmObject*, int32) override { ++told; }
    int told = 0;
};
