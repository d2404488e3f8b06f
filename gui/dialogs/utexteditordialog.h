// UTextEditorDialog, the small modal editor for a text: it opens over a
// rectangle with a title, a font and the text, and when the user confirms it
// the edited text can be read back. The window that shows it is the
// presenter's: the desktop back-end registers one, and tests register a
// scripted one. With no presenter the dialog is cancelled at once.
// Main thread only.
#pragma once

#include "base/fstring.h"
#include "drawing/ufont.h"
#include "values/urect.h"

class UTextEditorDialog;

class ITextEditorPresenter {
public:
    virtual ~ITextEditorPresenter() = default;
    // Shows the dialog modally; may change its text. True when confirmed.
    virtual bool run(UTextEditorDialog& dialog) = 0;
};

class UTextEditorDialog {
public:
    // rect in global coordinates.
    UTextEditorDialog(const URect& rect, const char* title) : rect(rect), title(title) {}

    void setFont(const UFont& newFont) { font = newFont; }
    const UFont& getFont() const { return font; }
    void setText(const char* newText) { text = newText; }
    const char* getText() const { return text.text(); }
    const char* getTitle() const { return title.text(); }
    const URect& getRect() const { return rect; }
    // Runs until the user ends the dialog; the cancel flag tells how.
    void runModal();
    bool isCancelled() const { return cancelled; }

    // [main-thread] Answers the presenter registered before.
    static ITextEditorPresenter* setPresenter(ITextEditorPresenter* presenter);

private:
    URect rect;
    FString title;
    FString text;
    UFont font;
    bool cancelled = true;
};
