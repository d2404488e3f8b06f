// FUrl: parsing and composing URL texts, the mirror into the path parts,
// persistence, percent-escaping and the registry of protocol handlers.
#include "files/furl.h"

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "files/fnpath.h"
#include "files/furlhandler.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

CM_DEFINE_CLASS_VERSION(FUrl, 1)

namespace {

constexpr const char* kProtocolKey = "Protocol";
constexpr const char* kHostKey = "Host";
constexpr const char* kPortKey = "Port";
constexpr const char* kFileKey = "File";
constexpr const char* kUserKey = "User";
constexpr const char* kPasswordKey = "Password";
constexpr const char* kSeparator = "://";
constexpr const char* kFileProtocol = "file";
constexpr int32 kExactCase = 1;

// The protocols in registration order. Filled at start-up, read from any thread.
struct Registry {
    std::mutex lock;
    std::vector<CmOwned<UrlMetaHandler>> entries;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Copies of the entries for protocol, so that no lock is held while handlers are made.
std::vector<UrlMetaHandler> entriesFor(const Orvanta::String& protocol) {
    Registry& handlers = registry();
    const std::lock_guard guard(handlers.lock);
    std::vector<UrlMetaHandler> found;
    for (const auto& entry : handlers.entries) {
        if (entry->protocol.compare(protocol, 0) == 0) found.emplace_back(*entry);
    }
    return found;
}

bool isUnreserved(uint8 c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr("-./&+=?_~", c) != nullptr);
}

int32 hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' with two hexadecimal digits after it.
bool isEscape(const char* p) { return p[0] == '%' && hexValue(p[1]) >= 0 && hexValue(p[2]) >= 0; }

void trimmed(FString& target, const char* text) {
    target.assign(text);
    target.trim();
}

// Where the port's ':' is in an authority without user information; a
// bracketed IPv6 address keeps its own colons.
int32 portSeparator(const Orvanta::String& authority) {
    int32 from = 0;
    if (authority.text()[0] == '[') {
        from = authority.indexOf(']', kExactCase);
        if (from < 0) return -1;
    }
    const int32 colon = Orvanta::String(authority.text() + from).indexOf(':', kExactCase);
    return colon < 0 ? -1 : from + colon;
}

// Whether the port a URL text names, if any, fits in 16 bits: a port cut
// to 16 bits would reach another service than the one named. Like the
// parse, the number after the ':' ends at the first other character; no
// number at all is port 0.
bool hasValidPort(const Orvanta::String& text) {
    std::string rest(text.text());
    const size_t separator = rest.find(kSeparator);
    if (separator != std::string::npos) rest.erase(0, separator + std::strlen(kSeparator));
    rest = rest.substr(0, rest.find('/'));
    const size_t at = rest.rfind('@');
    if (at != std::string::npos) rest.erase(0, at + 1);
    const int32 colon = portSeparator(Orvanta::String(rest.c_str()));
    if (colon < 0) return true;
    const char* digits = rest.c_str() + colon + 1;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(digits, &end, 10);
    return end == digits || (errno == 0 && value >= 0 && value <= 0xFFFF);
}

void registerHostClass() {
    FHostClasses::registerClass(Orvanta::IUrl::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<Orvanta::IUrl*>(new FUrl(""));
    });
}

FDeferredRegistrar hostClass(&registerHostClass);

}  // namespace

// ---- construction ---------------------------------------------------------------------

FUrl::FUrl(const char* text) { setUrl(text); }

FUrl::FUrl(const char* protocol, const char* host, const char* file) : protocol(protocol) {
    trimmed(this->host, host);
    trimmed(this->file, file);
    applyDefaultPort();
    updatePath();
}

FUrl::FUrl(const char* protocol, const char* host, int16 port, const char* file, const char* user,
           const char* password)
    : protocol(protocol), port(uint16(port)), user(user), password(password) {
    trimmed(this->host, host);
    trimmed(this->file, file);
    updatePath();
}

FUrl::FUrl(const FUrl& other) : FPath(other), IUrl() {
    copyComponents(other);
    if (other.handler) getHandler();
}

FUrl& FUrl::operator=(const FUrl& other) {
    if (this == &other) return *this;
    FPath::operator=(other);
    copyComponents(other);
    releaseHandler();
    if (other.handler) getHandler();
    return *this;
}

FUrl::~FUrl() { releaseHandler(); }

