// UProgressDialog, the window that shows that the program works on something
// and lets the user cancel it: its Cancel sets the flag the opener handed in.
#pragma once

#include "base/fstring.h"
#include "windows/uwindow.h"

class UProgressDialog : public UWindow {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UProgressDialog, UWindow)

public:
    // [main-thread] cancelFlag (not owned) must outlive the dialog.
    UProgressDialog(const char* title, bool* cancelFlag, int32 options);

    void setInfoText(const char* text) { infoText = text; }
    const char* getInfoText() const { return infoText.text(); }
    int32 getOptions() const { return options; }
    // [main-thread] What the Cancel button does.
    void cancel();

private:
    FString infoText;
    bool* cancelFlag;
    int32 options;
};
