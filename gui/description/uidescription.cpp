// UIDescription: the named colours of a description.
#include "description/uidescription.h"

#include <algorithm>
#include <cstring>

bool UIDescription::getColor(const char* name, UColor& out) const {
    if (!name) return false;
    const auto found = std::find_if(colors.begin(), colors.end(),
                                    [name](const NamedColor& entry) { return entry.name.compare(name, 1) == 0; });
    if (found == colors.end()) return false;
    out = found->color;
    return true;
}

void UIDescription::setColor(const char* name, const UColor& color) {
    if (!name) return;
    for (NamedColor& entry : colors) {
        if (entry.name.compare(name, 1) == 0) {
            entry.color = color;
            return;
        }
    }
    colors.push_back({FString(name), color});
}

const FViewNode* UIDescription::findTemplate(const char*) const { return nullptr; }

const void* UIDescription::getWindowShape(const FViewNode*) { return nullptr; }
