// fontconfig keeps its pattern caches for the life of the process and frees
// them from no exit hook, so the leak checker would report them at the end of
// every test program that touches fonts. Include this in one source file of
// such a program.
#pragma once

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
