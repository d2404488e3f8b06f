// FUrlHttpHandler: the request, the response header, redirects and the two
// kinds of Basic authentication, repeated in a bounded loop.
#include "files/furlhttphandler.h"

#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "files/furl.h"
#include "files/furlstream.h"
#include "services/base64.h"
#include "services/finitializer.h"
#include "services/ulogindialog.h"
#include "services/utranslator.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

CM_DEFINE_CLASS(FUrlHttpHandler)

namespace {

constexpr const char* kAuthenticateMessage = "authenticate WWW";
constexpr const char* kTicketKey = "Ticket";
constexpr const char* kLoginTitle = "Authentication needed";
constexpr const char* kPlainTextWarning = "The connection is not encrypted: the password is sent as plain text.";
constexpr const char* kUserAgent = "User-Agent: Orvanta HTTP URL Handler";
constexpr int32 kIgnoreCase = 2;

// Why an open failed.
constexpr const char* kBadHost = "The address names no valid host.";
constexpr const char* kNoConnection = "The server could not be reached.";
constexpr const char* kNotSent = "The request could not be sent.";
constexpr const char* kNoAnswer = "The server sent no valid answer.";
constexpr const char* kHeaderTooLong = "The server's answer is too long.";
constexpr const char* kHeaderCut = "The server's answer ended too early.";
constexpr const char* kRefused = "The server refused the request.";
constexpr const char* kTooManyRedirects = "The server redirected too often.";
constexpr const char* kBadRedirect = "The server redirected to an address that cannot be followed.";
constexpr const char* kLoginRefused = "The login was refused.";
constexpr const char* kLoginMissing = "No login was given.";
constexpr const char* kCancelled = "The request was cancelled.";
constexpr const char* kTimedOut = "The server did not answer in time.";
constexpr const char* kBodyCut = "The server's answer ended before it was complete.";
constexpr const char* kNoTunnel = "The proxy refused to open a secure connection to the server.";
constexpr const char* kNotSecure = "No secure connection could be made with the server.";
constexpr const char* kUnknownAuthority = "The server's certificate is not signed by a trusted authority.";
constexpr const char* kExpired = "The server's certificate has expired.";
constexpr const char* kNotYetValid = "The server's certificate is not valid yet.";
constexpr const char* kWrongHost = "The server's certificate was made out for another host.";
constexpr const char* kRevoked = "The server's certificate was revoked.";
constexpr const char* kWeakCertificate = "The server's certificate is signed with an insecure algorithm.";

const char* refusalText(plat::tls::Refusal refusal) {
    switch (refusal) {
    case plat::tls::Refusal::kUnknownAuthority: return kUnknownAuthority;
    case plat::tls::Refusal::kExpired: return kExpired;
    case plat::tls::Refusal::kNotYetValid: return kNotYetValid;
    case plat::tls::Refusal::kWrongHost: return kWrongHost;
    case plat::tls::Refusal::kRevoked: return kRevoked;
    case plat::tls::Refusal::kInsecure: return kWeakCertificate;
    default: return kNotSecure;
    }
}

// What went wrong on the connection, or null when nothing did.
const char* failureText(const FUrlStream& connection) {
    switch (connection.getFailure()) {
    case NStream::Failure::kTimedOut: return kTimedOut;
    case NStream::Failure::kAborted: return kCancelled;
    case NStream::Failure::kInsecure: return refusalText(connection.getRefusal());
    default: return connection.isBodyCut() ? kBodyCut : nullptr;
    }
}

bool registerProtocol() { return registerUrlHandler("http", 80, &FUrlHttpHandler::create); }

FInitializer protocol(&registerProtocol, "FUrlHttpHandler", nullptr);

bool isMainThread() { return gettid() == getpid(); }

// Letters, digits and - . _ ~ (a host name or IPv4 address), or an IPv6
// address in brackets. Nothing that could end a header line gets through.
bool isValidHost(const Orvanta::String& host) {
    const char* text = host.text();
    const int32 length = host.length();
    if (length == 0) return false;
    if (text[0] == '[') {
        if (length < 3 || text[length - 1] != ']') return false;
        for (int32 i = 1; i < length - 1; ++i) {
            if (!std::isxdigit(uint8(text[i])) && text[i] != ':' && text[i] != '.') return false;
        }
        return true;
    }
    for (int32 i = 0; i < length; ++i) {
        if (!std::isalnum(uint8(text[i])) && !std::strchr("-._~", text[i])) return false;
    }
    return true;
}

// The value after a header name when line begins with it (any case), else null.
const char* headerValue(const Orvanta::String& line, const char* name) {
    const int32 length = int32(std::strlen(name));
    if (line.compareN(name, length, kIgnoreCase) != 0) return nullptr;
    const char* value = line.text() + length;
    while (*value == ' ' || *value == '\t') ++value;
    return value;
}

bool beginsWithBasic(const char* value) { return value && strncasecmp(value, "Basic", 5) == 0; }

// A decimal count; 0 (unknown) for anything else, negative or too large.
int64 parseLength(const char* value) {
    if (!value || !std::isdigit(uint8(*value))) return 0;
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(value, &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    return errno == 0 && *end == 0 && number >= 0 ? int64(number) : 0;
}

// The code of a status line ("HTTP/1.0 200 OK"); 0 when it holds none.
int32 parseStatus(const Orvanta::String& line) {
    const char* space = std::strchr(line.text(), ' ');
    if (!space) return 0;
    const char* code = space + 1;
    for (int32 i = 0; i < 3; ++i) {
        if (!std::isdigit(uint8(code[i]))) return 0;
    }
    if (code[3] != 0 && code[3] != ' ') return 0;
    const int32 status = std::atoi(code);
    return status >= 100 && status <= 599 ? status : 0;
}

bool isRedirect(int32 status) { return status == 301 || status == 302 || status == 307; }

// "Basic " and the Base64 form of user:password, or empty when there is nothing to encode.
FString basicCredentials(const Orvanta::String& user, const Orvanta::String& password) {
    FString text;
    text.assign(user);
    text.append(":");
    text.append(password);
    if (!encodeBase64(text)) return FString();
    return FString("Basic ").concat(text).text();
}

void appendHeader(FString& request, const char* name, const FString& value) {
    if (value.isEmpty()) return;
    request.append(name);
    request.append(value);
    request.append("\r\n");
}

}  // namespace

// What the header said beyond its status.
struct FUrlHttpHandler::Response {
    FString location;
    bool proxyBasic = false;
    bool serverBasic = false;
};

// Travels in the "authenticate WWW" message. It goes with the message, so a
// message cancelled before delivery still wakes the waiting open.
class FUrlHttpHandler::LoginTicket : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(LoginTicket, CmObject)

public:
    explicit LoginTicket(FUrlHttpHandler& handler) : handler(handler) { handler.addRef(); }
    ~LoginTicket() override {
        handler.abandonLogin();
        handler.release();
    }

private:
    FUrlHttpHandler& handler;
};

