// URL texts, as web-links files, presets, plug-ins and redirects hand them
// in. A text that setUrl refuses (a port beyond 16 bits) leaves the URL as it
// was; one it takes gives a URL text within the copy's bounds; escaping and
// unescaping any file part gives it back.
#include "files/furl.h"
#include "fuzztarget.h"
#include "services/finitializer.h"

#include <cstdlib>
#include <cstring>

LUMORA_FUZZ_SEEDS(url_text) {
    fuzz::Seeds seeds;
    for (const char* text : {"http://example.org:8080/path/file name.html?q=1#part", "https://user@host/a%20b",
                             "file:///home/user/Songs/take%231.wav", "ftp://host:65535/", "mailto:someone@host"}) {
        FUrl url(text);
        char buffer[FUrl::kMaxUrlText + 1];
        if (url.copyFullPath(buffer, int32(sizeof buffer)) == kResultOk) seeds.emplace_back(buffer);
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(url_text) {
    static const bool registered = (FInitializer::runAll(), true);
    (void)registered;
    const std::string text = fuzz::text(data, size);

    FUrl url("http://before:81/old");
    FString before;
    url.getFullPath(before);
    if (url.setUrl(text.c_str()) != kResultOk) {
        FString after;
        url.getFullPath(after);
        if (after.compare(before, 1) != 0) std::abort();
    }
    char buffer[FUrl::kMaxUrlText + 1];
    std::memset(buffer, 'x', sizeof buffer);
    if (url.copyFullPath(buffer, int32(sizeof buffer)) != kResultOk || !std::memchr(buffer, 0, sizeof buffer))
        std::abort();

    FString file(text.c_str());
    const FString original(file);
    escapeUrlText(file);
    unescapeUrlText(file);
    if (file.compare(original, 1) != 0) std::abort();
    return 0;
}
