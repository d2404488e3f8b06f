// The XML writer as plug-ins see it: start and end tags, one per line and
// indented by depth, and text lines, written to a host stream. A writer is
// used by one thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IXmlWriter : public FUnknown {
public:
    static constexpr FUID iid{0xB17ED555, 0xCA824F33, 0xAF3AE93C, 0x6B7260B7};

    // [any-thread] Writes to stream from now on when it is a host stream;
    // anything else leaves the writer without a stream. Answers kResultOk.
    virtual tresult setStream(FUnknown* stream) = 0;
    // [any-thread] Writes "<name a="v" ...>" (or "/>" when isEmpty) with the
    // attributeCount pairs of names and values; a null value is empty.
    // kResultOk when the tag was written.
    virtual tresult startElement(const char* name, int32 attributeCount, const char** names,
                                 const char** values, bool isEmpty) = 0;
    // [any-thread] Writes "</name>" when name is the innermost open element;
    // kResultFalse, writing nothing, otherwise.
    virtual tresult endElement(const char* name) = 0;
    // [any-thread] Writes each line of text (at most length bytes, negative:
    // up to its zero) unescaped at the current depth; kResultFalse for length 0.
    virtual tresult writeText(const char* text, int32 length) = 0;

protected:
    ~IXmlWriter() = default;
};

}  // namespace Orvanta
