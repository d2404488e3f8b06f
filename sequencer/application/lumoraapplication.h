// LumoraApplication, the sequencer's application object. The program has no
// windows or menus yet, so once its start is complete (every start-up list
// run and the main loop entered) there is nothing to wait for and it quits.
#pragma once

#include "windows/uapplication.h"

class LumoraApplication : public UApplication {
public:
    LumoraApplication() : UApplication(0) {}

    // Runs the post-initialisers, then asks the loop to quit.
    void postStartup() override;
};
