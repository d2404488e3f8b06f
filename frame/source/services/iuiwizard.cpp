#include "services/iuiwizard.h"

namespace {

IUIWizard* gMainWizard = nullptr;

}  // namespace

IUIWizard* IUIWizard::getMain() { return gMainWizard; }

IUIWizard* IUIWizard::setMain(IUIWizard* wizard) {
    IUIWizard* previous = gMainWizard;
    gMainWizard = wizard;
    return previous;
}
