// SD2Handler: the bundle's audio-file handler for Sound Designer II files.
// The host reads its file type and capabilities, initialises it with its
// plug-in context, and asks it for a decoder for every file it opens.
// Writing the format is not offered.
#pragma once

#include "audiofiles/iaudiofilehandler.h"

#include <atomic>

namespace Orvanta {
class IHostClasses;
}

class SD2Handler final : public IAudioFileHandler {
public:
    static constexpr Orvanta::FUID cid{0x54EED730, 0x33F54A5E, 0xB92C671C, 0x0B44215C};
    // Bits 1 and 3; the writing bit stays clear.
    static constexpr int32 kCapabilities = 10;

    SD2Handler();
    SD2Handler(const SD2Handler&) = delete;
    SD2Handler& operator=(const SD2Handler&) = delete;

    // The factory's creation function.
    static Orvanta::FUnknown* create(void* context);

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override;
    int32 release() override;

    tresult initialize(Orvanta::FUnknown* context) override;
    tresult terminate() override;

    void getFileType(FileTypeRecord* record) override;
    IAudioEncoder* createEncoder() override { return nullptr; }
    IAudioDecoder* createDecoder() override;
    int32 queryInteger() override { return 0; }
    int32 getCapabilities() override { return kCapabilities; }

private:
    ~SD2Handler();

    std::atomic<int32> references{1};
    Orvanta::IHostClasses* hostClasses = nullptr;
};
