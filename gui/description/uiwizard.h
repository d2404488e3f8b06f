// UIWizard, the view builder over a GUI description. So far it offers the
// process-wide main builder and its description.
#pragma once

#include "base/cmobject.h"

#include <vector>

class ISkinDependent;
class UIDescription;

class UIWizard : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UIWizard, CmObject)

public:
    UIWizard();
    UIWizard(const UIWizard&) = delete;
    UIWizard& operator=(const UIWizard&) = delete;
    ~UIWizard() override;

    // [main-thread] The main view builder, made on first use.
    static UIWizard& getMainWizard();

    // [main-thread] Never null.
    UIDescription* getDescription() const { return description; }

    // [main-thread] Whether a condition of a description holds. So far only
    // numbers are understood: a zero is false, anything else holds.
    bool evaluateCondition(const char* condition) const;

    // [main-thread] The objects that follow skin changes (not owned).
    void addSkinDependent(ISkinDependent* dependent);
    void removeSkinDependent(ISkinDependent* dependent);
    // [main-thread] Tells every listed object, first and late notification.
    void skinChanged();

private:
    UIDescription* description;
    std::vector<ISkinDependent*> skinDependents;
};
