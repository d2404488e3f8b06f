// Test kit: the URL protocols "file", "http" and "https" registered as the
// application's start-up registers them.
#pragma once

#include "services/finitializer.h"

inline void registerUrlProtocols() {
    if (!FInitializer::haveRun()) FInitializer::runAll();
}

#include "storage/hostclasses.h"

// The host classes, registered once per test process.
inline void registerHostClassesOnce() {
    static const bool registered = (runDeferredRegistrations(), true);
    (void)registered;
}
