// What the dialog layouts of the base library need of the dialogs and views
// layer: a modal dialog with its scheme's metrics, a list view of texts,
// push buttons that send a tag to their dialog, the standard button row, and
// a question for a text. The dialogs layer implements these; tests use
// recording doubles. Everything runs on the main thread.
#pragma once

#include "base/orvantastring.h"

#include <memory>

struct LayoutRect {
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    bool operator==(const LayoutRect&) const = default;
};

// A one-column list of texts in a dialog.
class IStringList {
public:
    virtual ~IStringList() = default;

    // [main-thread]
    virtual void addString(const char* text) = 0;
    // [main-thread]
    virtual void setString(int32 row, const char* text) = 0;
    // [main-thread]
    virtual void removeString(int32 row) = 0;
    // [main-thread]
    virtual int32 countRows() const = 0;
    // [main-thread]
    virtual bool isRowSelected(int32 row) const = 0;
};

class IModalDialog {
public:
    virtual ~IModalDialog() = default;

    // [main-thread]
    virtual int32 getWidth() const = 0;
    // [main-thread]
    virtual int32 getHeight() const = 0;
    // [main-thread] Metric n of the dialog's scheme: 0 margin, 1 button
    // height, 2 button width.
    virtual int32 getMetric(int32 n) const = 0;
    // [main-thread] A list view added to the dialog, which keeps it.
    virtual IStringList* addStringList(const LayoutRect& rect, int32 style, const char* title) = 0;
    // [main-thread] A push button that sends tag to the dialog.
    virtual void addTextButton(const LayoutRect& rect, const char* title, int32 tag) = 0;
    // [main-thread] The standard row: OK sends firstTag, Cancel secondTag.
    virtual void addStandardButtons(int32 firstTag, int32 secondTag) = 0;
    // [main-thread] Ends the dialog's modal run.
    virtual void close() = 0;
};

class IDialogKit {
public:
    virtual ~IDialogKit() = default;

    // [main-thread] A new modal dialog over rect; null when none can be made.
    virtual std::unique_ptr<IModalDialog> createModalDialog(const LayoutRect& rect, int32 style,
                                                            const char* title) = 0;
    // [main-thread] Asks the user for a text, starting from text; false,
    // text unchanged, when the user cancels.
    virtual bool askString(const char* title, const char* prompt, Orvanta::String& text) = 0;
};
