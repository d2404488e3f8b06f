// A plain shared object that the shared-library tests open by name.
extern "C" __attribute__((visibility("default"))) int probeLibraryAnswer() { return 42; }
