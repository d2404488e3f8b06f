// URL texts: parsed into their parts, written back, walked up and down, and
// turned into local paths.
#include "files/fnpath.h"
#include "files/furl.h"
#include "fuzztarget.h"

#include <memory>

LUMORA_FUZZ_SEEDS(url) {
    fuzz::Seeds seeds{"file:///home/user/Music/Project%C3%A9.lum", "https://[::1]:443/", "a/relative/path"};
    // Addresses as the URL writes them from their parts.
    const FUrl parts[] = {
        FUrl("http", "example.org", 8080, "a/b c/d.xml?x=1#top", "user", "secret"),
        FUrl("ftp", "host", 0, "dir/", "", ""),
        FUrl("file", "", "home/user/\xC3\xA9t\xC3\xA9 %.wav"),
    };
    for (const FUrl& url : parts) {
        Orvanta::String text;
        url.getFullPath(text);
        seeds.emplace_back(text.text());
    }
    return seeds;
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
