// URL texts from arbitrary bytes, as web-links files, presets, plug-ins and
// redirects hand them in. A text that setUrl refuses (a port beyond 16
// bits) leaves the URL as it was; one it takes gives a URL text within the
// copy's bounds; escaping and unescaping any file part gives it back.
//
// Build: clang++ -fsanitize=fuzzer,address,undefined with the include root
// frame/source, linked with the frame libraries.
#include "files/furl.h"
#include "services/finitializer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (FInitializer::runAll(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);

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
