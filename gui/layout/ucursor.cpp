// The shared standard cursors.
#include "layout/ucursor.h"

#include <cstring>
#include <map>

namespace {

// Held for the life of the process, as the system's theme cursors are, and
// released at exit.
struct StandardCursors {
    ~StandardCursors() {
        for (auto& [number, cursor] : byNumber) cursor->release();
    }
    std::map<int32, UCursor*> byNumber;
};

std::map<int32, UCursor*>& standardCursors() {
    static StandardCursors cursors;
    return cursors.byNumber;
}

}  // namespace

UCursor* UCursor::getCursor(int32 number) {
    UCursor*& cursor = standardCursors()[number];
    if (!cursor) cursor = new UCursor(uint16(number));
    return cursor;
}

void UCursor::setCursorPicture(int32 number, const void* picture) { getCursor(number)->picture = picture; }

int32 cursorNumberFromName(const char* name) {
    static constexpr const char* kNames[] = {
        "arrow",      "thin-cross",     "beam",   "cross",   "pointhand",       "movehand",       "size-horizontal",
        "size-vertical", "split-horizontal", "split-vertical", "wait", "pencil", "erasor", "scissor",
        "brush",      "magnifier",      "paint",  "mute",    "speaker",
    };
    if (!name) return -1;
    for (int32 number = 0; number < int32(std::size(kNames)); ++number)
        if (std::strcmp(kNames[number], name) == 0) return number;
    return -1;
}
