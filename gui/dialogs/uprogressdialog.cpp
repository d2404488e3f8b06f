// The progress dialog.
#include "dialogs/uprogressdialog.h"

UProgressDialog::UProgressDialog(const char* title, bool* cancelFlag, int32 options)
    : UWindow(URect(0, 0, 360, 90), 0, title), cancelFlag(cancelFlag), options(options) {
    centerOnScreen();
}

void UProgressDialog::cancel() {
    if (cancelFlag) *cancelFlag = true;
}

void UProgressDialog::setProgress(int32 value) {
    progress = value;
    redraw();
}
