// The shared standard cursors.
#include "layout/ucursor.h"

#include <map>

namespace {

// Held for the life of the process, as the system's theme cursors are.
std::map<int32, UCursor*>& standardCursors() {
    static std::map<int32, UCursor*> cursors;
    return cursors;
}

}  // namespace

UCursor* UCursor::getCursor(int32 number) {
    UCursor*& cursor = standardCursors()[number];
    if (!cursor) cursor = new UCursor(uint16(number));
    return cursor;
}

void UCursor::setCursorPicture(int32 number, const void* picture) { getCursor(number)->picture = picture; }
