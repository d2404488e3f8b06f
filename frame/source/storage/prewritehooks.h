// Pre-write hooks: plain functions that modules register once at start-up
// and that the writers of archives (the project save, the copy of track
// events through an in-memory archive) run, in registration order, just
// before they write an object tree, so that a class can reset state that must
// be fresh for every write. The list lies in the base layer, below every
// writer and every registrant.
//
// Registration is [start-up] only (there is no lock); running is done on the
// thread that writes.
#pragma once

using PreWriteHook = void (*)();

// [start-up] Appends the hook; a hook registered twice runs twice. Null is ignored.
void addPreWriteHook(PreWriteHook hook);
// Calls every hook once, from the first registered to the last.
void runPreWriteHooks();
