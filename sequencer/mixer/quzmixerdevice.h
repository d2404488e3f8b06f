// QuzMixerDevice: for now only its start-up and shut-down of the optimised
// audio modules. The pre-initialiser creates the four optional-library
// factories, the initialiser makes one process-wide module per interface
// through them and hands the converter to the audio files' sample-format
// conversion; the terminator takes it back and releases the modules before it
// deletes the factories, so no module outlives the library whose code it runs.
#pragma once

class Brastel;
class IntFloatConverter;
class Quenlow;
class ZozChannelSplitter;

class QuzMixerDevice {
public:
    // [start-up] Creates the factories (converter, primitives, splitter,
    // biquad), each looking for its library beside the executable.
    static bool preInitialize();
    // [start-up] Makes the four process-wide modules through the factories.
    static bool initialize();
    // [shut-down] Releases the modules, then deletes the factories.
    static bool terminate();

    // [thread-safe] The process-wide modules; null outside initialize...terminate.
    static IntFloatConverter* getIntFloatConverter();
    static Brastel* getBrastel();
    static ZozChannelSplitter* getChannelSplitter();
    static Quenlow* getQuenlow();
};
