// The desktop's user-dirs file: every key is looked up; an answer is always
// an absolute path.
#include "fuzztarget.h"
#include "platform/folders/userfolders.h"

#include <cstdlib>

LUMORA_FUZZ_SEEDS(user_dirs) {
    return {"XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_DOCUMENTS_DIR=\"/data/docs\"\n",
            "# comment\nXDG_VIDEOS_DIR=\"$HOME\"\r\n  XDG_PICTURES_DIR=\"$HOME/Pictures\"  \n", "XDG_MUSIC_DIR="};
}

LUMORA_FUZZ_TARGET(user_dirs) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"XDG_MUSIC_DIR", "XDG_DOCUMENTS_DIR", "XDG_VIDEOS_DIR", "XDG_PICTURES_DIR"}) {
        const auto path = plat::folders::parseUserDirs(text, key, "/home/user");
        if (path && (path->empty() || path->front() != '/')) std::abort();
    }
    return 0;
}
