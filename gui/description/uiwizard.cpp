// UIWizard: the main view builder and its description.
#include "description/uiwizard.h"

#include "description/attributevalues.h"
#include "description/iskindependent.h"
#include "description/uidescription.h"

#include <algorithm>

UIWizard::UIWizard() : description(new UIDescription) {}

UIWizard::~UIWizard() { description->release(); }

UIWizard& UIWizard::getMainWizard() {
    static UIWizard* mainWizard = new UIWizard;  // lives to the end of the process
    return *mainWizard;
}

bool UIWizard::evaluateCondition(const char* condition) const {
    const char* text = condition ? condition : "";
    int32 value = 0;
    return !*text || !scanDecimal(text, value) || value != 0;
}

void UIWizard::addSkinDependent(ISkinDependent* dependent) { skinDependents.push_back(dependent); }

void UIWizard::removeSkinDependent(ISkinDependent* dependent) { std::erase(skinDependents, dependent); }

void UIWizard::skinChanged() {
    // A copy: a dependant may come or go while it is told.
    const std::vector<ISkinDependent*> told = skinDependents;
    for (ISkinDependent* dependent : told) dependent->skinChanged();
    for (ISkinDependent* dependent : told) dependent->skinChangedLate();
}

ISkinDependent::ISkinDependent() { UIWizard::getMainWizard().addSkinDependent(this); }

ISkinDependent::ISkinDependent(const ISkinDependent&) : ISkinDependent() {}

ISkinDependent::~ISkinDependent() { UIWizard::getMainWizard().removeSkinDependent(this); }
