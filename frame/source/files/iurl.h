// The URL interface handed to plug-ins and other interface clients. A URL is
// used by one thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IUrl : public FUnknown {
public:
    static constexpr FUID iid{0xE81976E8, 0xEFDC46B4, 0x8201FD4B, 0xF66433AD};

    // Answered when an argument is missing.
    static constexpr tresult kInvalidArgument = 2;

    // [any-thread] Takes the components the text gives ("http://u:p@h:80/f");
    // the others keep their values. Always kResultOk.
    virtual tresult setUrl(const char* text) = 0;
    // [any-thread] The URL text without user and password, at most 1023
    // bytes, into buffer of bufferSize bytes (cut to fit, zero included).
    // 2 without a buffer.
    virtual tresult copyFullPath(char* buffer, int32 bufferSize) = 0;
    // [any-thread] The URL becomes these components, with no user or password.
    virtual tresult setComponents(const char* protocol, const char* host, int16 port, const char* file) = 0;
    // [worker-thread] Opens the resource: *stream receives the IBStream that
    // the URL keeps (no reference for the caller). 2 without stream, 1 when
    // no handler knows the protocol or the resource cannot be opened. May
    // block on the network and on the user's login.
    virtual tresult openStream(void** stream) = 0;

protected:
    ~IUrl() = default;
};

}  // namespace Orvanta
