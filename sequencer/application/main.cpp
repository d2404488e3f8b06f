// Program entry: keep the arguments, raise the process limits the sequencer
// needs (many audio files open at once, deep recursion in the model), locate
// this version's settings folder, then hand over to the application object.
#include "psequencerapplication.h"
#include "platform/folders/standardfolder.h"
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
    PSequencerApplication application;
    application.run();
    if (application.hasFailed()) {
        std::fprintf(stderr, "lumora: the start failed\n");
        return 1;
    }
    std::printf("Lumora %s: started; it has no windows yet, so it quits.\n", LUMORA_VERSION);
    return 0;
}
