// IStringList: a list of texts, one of them selected, as the host's list
// values offer it to plug-ins and to the base layer's string tables.
// Every operation is [main-thread], like the values themselves.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IStringList : public FUnknown {
public:
    static constexpr FUID iid{0xDF8E5839, 0x0F8549C9, 0x90CF0650, 0x359F5176};

    // Appends a copy of the text; null is ignored.
    virtual void appendString(const char* text) = 0;
    // Appends every text of a null-terminated array.
    virtual void addStrings(const char* const* texts) = 0;
    // False when the index is out of range.
    virtual bool setStringAt(int32 index, const char* text) = 0;
    // Copies at most bufferSize - 1 bytes and a zero into buffer; false when
    // the index is out of range or the buffer holds nothing.
    virtual bool getStringAt(int32 index, char* buffer, int32 bufferSize) const = 0;
    virtual bool clearList() = 0;
    virtual bool removeEntry(int32 index) = 0;
    virtual int32 getStringCount() const = 0;
    virtual bool hasEntry(const char* text) const = 0;

protected:
    ~IStringList() = default;
};

}  // namespace Orvanta
