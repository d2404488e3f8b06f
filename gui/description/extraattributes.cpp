// ExtraAttributes: an owned clone of an element's attribute list.
#include "description/extraattributes.h"

#include "description/attributevalues.h"

ExtraAttributes::~ExtraAttributes() { freeAttributeList(list); }

void ExtraAttributes::keep(const FXmlAttributeList& source) {
    freeAttributeList(list);
    list = cloneList(source);
}

const char* ExtraAttributes::get(const char* key) const {
    const char* value = list ? findAttribute(*list, key) : nullptr;
    return value ? value : "";
}

FXmlAttributeList& ExtraAttributes::renew() {
    freeAttributeList(list);
    list = initAttributeList();
    return *list;
}
