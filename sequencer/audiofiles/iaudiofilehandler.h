// IAudioFileHandler: what a plug-in offers the host for one audio file
// format: the format's file type, its capabilities and the decoders (and,
// where it writes the format, encoders) for files of that type.
#pragma once

#include "audiofiles/iaudiodecoder.h"
#include "files/ffiletype.h"
#include "services/ipluginbase.h"

class IAudioEncoder;

class IAudioFileHandler : public Orvanta::IPluginBase {
public:
    static constexpr Orvanta::FUID iid{0x64328F78, 0xB6AB4DDE, 0xAB7ADC88, 0x31E65A1B};

    // [main-thread] Fills record with the format's file type.
    virtual void getFileType(FileTypeRecord* record) = 0;
    // [main-thread] A new encoder, one reference for the caller; null when
    // the handler does not write the format.
    virtual IAudioEncoder* createEncoder() = 0;
    // [main-thread] A new decoder, one reference for the caller; null on failure.
    virtual IAudioDecoder* createDecoder() = 0;
    // [main-thread]
    virtual int32 queryInteger() = 0;
    // [main-thread] A bit set of what the handler can do.
    virtual int32 getCapabilities() = 0;

protected:
    ~IAudioFileHandler() = default;
};
