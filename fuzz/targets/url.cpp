// URL texts: parsed into their parts, written back, walked up and down, and
// turned into local paths.
#include "files/fnpath.h"
#include "files/furl.h"
#include "fuzztarget.h"

#include <memory>

LUMORA_FUZZ_SEEDS(url) {
    return {
        "http://user:secret@example.org:8080/a/b%20c/d.xml?x=1#top",
        "file:///home/user/Music/Project%C3%A9.lum",
        "https://[::1]:443/",
        "ftp://host/dir/",
        "a/relative/path",
    };
}

LUMORA_FUZZ_TARGET(url) {
    const std::string text = fuzz::text(data, size);
    FUrl url(text.c_str());
    Orvanta::String full;
    url.getFullPath(full);
    char buffer[64];
    url.copyFullPath(buffer, sizeof buffer);
    FUrl again(full.text());
    Orvanta::String local;
    url.getLocalPath(local);
    std::unique_ptr<FNPath, void (*)(FNPath*)> native(url.toNativePath(), [](FNPath* p) {
        if (p) p->release();
    });
    url.descend("child", FPath::kFile);
    url.ascend();
    url.setFile(text.c_str(), true);
    url.applyDefaultPort();
    return 0;
}
