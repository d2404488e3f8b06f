// The defaults pool as plug-ins reach it. Orvanta::IDefaultPool and its
// extension IDefaultPool2 are the process-wide pool of remembered settings:
// named groups of values by key, each group made on first use. A plug-in that
// wants settings of its own asks for a private pool, Orvanta::IPlugDefaults,
// which it loads from and saves to an XML settings file it names.
//
// All operations belong to the main thread. A group that cannot be had (null
// or empty name, pool closed) answers false, 0 or null.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IDefaultPool : public FUnknown {
public:
    static constexpr FUID iid{0x14960B00, 0xA15411D5, 0xBECC00A0, 0xC9A636BC};

    // [main-thread] Stores the value (as a 64-bit integer).
    virtual bool setInt(const char* group, const char* key, int32 value) = 0;
    // [main-thread] False when the key is missing; else *out gets the low 32
    // bits of an integer (0 for a float).
    virtual bool getInt(const char* group, const char* key, int32* out) = 0;
    // [main-thread]
    virtual bool setFloat(const char* group, const char* key, double value) = 0;
    // [main-thread] False when the key is missing; else *out (0.0 for an integer).
    virtual bool getFloat(const char* group, const char* key, double* out) = 0;
    // [main-thread] Stores a copy of the text.
    virtual bool setString(const char* group, const char* key, const char* text) = 0;
    // [main-thread] The stored text, valid until the value changes; null when missing.
    virtual const char* getString(const char* group, const char* key) = 0;

protected:
    ~IDefaultPool() = default;
};

class IDefaultPool2 : public IDefaultPool {
public:
    static constexpr FUID iid{0x6A534E7E, 0xFB5C424C, 0x8FA86035, 0x6CAA9C13};

    // [main-thread] The group takes over the caller's reference to object;
    // null removes the entry and answers false.
    virtual bool setObject(const char* group, const char* key, FUnknown* object) = 0;
    // [main-thread] The stored object or interface, without a reference; null when missing.
    virtual FUnknown* getObject(const char* group, const char* key) = 0;

protected:
    ~IDefaultPool2() = default;
};

class IPlugDefaults : public FUnknown {
public:
    static constexpr FUID iid{0x16F53ECD, 0xF4CC455A, 0xB765DA9F, 0x70E53E53};

    // [main-thread] Replaces the groups by those of the settings file
    // fileName, an XML document whose element is elementName; false, groups
    // unchanged, when it cannot be read.
    virtual bool load(const char* fileName, const char* elementName) = 0;
    // [main-thread] Writes the groups to that file; false when it cannot be written.
    virtual bool save(const char* fileName, const char* elementName) = 0;

protected:
    ~IPlugDefaults() = default;
};

}  // namespace Orvanta
