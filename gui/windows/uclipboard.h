// UClipboard, the application clipboard: the one object the user last copied
// inside the program (copies of views, texts, events). Main thread only.
#pragma once

#include "base/cmobject.h"

class UClipboard {
public:
    // [main-thread] The application's clipboard.
    static UClipboard& instance();

    UClipboard() = default;
    UClipboard(const UClipboard&) = delete;
    UClipboard& operator=(const UClipboard&) = delete;
    virtual ~UClipboard();

    // Takes over the caller's reference; the previous object is released.
    virtual void addObject(CmObject* object);
    // Borrowed; null when empty.
    CmObject* getObject() const { return object; }
    void clear() { addObject(nullptr); }

private:
    CmObject* object = nullptr;
};
