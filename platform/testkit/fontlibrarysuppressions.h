// Reports about the font libraries that are theirs, not ours. fontconfig
// keeps its pattern caches for the life of the process and frees them from
// no exit hook, so the leak checker would report them at the end of every
// test program that touches fonts; and Pango loads fontconfig's configuration
// on a glib thread whose locks the thread checker cannot see. Include this in
// one source file of each test program that uses fonts.
#pragma once

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\nrace:libpango-1.0.so\nrace:libpangoft2-1.0.so\nrace:libglib-2.0.so\n";
}
