// The command line as main received it, kept for the application object,
// which opens the documents named there after start-up.
#pragma once

extern int gArgc;
extern char** gArgv;
