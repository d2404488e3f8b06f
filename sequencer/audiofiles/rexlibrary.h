// REXLibrary: the outside loop-slice library, found and bound at run time.
// It is looked for as a bundle ("REX Shared Library Debugging.bundle", then
// "... Testing.bundle", then "REX Shared Library.bundle") next to the
// program, then in the user's and the system's XDG data folders under
// "Lumora/REX" and directly; the first name found anywhere wins. All fourteen
// entries must be present and "Open" must succeed, or the library is left
// alone. Every call goes through a wrapper that answers kNotLoaded without
// calling when the library or the entry is missing.
//
// Loading and unloading run on the main thread; the entries are the
// library's own business.
#pragma once

#include "base/ftypes.h"

#include <string>
#include <vector>

namespace Rex {

// The records the library fills, as its interface lays them out.
struct Info {
    int32 channels;
    int32 sampleRate;
    int32 sliceCount;
    int32 tempo;          // beats per minute x 1000
    int32 originalTempo;  // beats per minute x 1000
    int32 ppqLength;      // 15360ths of a quarter note
    int32 unused[3];
};
static_assert(sizeof(Info) == 36);

struct SliceInfo {
    int32 ppqPosition;
    int32 length;  // frames
};
static_assert(sizeof(SliceInfo) == 8);

using Handle = void*;

extern "C" {
using OpenFunction = int32 (*)();
using CloseFunction = void (*)();
using CreateFunction = int32 (*)(Handle* handle, const char* bytes, int32 size, void* callback, void* user);
using DeleteFunction = void (*)(Handle* handle);
using GetInfoFunction = int32 (*)(Handle handle, int32 size, Info* info);
using GetSliceInfoFunction = int32 (*)(Handle handle, int32 slice, int32 size, SliceInfo* info);
using RenderSliceFunction = int32 (*)(Handle handle, int32 slice, int32 frames, float* channels[2]);
using PreviewFunction = int32 (*)(Handle handle);
using RenderPreviewFunction = int32 (*)(Handle handle, int32 frames, float* channels[2]);
using UnusedFunction = int32 (*)();
}

}  // namespace Rex

class REXLibrary {
public:
    static constexpr int32 kLoaded = 1;
    static constexpr int32 kUnavailable = 101;
    static constexpr int32 kNotLoaded = 200;
    static constexpr int32 kAlreadyLoaded = 201;

    // [main-thread] Finds, binds and opens the library; a further use when
    // it is loaded already.
    static int32 load();
    // [main-thread] Drops one use; the last closes the library.
    static void unload();
    static bool isLoaded();
    static int32 useCount();

    // [main-thread] Replaces the folders searched (tests).
    static void setSearchFolders(std::vector<std::string> folders);

    // The wrapped entries.
    static int32 create(Rex::Handle* handle, const char* bytes, int32 size);
    static void destroy(Rex::Handle* handle);
    static int32 getInfo(Rex::Handle handle, Rex::Info* info);
    static int32 getSliceInfo(Rex::Handle handle, int32 slice, Rex::SliceInfo* info);
    static int32 renderSlice(Rex::Handle handle, int32 slice, int32 frames, float* channels[2]);
    static int32 startPreview(Rex::Handle handle);
    static int32 stopPreview(Rex::Handle handle);
    static int32 renderPreview(Rex::Handle handle, int32 frames, float* channels[2]);

    // The names bound, in table order.
    static const char* const kEntryNames[14];
};
