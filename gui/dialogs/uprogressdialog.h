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
    // [main-thread] The range of the progress value (0 to 100 at first).
    void setMinimum(int32 value) { minimum = value; }
    void setMaximum(int32 value) { maximum = value; }
    int32 getMinimum() const { return minimum; }
    int32 getMaximum() const { return maximum; }
    // [main-thread] Shown at once.
    void setProgress(int32 value);
    int32 getProgress() const { return progress; }
    // [main-thread] What the Cancel button does.
    void cancel();

private:
    FString infoText;
    bool* cancelFlag;
    int32 options;
    int32 minimum = 0;
    int32 maximum = 100;
    int32 progress = 0;
};
