// UIWizard, the view builder over a GUI description. So far it offers the
// process-wide main builder and its description.
#pragma once

#include "base/cmobject.h"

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

private:
    UIDescription* description;
};
