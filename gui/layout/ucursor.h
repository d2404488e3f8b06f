// UCursor, a mouse cursor: a picture (an image the drawing layer made) or a
// theme cursor by number. Standard cursors are shared by number and made on
// first use; the controller shows them (UController::setCursor).
#pragma once

#include "base/cmobject.h"

class UCursor : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UCursor, CmObject)

public:
    static constexpr uint16 kNoThemeCursor = 65535;

    explicit UCursor(uint16 themeCursor = kNoThemeCursor, const void* picture = nullptr)
        : themeCursor(themeCursor), picture(picture) {}

    // [main-thread] The shared cursor of the number, made on first use; the
    // caller gets no reference of its own.
    static UCursor* getCursor(int32 number);
    // [main-thread] The picture (not owned) of the standard cursor of the number.
    static void setCursorPicture(int32 number, const void* picture);

    uint16 getThemeCursor() const { return themeCursor; }
    const void* getPicture() const { return picture; }

private:
    uint16 themeCursor;
    const void* picture;
};

// The number of a standard cursor by its name ("arrow" 0 ... "speaker" 18,
// exact case); -1 for another name.
int32 cursorNumberFromName(const char* name);
