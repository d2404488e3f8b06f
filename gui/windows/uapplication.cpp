// The application's start and its start-up lists.
#include "windows/uapplication.h"

#include "drawing/uscheme.h"

#include "services/finitializer.h"
#include "services/fpostinitializer.h"
#include "services/fpreinitializer.h"
#include "services/fstartuplist.h"
#include "storage/hostclasses.h"
#include "values/ucontroller.h"
#include "windows/umenubar.h"

UApplication::UApplication(int32 controllerMode)
    : ownController(UController::instance ? nullptr : std::make_unique<UController>(controllerMode)),
      controller(ownController ? ownController.get() : UController::instance) {
    if (controller->isQuitting())
        failed = true;
    else
        runDeferredRegistrations();
}

UApplication::~UApplication() {
    ownController.reset();
    UScheme::releaseSchemes();
    discardStartupLists();
    discardDeferredRegistrations();
}

void UApplication::run() {
    if (controller->isQuitting()) {
        failed = true;
        return;
    }
    initSchemes();
    startup();
    if (failed || !FInitializer::runAll()) {
        abandonStart();
        return;
    }
    if (UMenuBar* bar = createMenuBar()) controller->setMenuBar(bar);
    controller->run(this);
}

void UApplication::abandonStart() {
    failed = true;
    discardStartupLists();
}

void UApplication::postStartup() {
    FPostInitializer::runAll();
    if (UMenuBar* bar = controller->getMenuBar()) bar->install();
}

bool UApplication::startup() { return FPreInitializer::runAll(); }

bool UApplication::createSchemes() {
    auto* scheme = new UScheme;
    UScheme::defaultScheme = scheme;
    UScheme::dialogScheme = scheme;
    UScheme::systemScheme = scheme;
    scheme->incRef();
    scheme->incRef();
    return true;
}

bool UApplication::initSchemes() {
    if (!createSchemes()) return false;
    UScheme* const main = UScheme::defaultScheme;
    UScheme* const dialog = UScheme::dialogScheme;
    UScheme* const system = UScheme::systemScheme;
    // One object stored more than once gets its colours and fonts once.
    for (UScheme* scheme : {main, dialog != main ? dialog : nullptr,
                            system != main && system != dialog ? system : nullptr}) {
        if (!scheme) continue;
        scheme->initColors();
        scheme->initFonts();
    }
    return true;
}

UMenuBar* UApplication::createMenuBar() { return nullptr; }

bool UApplication::canQuit() { return true; }

bool UApplication::handleKey(const UKeyCode&) { return false; }

bool UApplication::openDocuments(CmLinkedList*) { return false; }
