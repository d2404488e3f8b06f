// FUrl, a path that names a resource by protocol, host, port and file, with
// an optional user and password. It keeps the components apart and mirrors
// them into the path's folder part and name, so that path-based code can show
// and walk it: "http://h:8080/dir/page.html" has the folder part
// "http://h:8080/dir" (never ending in '/') and the name "page.html".
//
// To read the resource a URL finds the handler registered for its protocol
// (see registerUrlHandler) and lets it open a stream; the handler is made on
// first request, belongs to the URL and lives as long as it.
//
// The password never leaves the object: it is not part of the URL text, not
// written to archives and not stored in attribute lists. Texts are taken as
// they come and not checked here; the handlers check what they send. A URL
// is used by one thread at a time.
#pragma once

#include "files/fpath.h"
#include "files/iurl.h"

class FNPath;
class FUrlHandler;

class FUrl : public FPath, public Orvanta::IUrl {
    CM_DECLARE_CLASS(FUrl, FPath)

public:
    // The longest URL text copyFullPath hands out, without its zero.
    static constexpr int32 kMaxUrlText = 1023;

    explicit FUrl(const char* text = "");
    // Host and file trimmed; the port is the protocol's default one.
    FUrl(const char* protocol, const char* host, const char* file);
    // Host and file trimmed; everything else as given.
    FUrl(const char* protocol, const char* host, int16 port, const char* file, const char* user,
         const char* password);
    // A copy whose source has a handler looks up a handler of its own.
    FUrl(const FUrl& other);
    // Releases the handler held; looks up a new one when other has one. Never
    // assign to a URL from inside its own handler.
    FUrl& operator=(const FUrl& other);
    ~FUrl() override;

    // [any-thread] IUrl's identifier gives the URL interface, the path
    // identifiers the path interface, each with a reference.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(FPath)

    // Same protocol, host, file, user and password (under the calling
    // thread's case flag) and the same port.
    bool isEqual(const CmObject* other) const override;
    // Counted texts protocol and host, uint16 port, counted texts file, user
    // and an always empty password; versions above 0 hold the last two.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // "Protocol", "Host", "Port", and "File" and "User" when not empty; never
    // "Password". Restoring also takes a "Password" stored by older versions.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
    void descend(const char* text, uint16 newKind) override;
    // The file part loses its last component ("a/b/c" and "a/b/c/" both give
    // "a/b/"); false at the root.
    bool ascend() override;
    bool isRoot() const override { return file.isEmpty(); }
    // The URL text: protocol "://" host [":" port] "/" file. No user, no password.
    bool getFullPath(Orvanta::String& out) const override;

    // ---- Orvanta::IUrl -----------------------------------------------------------------
    // Components the text does not give keep their values. A port that
    // does not fit in 16 bits makes the text invalid: kInvalidArgument, and
    // the URL stays as it was.
    tresult setUrl(const char* text) override;
    tresult copyFullPath(char* buffer, int32 bufferSize) override;
    tresult setComponents(const char* protocol, const char* host, int16 port, const char* file) override;
    tresult openStream(void** stream) override;

    // The file part, percent-escaped first when asked.
    void setFile(const char* text, bool escape);
    // True when the URL holds a handler, making one through the registry when
    // needed; false when no registered protocol matches.
    bool getHandler();
    // The handler held, or null; the URL keeps it.
    FUrlHandler* getCurrentHandler() const { return handler; }
    // The registered default port of the protocol; false, port unchanged, for
    // an unknown protocol.
    bool applyDefaultPort();
    // The local file the file part names: unescaped, and absolute ("/" added
    // when missing). False for an empty file part.
    bool getLocalPath(Orvanta::String& out) const;

    const FString& getProtocol() const { return protocol; }
    const FString& getHost() const { return host; }
    uint16 getPort() const { return port; }
    const FString& getFile() const { return file; }
    const FString& getUser() const { return user; }
    const FString& getPassword() const { return password; }

    // A new "file" URL (the caller's) for the native path.
    static FUrl* fromNativePath(const FNPath& path);
    // A new native file path (the caller's) for a "file" URL; null for other protocols.
    FNPath* toNativePath() const;

private:
    // Mirrors the components into the folder part, the name and the kind.
    void updatePath();
    void releaseHandler();
    void copyComponents(const FUrl& other);

    FUrlHandler* handler = nullptr;
    FString protocol;
    FString host;
    uint16 port = 0;
    FString file;
    FString user;
    FString password;
};

// Makes a URL's handler; null when it cannot serve the URL.
using FUrlHandlerCreator = FUrlHandler* (*)(FUrl* url);

// One entry of the registry of URL protocols.
class UrlMetaHandler : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UrlMetaHandler, CmObject)

public:
    UrlMetaHandler(const char* protocol, uint16 defaultPort, FUrlHandlerCreator create)
        : protocol(protocol), defaultPort(defaultPort), create(create) {}

    FString protocol;
    uint16 defaultPort;
    FUrlHandlerCreator create;
};

// [start-up] Appends a protocol to the registry, after those registered
// before (the first match wins); always true.
bool registerUrlHandler(const char* protocol, uint16 defaultPort, FUrlHandlerCreator create);
// Every byte but letters, digits and - . / & + = ? _ ~ becomes '%' and two
// lower-case hexadecimal digits. With keepEscapes, a '%' that already begins
// an escape (two hexadecimal digits follow) stays as it is.
void escapeUrlText(Orvanta::String& text, bool keepEscapes = false);
// Each '%' and two hexadecimal digits becomes the byte they stand for; a '%'
// without two digits, and "%00", stay as they are.
void unescapeUrlText(Orvanta::String& text);
