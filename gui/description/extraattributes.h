// A copy of every attribute of an element, in the element's order, for the
// elements that pass attributes on unread (generic controls, animations).
#pragma once

#include "description/ftagnode.h"

class ExtraAttributes {
public:
    ExtraAttributes() = default;
    ExtraAttributes(const ExtraAttributes&) = delete;
    ExtraAttributes& operator=(const ExtraAttributes&) = delete;
    ~ExtraAttributes();

    // Replaces the copy with clones of source's attributes.
    void keep(const FXmlAttributeList& source);
    // Replaces the copy with a new empty list and hands it out for filling.
    FXmlAttributeList& renew();
    // Null until an element was read.
    const FXmlAttributeList* getList() const { return list; }
    // The value; "" when there is no list, no such key or an empty value.
    const char* get(const char* key) const;

private:
    FXmlAttributeList* list = nullptr;
};
