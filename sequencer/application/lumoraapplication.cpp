// The sequencer's application object.
#include "lumoraapplication.h"

#include "values/ucontroller.h"

void LumoraApplication::postStartup() {
    UApplication::postStartup();
    getController()->quit();
}
