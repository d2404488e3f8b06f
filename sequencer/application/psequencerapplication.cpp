// The sequencer's application object.
#include "psequencerapplication.h"

#include "base/fmessage.h"
#include "services/finitializer.h"
#include "values/ucontroller.h"

namespace {

const FInitializer commands(&PSequencerApplication::registerCommands, "PSequencerApplication", "GApplication");

}  // namespace

bool PSequencerApplication::registerCommands() {
    GApplication::registerDefaultKeyCommands();
    return true;
}

void PSequencerApplication::postStartup() {
    GApplication::postStartup();
    getController()->quit();
}

int32 PSequencerApplication::receiveMessage(FMessage* message) {
    if (message && message->hasId("Idle")) {
        if (!isAutoSaveOn()) getController()->removeIdleHandler(this);
        return 0;
    }
    return GApplication::receiveMessage(message);
}
