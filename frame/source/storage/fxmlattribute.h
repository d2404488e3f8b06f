// FXmlAttribute, one name="value" pair of an XML start tag. The parser hands
// out its own attribute objects and reuses them for later tags, so a receiver
// copies what it keeps; the writers take lists of them.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class FXmlAttribute : public CmObject {
    CM_DECLARE_CLASS(FXmlAttribute, CmObject)

public:
    FXmlAttribute() = default;
    FXmlAttribute(const char* name, const char* value) : name(name), value(value) {}

    FString name;
    // An empty value is a string without buffer.
    FString value;
};