FUrlHandler* FUrlHttpHandler::create(FUrl* url) { return new FUrlHttpHandler(url); }

FUrlHttpHandler::FUrlHttpHandler(const FUrlHttpHandler& other)
    : FUrlHandler(other),
      contentLength(other.contentLength),
      responseHeader(other.responseHeader),
      proxyAuthState(other.proxyAuthState),
      serverAuthState(other.serverAuthState),
      user(other.user),
      password(other.password),
      credentialsGiven(other.credentialsGiven),
      statusCode(other.statusCode) {}

FUrlHttpHandler::~FUrlHttpHandler() { close(); }

// ---- opening ----------------------------------------------------------------------------

bool FUrlHttpHandler::open() {
    if (stream) return true;
    errorText = nullptr;
    cancelled.store(false);
    Attempts attempts;
    for (;;) {
        const Step step = cancelled.load() ? Step::kFailed : exchange(HttpHandlerDefaults::current());
        if (step == Step::kDone) return true;
        dropConnection();
        if (cancelled.load()) fail(kCancelled);
        if (step == Step::kFailed || cancelled.load() || !mayRepeat(step, attempts)) return false;
    }
}

FUrlHttpHandler::Step FUrlHttpHandler::exchange(const HttpHandlerSettings& settings) {
    responseHeader.assign("");
    contentLength = 0;
    statusCode = 0;
    if (!url || !isValidHost(url->getHost()) || (settings.useProxy && !isValidHost(settings.proxyHost))) {
        fail(kBadHost);
        return Step::kFailed;
    }
    auto* connection = new FUrlStream(url);
    setConnection(connection);
    connection->setTimeouts(settings.connectTimeoutMs, settings.readTimeoutMs);
    if (!connect(*connection, settings)) {
        failFrom(*connection, kNoConnection);
        return Step::kFailed;
    }
    if (isSecure()) {
        const Step tunnel = settings.useProxy ? openTunnel(*connection, settings) : Step::kDone;
        if (tunnel != Step::kDone) return tunnel;
        if (!connection->startTls(url->getHost().text())) {
            failFrom(*connection, kNotSecure);
            return Step::kFailed;
        }
    }
    // Through a tunnel the request goes to the server, not to the proxy.
    const FString request = buildRequest(settings, settings.useProxy && !isSecure());
    if (connection->writeRaw(request.text(), request.length()) != request.length()) {
        failFrom(*connection, kNotSent);
        return Step::kFailed;
    }
    const Step step = readResponse(*connection, false);
    if (step == Step::kDone) connection->expectBody(contentLength);
    return step;
}