void FUrl::copyComponents(const FUrl& other) {
    protocol = other.protocol;
    host = other.host;
    port = other.port;
    file = other.file;
    user = other.user;
    password = other.password;
}

void FUrl::releaseHandler() {
    if (handler) handler->release();
    handler = nullptr;
}

// ---- CmObject -------------------------------------------------------------------------

tresult FUrl::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IUrl::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IUrl*>(this);
        return kResultOk;
    }
    return FPath::queryInterface(id, obj);
}

bool FUrl::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return false;
    const auto& url = *static_cast<const FUrl*>(other);
    return protocol.compare(url.protocol, 0) == 0 && host.compare(url.host, 0) == 0 &&
           file.compare(url.file, 0) == 0 && user.compare(url.user, 0) == 0 &&
           password.compare(url.password, 0) == 0 && port == url.port;
}

bool FUrl::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    return stream && protocol.write(*archive) && host.write(*archive) && stream->writeUInt16(port) &&
           file.write(*archive) && user.write(*archive) && FString().write(*archive);
}

bool FUrl::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream || !protocol.read(*archive) || !host.read(*archive) || !stream->readUInt16(port) ||
        !file.read(*archive))
        return false;
    if (archive->getVersion() > 0 && (!user.read(*archive) || !password.read(*archive))) return false;
    updatePath();
    return true;
}

bool FUrl::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    attributes->setString(kProtocolKey, protocol);
    attributes->setString(kHostKey, host);
    attributes->setInt(kPortKey, port);
    if (!file.isEmpty()) attributes->setString(kFileKey, file);
    if (!user.isEmpty()) attributes->setString(kUserKey, user);
    return true;
}

bool FUrl::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    protocol.assign(attributes->getString(kProtocolKey));
    host.assign(attributes->getString(kHostKey));
    attributes->getInt16(kPortKey, port);
    file.assign(attributes->getString(kFileKey));
    user.assign(attributes->getString(kUserKey));
    password.assign(attributes->getString(kPasswordKey));
    updatePath();
    return true;
}

// ---- the path parts ---------------------------------------------------------------------

void FUrl::updatePath() {
    folder = protocol;
    folder.append(kSeparator);
    folder.append(host);
    if (port != 0) folder.append(Orvanta::String().printf(":%u", unsigned(port)));
    kind = kFolder;
    name.assign("");
    if (file.isEmpty()) return;
    name = file;
    const int32 last = name.length() - 1;
    if (name.text()[last] == '/')
        name.remove(last);
    else
        kind = kFile;
    const int32 slash = name.lastIndexOf('/', kExactCase);
    if (slash < 0) return;
    folder.append("/");
    folder.append(name, slash);
    name.remove(0, slash + 1);
}

void FUrl::descend(const char* text, uint16 newKind) {
    if (!file.isEmpty() && file.text()[file.length() - 1] != '/') file.append("/");
    file.append(text);
    if (newKind == kFolder) file.append("/");
    updatePath();
}

bool FUrl::ascend() {
    kind = kFolder;
    if (file.isEmpty()) return false;
    if (file.text()[file.length() - 1] == '/') file.remove(file.length() - 1);
    const int32 slash = file.lastIndexOf('/', kExactCase);
    file.remove(slash + 1);
    updatePath();
    return true;
}

bool FUrl::getFullPath(Orvanta::String& out) const {
    out = protocol;
    out.append(kSeparator);
    out.append(host);
    if (port != 0) out.append(Orvanta::String().printf(":%u", unsigned(port)));
    if (!file.isEmpty()) {
        out.append("/");
        out.append(file);
    } else if (!host.isEmpty()) {
        out.append("/");
    }
    return !out.isEmpty();
}

// ---- Orvanta::IUrl ------------------------------------------------------------------------

tresult FUrl::setUrl(const char* text) {
    FString rest(text ? text : "");
    rest.trim();
    if (!hasValidPort(rest)) return kInvalidArgument;
    const int32 separator = rest.indexOf(kSeparator);
    if (separator >= 0) {
        protocol.assign(rest, separator);
        rest.remove(0, separator + int32(std::strlen(kSeparator)));
    }
    const int32 slash = rest.indexOf('/', kExactCase);
    if (slash >= 0) {
        file.assign(rest.text() + slash + 1);
        rest.remove(slash);
    }
    const int32 at = rest.lastIndexOf('@', kExactCase);
    if (at >= 0) {
        const FString userInfo(rest, at);
        rest.remove(0, at + 1);
        const int32 colon = userInfo.indexOf(':', kExactCase);
        if (colon >= 0) {
            user.assign(userInfo, colon);
            password.assign(userInfo.text() + colon + 1);
        }
    }
    const int32 colon = portSeparator(rest);
    if (colon >= 0) {
        port = uint16(std::atoi(rest.text() + colon + 1));  // checked by hasValidPort
        rest.remove(colon);
    } else {
        applyDefaultPort();
    }
    host = rest;
    updatePath();
    return kResultOk;
}

