// PSequencerApplication, the sequencer's application object, over the
// framework's GApplication. Its start-up routine registers the framework's
// default key commands. The program has no windows or menus yet, so once its
// start is complete (every start-up list run and the main loop entered)
// there is nothing to wait for and it quits.
#pragma once

#include "commands/gapplication.h"

class PSequencerApplication : public GApplication {
public:
    PSequencerApplication() : GApplication(0) {}

    // Runs the framework's post-start-up, then asks the loop to quit.
    void postStartup() override;
    // "Idle" while auto save is on: the application leaves the idle
    // handlers once auto save is off. Writing backups is not built yet.
    int32 receiveMessage(FMessage* message) override;

    // The start-up routine "PSequencerApplication".
    static bool registerCommands();
};
