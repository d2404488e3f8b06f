// FControlNode: the kept attributes and their typed getters.
#include "description/fcontrolnode.h"

#include "description/attributevalues.h"

#include <cstring>

namespace {

constexpr StyleWord kJustWords[] = {{"left", FControlNode::kJustLeft},
                                    {"right", FControlNode::kJustRight},
                                    {"top", FControlNode::kJustTop},
                                    {"bottom", FControlNode::kJustBottom},
                                    {"wordwrap", FControlNode::kJustWordWrap}};

constexpr StyleWord kFrameStyleWords[] = {
    {"border", 0x1},        {"no-title", 0x2},       {"title-right", 0x4},   {"hide-inactive", 0x8},
    {"led", 0x20},          {"ledmixmap", 0x40},     {"fit-string", 0x80},   {"size-display", 0x10},
    {"transparent", 0x200}, {"showdefault", 0x400},  {"double-click", 0x800}, {"no-navigation", 0x100},
    {"nodraw", 0x2000},     {"autotooltip", 0x1000}};

constexpr StyleWord kNotificationWords[] = {{"immediate", 0x8000}, {"always-notify", 0x10000}};

constexpr StyleWord kButtonModeWords[] = {{"push", 0},     {"onoff", 1},       {"on", 2},      {"off", 3},
                                          {"multiple", 8}, {"menu", 5},        {"commandmenu", 6},
                                          {"repeat", 7},   {"button", 4},      {"notify", 9}};

constexpr StyleWord kButtonFlagWords[] = {{"immediate", 0x100},    {"rollover", 0x400}, {"nodraw", 0x800},
                                          {"modifiedclick", 0x1000}, {"clickthrough", 0x2000},
                                          {"shaped", 0x4000},      {"scheme", 0x8000},  {"action", 0x10000},
                                          {"toggle", 0x20000},     {"edit", 0x2000}};

}  // namespace

void FControlNode::readAttributes(const FXmlAttributeList& attributes) {
    FViewNode::readAttributes(attributes);
    extra.keep(attributes);
}

bool FControlNode::getAttributeText(const char* key, Orvanta::String& out) const {
    out.assign(getAttribute(key));
    return !out.isEmpty();
}

bool FControlNode::getIntAttribute(const char* key, int32& out) const {
    const char* value = getAttribute(key);
    if (!*value) return false;
    scanDecimal(value, out);
    return true;
}

bool FControlNode::getJustification(uint32& out) const {
    const char* value = getAttribute("just");
    if (!*value) return false;
    out = std::strcmp(value, "center") == 0 ? 0 : parseStyleWords(value, kJustWords);
    return true;
}

bool FControlNode::getFrameStyle(uint32& out) const {
    const char* value = getAttribute("style");
    out = parseStyleWords(value, kFrameStyleWords);
    return *value != 0;
}

bool FControlNode::getDisplayStyle(uint32& out) const {
    const bool present = getFrameStyle(out);
    out |= parseStyleWords(getAttribute("style"), kNotificationWords);
    return present;
}

bool FControlNode::getButtonStyle(uint32& out) const {
    const char* value = getAttribute("style");
    out = 0;
    if (!*value) return false;
    const StyleWord* mode = firstStyleWord(value, kButtonModeWords);
    out = (mode ? mode->mask : 0) | parseStyleWords(value, kButtonFlagWords);
    return true;
}