tresult FUrl::copyFullPath(char* buffer, int32 bufferSize) {
    if (!buffer || bufferSize < 1) return kInvalidArgument;
    FString text;
    getFullPath(text);
    const int32 room = bufferSize - 1 < kMaxUrlText ? bufferSize - 1 : kMaxUrlText;
    const int32 count = text.length() < room ? text.length() : room;
    std::memcpy(buffer, text.text(), size_t(count));
    buffer[count] = 0;
    return kResultOk;
}

tresult FUrl::setComponents(const char* newProtocol, const char* newHost, int16 newPort, const char* newFile) {
    *this = FUrl(newProtocol, newHost, newPort, newFile, "", "");
    return kResultOk;
}

tresult FUrl::openStream(void** stream) {
    if (!stream) return kInvalidArgument;
    *stream = nullptr;
    if (!getHandler() || !handler->open()) return kResultFalse;
    FStream* opened = handler->getStream();
    if (!opened) return kResultFalse;
    *stream = static_cast<Orvanta::IBStream*>(opened);
    return kResultOk;
}

// ---- components and handlers -----------------------------------------------------------

void FUrl::setFile(const char* text, bool escape) {
    file.assign(text);
    if (escape) escapeUrlText(file);
    updatePath();
}

bool FUrl::getHandler() {
    if (handler) return true;
    for (const UrlMetaHandler& entry : entriesFor(protocol)) {
        handler = entry.create ? entry.create(this) : nullptr;
        if (handler) return true;
    }
    return false;
}

bool FUrl::applyDefaultPort() {
    const std::vector<UrlMetaHandler> entries = entriesFor(protocol);
    if (entries.empty()) return false;
    port = entries.front().defaultPort;
    return true;
}

bool FUrl::getLocalPath(Orvanta::String& out) const {
    if (file.isEmpty()) return false;
    out = file;
    unescapeUrlText(out);
    // A file URL always names an absolute path: "file:///a" holds the file part "a".
    if (out.text()[0] != '/') out.insert(0, "/");
    return true;
}

FUrl* FUrl::fromNativePath(const FNPath& path) {
    auto* url = new FUrl(kFileProtocol, "", "");
    path.getFullPath(url->file);
    url->updatePath();
    return url;
}

FNPath* FUrl::toNativePath() const {
    if (protocol.compare(kFileProtocol, 0) != 0) return nullptr;
    FString text;
    getLocalPath(text);
    return new FNPath(text.text(), kFile);
}

// ---- registry and escaping ----------------------------------------------------------------

bool registerUrlHandler(const char* protocol, uint16 defaultPort, FUrlHandlerCreator create) {
    Registry& handlers = registry();
    const std::lock_guard guard(handlers.lock);
    handlers.entries.emplace_back(new UrlMetaHandler(protocol, defaultPort, create));
    return true;
}

void escapeUrlText(Orvanta::String& text, bool keepEscapes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char* p = text.text(); *p; ++p) {
        const auto byte = uint8(*p);
        if (isUnreserved(byte) || (keepEscapes && isEscape(p))) {
            out.push_back(char(byte));
        } else {
            out.push_back('%');
            out.push_back(kDigits[byte >> 4]);
            out.push_back(kDigits[byte & 0x0F]);
        }
    }
    text.assign(out.c_str());
}

void unescapeUrlText(Orvanta::String& text) {
    std::string out;
    for (const char* p = text.text(); *p; ++p) {
        const int32 high = p[0] == '%' ? hexValue(p[1]) : -1;
        const int32 low = high >= 0 ? hexValue(p[2]) : -1;
        const int32 value = high * 16 + low;
        // A zero byte would cut the text short, so "%00" stays as written.
        if (low < 0 || value == 0) {
            out.push_back(*p);
            continue;
        }
        out.push_back(char(value));
        p += 2;
    }
    text.assign(out.c_str());
}
