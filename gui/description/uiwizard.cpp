// UIWizard: the main view builder and its description.
#include "description/uiwizard.h"

#include "description/uidescription.h"

UIWizard::UIWizard() : description(new UIDescription) {}

UIWizard::~UIWizard() { description->release(); }

UIWizard& UIWizard::getMainWizard() {
    static UIWizard* mainWizard = new UIWizard;  // lives to the end of the process
    return *mainWizard;
}
