#include "windows/uclipboard.h"

UClipboard& UClipboard::instance() {
    static UClipboard clipboard;
    return clipboard;
}

UClipboard::~UClipboard() { clear(); }

void UClipboard::addObject(CmObject* newObject) {
    if (object) object->release();
    object = newObject;
}
