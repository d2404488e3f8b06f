// FControlNode, the generic "control" element: it keeps every attribute of
// its element, and the control made for it reads them through the getters.
#pragma once

#include "description/extraattributes.h"
#include "description/fviewnode.h"

class FControlNode : public FViewNode {
    LUMORA_ELEMENT(FControlNode, FViewNode, 48)

public:
    static constexpr uint32 kJustLeft = 0x1;
    static constexpr uint32 kJustRight = 0x2;
    static constexpr uint32 kJustTop = 0x10;
    static constexpr uint32 kJustBottom = 0x20;
    static constexpr uint32 kJustWordWrap = 0x40;

    void readAttributes(const FXmlAttributeList& attributes) override;

    const FXmlAttributeList* getAttributes() const { return extra.getList(); }
    // The value; "" when absent or empty.
    const char* getAttribute(const char* key) const { return extra.get(key); }
    // out = the value; true when not empty.
    bool getAttributeText(const char* key, Orvanta::String& out) const;
    bool getClassName(Orvanta::String& out) const { return getAttributeText("class", out); }
    // False when absent or empty; a value not starting with a number leaves out alone.
    bool getIntAttribute(const char* key, int32& out) const;
    // "just": "center" alone is 0; absent or empty leaves out alone and answers false.
    bool getJustification(uint32& out) const;
    // "style" as frame-style words; absent or empty gives 0 and false.
    bool getFrameStyle(uint32& out) const;
    // Frame-style words with the notification words.
    bool getDisplayStyle(uint32& out) const;
    // The first matching button mode with the button flags.
    bool getButtonStyle(uint32& out) const;

private:
    ExtraAttributes extra;
};
