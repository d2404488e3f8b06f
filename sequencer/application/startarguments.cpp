#include "startarguments.h"

int gArgc = 0;
char** gArgv = nullptr;
