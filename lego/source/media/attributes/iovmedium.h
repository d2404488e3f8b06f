// OvMedia::IMedium: how the media database and browser read and change the
// metadata of a medium (an audio file) without knowing its class. Used on
// the main thread.
#pragma once

#include "media/attributes/iovmediaattributes.h"

namespace OvMedia {

class IMedium : public Orvanta::FUnknown {
public:
    static constexpr Orvanta::FUID iid{0x06B8B3E9, 0xB57847D6, 0x9BB38F2D, 0x664899AD};

    // [main-thread] The medium's attribute set, header read; no reference added.
    virtual IAttributes* getAttributes() = 0;
    // [main-thread] Marks both metadata chunks present and writes the header.
    virtual bool enableMetadataChunks() = 0;
    // [main-thread] "BWF" or "IXML"; false for any other name.
    virtual bool setChunkPresent(const char* name, bool on) = 0;
    // [main-thread] Whether the medium's format can be written.
    virtual bool canWrite() = 0;

protected:
    ~IMedium() = default;
};

}  // namespace OvMedia
