// The message interface offered to plug-in bundles: a text identifier and
// named values. Results are 0 for success and 1 otherwise. A message is
// filled by one thread and, once posted, used only by the main thread; its
// reference count may change on any thread.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IMessage : public FUnknown {
public:
    static constexpr FUID iid{0x9B3554AA, 0x04E94449, 0x9034D05B, 0x61F454F0};

    // [owner] True when the identifier equals id (by the default comparison).
    virtual bool isMessage(const char* id) = 0;
    // [owner] Never null.
    virtual const char* getMessageId() = 0;
    // [owner]
    virtual tresult setMessageId(const char* id) = 0;
    // [owner] Each stores under key, replacing what the key held.
    virtual tresult setInt(const char* key, int64 value) = 0;
    // [owner] 1 with 0 in *value when the key is missing.
    virtual tresult getInt(const char* key, int64* value) = 0;
    // [owner]
    virtual tresult setFloat(const char* key, double value) = 0;
    // [owner] 1 with 0.0 in *value when the key is missing.
    virtual tresult getFloat(const char* key, double* value) = 0;
    // [owner] Stores a copy of text.
    virtual tresult setString(const char* key, const char* text) = 0;
    // [owner] Valid while the entry is unchanged; null when missing.
    virtual const char* getString(const char* key) = 0;
    // [owner] The message keeps a reference of its own; null removes the entry.
    virtual tresult setObject(const char* key, FUnknown* object) = 0;
    // [owner] No reference added; null when missing.
    virtual FUnknown* getObject(const char* key) = 0;

protected:
    ~IMessage() = default;
};

}  // namespace Orvanta
