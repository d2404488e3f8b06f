// UTextView, a plain view (not a control) that shows a multi-line text: its
// title, or the text of a bound value. With the editable style a click opens
// a small modal editor for the text, and the context menu offers "Copy".
// Main thread only.
#pragma once

#include "drawing/ufont.h"
#include "values/uview.h"

class UValue;

class UTextView : public UView {
    CM_DECLARE_CLASS_NO_RECORD(UTextView, UView)

public:
    // A click edits the text; the context menu offers "Copy".
    static constexpr int32 kTextViewEditable = 0x1000;
    // One line with "..." in the middle.
    static constexpr int32 kTextViewEllipsis = 0x2000;

    UTextView() = default;
    // The style without kTextViewEditable is the layout's drawing flags.
    // value may be null; with one the view shows its text and follows it.
    UTextView(const URect& size, const char* text, int32 style, UValue* value);
    UTextView(const UTextView& other);
    ~UTextView() override;

    virtual void setFont(const UFont& newFont) { font = newFont; }
    const UFont& getFont() const { return font; }
    void setEditRect(const URect& rect) { editRect = rect; }
    // Told "Text Edit" after an edit; not owned.
    void setEditTarget(CmObject* target) { editTarget = target; }
    int32 getStyle() const { return style; }

    void update(CmObject* sender, int32 code) override;
    // "ContextMenu" gains "Copy"; "MenuSelect" with tag 1 copies the text.
    int32 receiveMessage(FMessage* message) override;
    bool draw(const URect& update) override;
    bool redrawRect(const URect& rect) override;
    bool onMouseDown(const UPoint& where) override;
    // A different text replaces the title and redraws.
    void setTitle(const char* text) override;
    bool resizeChildren(const URect& oldClient) override;

private:
    bool isEditable() const { return (style & kTextViewEditable) != 0; }

    URect editRect;
    UFont font;
    int32 style = 0;
    CmObject* editTarget = nullptr;
    UValue* value = nullptr;
};
