// Program entry: keep the arguments, raise the process limits the sequencer
// needs (many audio files open at once, deep recursion in the model), locate
// this version's settings folder, then hand over to the application object.
// Until the application object is part of the build, main runs the start-up
// and shut-down lists itself, as the object will: among them the host classes
// and the plug-in context that components are initialised with.
#include "platform/folders/standardfolder.h"
#include "services/finitializer.h"
#include "services/fpreinitializer.h"
#include "services/fterminator.h"
#include "storage/hostclasses.h"
#include "platform/system/limits.h"
#include "startarguments.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned kOpenFileLimit = 10240;

}  // namespace

int main(int argc, char** argv)
{
    gArgc = argc;
    gArgv = argv;
    if (!plat::system::raiseLimits(kOpenFileLimit, true))
        std::fprintf(stderr, "lumora: could not raise the process limits\n");
    plat::folders::setSettingsVersion(LUMORA_VERSION);

    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Lumora %s\n", LUMORA_VERSION);
        return 0;
    }
    FPreInitializer::runAll();
    runDeferredRegistrations();
    FInitializer::runAll();
    std::printf("Lumora %s: the application object is not part of this build yet.\n", LUMORA_VERSION);
    FTerminator::runAll();
    return 0;
}
