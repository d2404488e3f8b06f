// PSequencerApplication, the sequencer's application object, over the
// framework's GApplication. Its start-up routine registers the framework's
// default key commands and then the application preferences. The program has no windows or menus yet, so once its
// start is complete (every start-up list run and the main loop entered)
// there is nothing to wait for and it quits.
#pragma once

#include "base/cmowned.h"
#include "commands/gapplication.h"
#include "preferences/gpreferencemanager.h"

class PSequencerApplication : public GApplication {
public:
    // The preference manager comes first: every unit hands it its
    // preferences during start-up.
    PSequencerApplication() : GApplication(0), preferences(new GPreferenceManager) {}

    // Runs the framework's post-start-up, then asks the loop to quit.
    void postStartup() override;
    // "Idle" while auto save is on: the application leaves the idle
    // handlers once auto save is off. Writing backups is not built yet.
    int32 receiveMessage(FMessage* message) override;

    // The start-up routine "PSequencerApplication".
    static bool registerCommands();

private:
    CmOwned<GPreferenceManager> preferences;
};