bool FUrlHttpHandler::connect(NStream& connection, const HttpHandlerSettings& settings) {
    if (settings.useProxy)
        return settings.proxyPort > 0 && settings.proxyPort <= 0xFFFF &&
               connection.connect(settings.proxyHost.text(), uint16(settings.proxyPort));
    return connection.connect(url->getHost().text(), url->getPort());
}

FUrlHttpHandler::Step FUrlHttpHandler::openTunnel(FUrlStream& connection, const HttpHandlerSettings& settings) {
    FString authority(url->getHost());
    authority.append(FString().printf(":%u", unsigned(url->getPort())));
    FString request("CONNECT ");
    request.append(authority);
    request.append(" HTTP/1.0\r\n");
    appendHeader(request, "Host: ", authority);
    if (proxyAuthState == 1) appendHeader(request, "Proxy-Authorization: ", proxyLogin(settings));
    request.append(kUserAgent);
    request.append("\r\n\r\n");
    if (connection.writeRaw(request.text(), request.length()) != request.length()) {
        failFrom(connection, kNotSent);
        return Step::kFailed;
    }
    const Step step = readResponse(connection, true);
    if (step == Step::kFailed && errorText == kRefused) fail(kNoTunnel);
    if (step != Step::kDone) return step;
    // The proxy's answer is not the server's.
    responseHeader.assign("");
    contentLength = 0;
    statusCode = 0;
    return Step::kDone;
}

FString FUrlHttpHandler::buildRequest(const HttpHandlerSettings& settings, bool absoluteTarget) const {
    FString path(url->getFile());
    escapeUrlText(path, true);
    FString request("GET ");
    // A proxy needs the absolute URL; a server the path on it.
    if (absoluteTarget) {
        request.append(url->getProtocol());
        request.append("://");
        request.append(url->getHost());
        if (url->getPort() != 0) request.append(FString().printf(":%u", unsigned(url->getPort())));
    }
    request.append("/");
    request.append(path);
    request.append(" HTTP/1.0\r\n");
    appendHeader(request, "Host: ", url->getHost());
    if (proxyAuthState == 1 && absoluteTarget) appendHeader(request, "Proxy-Authorization: ", proxyLogin(settings));
    if (serverAuthState == 1) appendHeader(request, "Authorization: ", basicCredentials(user, password));
    request.append(kUserAgent);
    request.append("\r\n\r\n");
    return request;
}

FString FUrlHttpHandler::proxyLogin(const HttpHandlerSettings& settings) const {
    return basicCredentials(settings.proxyUser, HttpHandlerDefaults::proxyPassword(settings));
}

// ---- the response -------------------------------------------------------------------------

void FUrlHttpHandler::failFrom(const FUrlStream& connection, const char* otherwise) {
    const char* text = failureText(connection);
    fail(text ? text : otherwise);
}

bool FUrlHttpHandler::readHeaderLine(FUrlStream& connection, FString& line) {
    const int32 length = connection.readLine(line);
    if (length < 0 || responseHeader.length() + length + 1 > kMaxHeaderSize) {
        fail(kHeaderTooLong);
        return false;
    }
    if (!connection.lastLineComplete()) {
        failFrom(connection, responseHeader.isEmpty() ? kNoAnswer : kHeaderCut);
        return false;
    }
    return true;
}

// A tunnel's answer comes from the proxy: it neither redirects nor asks for the server's login.
FUrlHttpHandler::Step FUrlHttpHandler::readResponse(FUrlStream& connection, bool forTunnel) {
    FString line;
    if (!readHeaderLine(connection, line)) return Step::kFailed;
    statusCode = parseStatus(line);
    if (statusCode == 0) {
        fail(kNoAnswer);
        return Step::kFailed;
    }
    responseHeader.append(line);
    responseHeader.append("\n");
    Response response;
    for (;;) {
        if (!readHeaderLine(connection, line)) return Step::kFailed;
        if (line.isEmpty()) break;
        responseHeader.append(line);
        responseHeader.append("\n");
        if (const char* value = headerValue(line, "Content-Length:"))
            contentLength = parseLength(value);
        else if (const char* value = headerValue(line, "Location:"))
            response.location.assign(value);
        else if (const char* value = headerValue(line, "Proxy-Authenticate:"))
            response.proxyBasic = response.proxyBasic || beginsWithBasic(value);
        else if (const char* value = headerValue(line, "WWW-Authenticate:"))
            response.serverBasic = response.serverBasic || beginsWithBasic(value);
    }
    if (!forTunnel && isRedirect(statusCode) && !response.location.isEmpty()) return followRedirect(response.location);
    if (statusCode == 407 && response.proxyBasic) return Step::kProxyLogin;
    if (!forTunnel && statusCode == 401 && response.serverBasic) return Step::kServerLogin;
    if (statusCode >= 200 && statusCode <= 299) return Step::kDone;
    fail(kRefused);
    return Step::kFailed;
}

