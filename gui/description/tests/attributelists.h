// Attribute lists made in place for the element tests.
#pragma once

#include "description/attributevalues.h"

#include <initializer_list>
#include <memory>
#include <utility>

struct AttributeListDeleter {
    void operator()(FXmlAttributeList* list) const { freeAttributeList(list); }
};
using AttributeListPtr = std::unique_ptr<FXmlAttributeList, AttributeListDeleter>;

inline AttributeListPtr listOf(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    AttributeListPtr list(initAttributeList());
    for (const auto& [key, value] : pairs) setAttribute(*list, key, value);
    return list;
}