// The URL becomes the redirect's target. A path on the same server is taken
// as it is; an absolute URL must keep the protocol, so https never turns into http.
FUrlHttpHandler::Step FUrlHttpHandler::followRedirect(const FString& location) {
    const FString oldProtocol(url->getProtocol());
    const FString oldHost(url->getHost());
    const uint16 oldPort = url->getPort();
    if (location.text()[0] == '/') {
        url->setFile(location.text() + 1, false);
        return Step::kRedirect;
    }
    const FUrl target(location.text());
    if (location.indexOf("://") < 0 || target.getProtocol().compare(oldProtocol, kIgnoreCase) != 0) {
        fail(kBadRedirect);
        return Step::kFailed;
    }
    url->setFile("", false);
    url->setUrl(location.text());
    if (url->getHost().compare(oldHost, kIgnoreCase) != 0 || url->getPort() != oldPort) {
        // The login was meant for the old server only.
        serverAuthState = 0;
        user.assign("");
        password.assign("");
        credentialsGiven = false;
    }
    return Step::kRedirect;
}

bool FUrlHttpHandler::mayRepeat(Step step, Attempts& attempts) {
    switch (step) {
    case Step::kRedirect:
        if (++attempts.redirects <= kMaxRedirects) return true;
        fail(kTooManyRedirects);
        return false;
    case Step::kProxyLogin:
        if (std::exchange(attempts.proxyLoginSent, true)) {
            fail(kLoginRefused);
            return false;
        }
        proxyAuthState = 1;
        return true;
    case Step::kServerLogin:
        if (std::exchange(attempts.serverLoginAsked, true)) {
            fail(kLoginRefused);
            return false;
        }
        serverAuthState = 1;
        if (askForLogin()) return true;
        fail(kLoginMissing);
        return false;
    default: return false;
    }
}

const char* FUrlHttpHandler::getErrorText() const {
    const char* text = errorText;
    if (!text && stream) text = failureText(*static_cast<const FUrlStream*>(stream));
    return text ? UTranslator::instance().translate(text) : nullptr;
}

// ---- the connection -------------------------------------------------------------------------

void FUrlHttpHandler::setConnection(NStream* connection) {
    const std::lock_guard guard(streamLock);
    forgetStream();
    stream = connection;
}

void FUrlHttpHandler::dropConnection() {
    if (!stream) return;
    static_cast<NStream*>(stream)->close();
    const std::lock_guard guard(streamLock);
    forgetStream();
}

bool FUrlHttpHandler::close() {
    if (!stream) return false;
    const bool closed = static_cast<NStream*>(stream)->close();
    const std::lock_guard guard(streamLock);
    forgetStream();
    return closed;
}

void FUrlHttpHandler::cancel() {
    cancelled.store(true);
    {
        const std::lock_guard guard(streamLock);
        if (stream) static_cast<NStream*>(stream)->abort();
    }
    abandonLogin();
}

// ---- the login ----------------------------------------------------------------------------

bool FUrlHttpHandler::askForLogin() {
    loginState.store(kLoginWaiting);
    authDone.reset();
    if (isMainThread()) {
        // Waiting here for the main loop would never end.
        showLoginDialog();
    } else {
        FMessenger* messenger = FMessenger::instance();
        if (!messenger) return false;
        auto* message = new FMessage(kAuthenticateMessage);
        message->putObject(kTicketKey, new LoginTicket(*this), FMessage::kTakeOver);
        messenger->postMessage(static_cast<CmObject*>(this), message, false);
        while (loginState.load() == kLoginWaiting) authDone.wait();
    }
    const std::lock_guard guard(loginLock);
    return loginState.load() == kLoginAnswered && credentialsGiven;
}

int32 FUrlHttpHandler::receiveMessage(FMessage* message) {
    if (!message || !message->hasId(kAuthenticateMessage)) return 0;
    showLoginDialog();
    return 1;
}

void FUrlHttpHandler::showLoginDialog() {
    if (loginState.load() != kLoginWaiting) return;  // the open gave up meanwhile
    FString name;
    FString secret;
    UTranslator& translator = UTranslator::instance();
    const bool given = ULoginDialog::run(translator.translate(kLoginTitle),
                                         isSecure() ? "" : translator.translate(kPlainTextWarning), name, secret);
    {
        const std::lock_guard guard(loginLock);
        if (loginState.load() != kLoginWaiting) return;
        user = name;
        password = secret;
        credentialsGiven = given;
        loginState.store(kLoginAnswered);
    }
    authDone.signalAll();
}

void FUrlHttpHandler::abandonLogin() {
    {
        const std::lock_guard guard(loginLock);
        if (loginState.load() != kLoginWaiting) return;
        loginState.store(kLoginAbandoned);
    }
    authDone.signalAll();
}
