// FUrlHttpHandler, a small HTTP/1.0 client: one GET per open, through a
// proxy when the settings ask for one, with Basic authentication for the
// proxy (from the settings) and for the server (asked from the user in the
// login dialog), redirects, and the announced content length. After a
// successful open the stream stands at the first byte of the body, which the
// caller reads until the connection ends; the body is taken as it comes.
//
// What a server may make the client do is bounded: at most kMaxRedirects
// redirects and one retry per kind of authentication per open, header lines
// of NStream::kMaxLineLength bytes and kMaxHeaderSize bytes of header in all.
// Redirects stay on the URL's protocol, and server credentials are forgotten
// when a redirect leads to another protocol, host or port. Only a complete
// header with a 2xx status counts as success.
//
// Every wait on the network is bounded by the time-outs of the settings
// (HttpHandlerDefaults): connecting, and any stretch without data. A body
// that ends before its announced length reads as a failure (-1), as does a
// read ended by cancel; getErrorText then says what happened.
//
// A secure handler (https) speaks the same HTTP inside TLS, with the
// server's certificate and host name checked, and through a proxy only by
// a tunnel (CONNECT); it never falls back to plain text.
//
// open blocks on the network, so it runs on a worker thread. When the server
// asks for a login there, the handler posts "authenticate WWW" to itself and
// waits until the main thread has shown the login dialog; called on the main
// thread, it shows the dialog at once.
#pragma once

#include "base/fstring.h"
#include "files/furlhandler.h"
#include "files/httphandlerdefaults.h"
#include "services/fcondition.h"

#include <atomic>
#include <mutex>

class FUrlStream;
class NStream;

class FUrlHttpHandler : public FUrlHandler {
    CM_DECLARE_CLASS(FUrlHttpHandler, FUrlHandler)

public:
    static constexpr int32 kMaxRedirects = 5;
    static constexpr int32 kMaxHeaderSize = 65536;

    FUrlHttpHandler() : FUrlHandler(nullptr) {}
    explicit FUrlHttpHandler(FUrl* url) : FUrlHandler(url) {}
    // The URL, the stream (shared), the response and the credentials.
    FUrlHttpHandler(const FUrlHttpHandler& other);
    ~FUrlHttpHandler() override;

    // [worker-thread] Sends the request and reads the response header; see
    // getErrorText after a failure.
    bool open() override;
    // [owner-thread] Closes the connection; false without one.
    bool close() override;
    // [any-thread] Aborts a blocked connection or read and a wait for the
    // login; the open under way fails.
    void cancel() override;
    // [any-thread] From "Content-Length"; 0 when none was announced or it was not a number.
    int64 getContentLength() override { return contentLength; }
    // [main-thread] "authenticate WWW": shows the login dialog and hands the
    // answer to the waiting open.
    int32 receiveMessage(FMessage* message) override;

    // [owner-thread] The status line and header lines of the last response, each ended by LF.
    const FString& getResponseHeader() const { return responseHeader; }
    // [owner-thread] The status code of the last response, 0 when none was read.
    int32 getStatusCode() const { return statusCode; }
    // [owner-thread] Why the last open, or a read of the body since, failed,
    // in the user's language; null when nothing failed.
    const char* getErrorText() const;

    // Registered for the protocol "http".
    static FUrlHandler* create(FUrl* url);

protected:
    // Whether the exchange goes inside TLS.
    virtual bool isSecure() const { return false; }

private:
    enum class Step { kDone, kFailed, kRedirect, kProxyLogin, kServerLogin };
    // What one open has used of its allowance.
    struct Attempts {
        int32 redirects = 0;
        bool proxyLoginSent = false;
        bool serverLoginAsked = false;
    };
    struct Response;
    class LoginTicket;

    Step exchange(const HttpHandlerSettings& settings);
    bool connect(NStream& connection, const HttpHandlerSettings& settings);
    // Asks the proxy for a tunnel to the URL's server, which TLS then secures.
    Step openTunnel(FUrlStream& connection, const HttpHandlerSettings& settings);
    FString buildRequest(const HttpHandlerSettings& settings, bool absoluteTarget) const;
    FString proxyLogin(const HttpHandlerSettings& settings) const;
    Step readResponse(FUrlStream& connection, bool forTunnel);
    bool readHeaderLine(FUrlStream& connection, FString& line);
    // The failure of the connection when it has one, else otherwise.
    void failFrom(const FUrlStream& connection, const char* otherwise);
    void fail(const char* text) { errorText = text; }
    Step followRedirect(const FString& location);
    bool mayRepeat(Step step, Attempts& attempts);
    void setConnection(NStream* connection);
    void dropConnection();
    // The login: asked on the main thread, waited for elsewhere.
    bool askForLogin();
    void showLoginDialog();
    void abandonLogin();

    int64 contentLength = 0;
    FString responseHeader;
    int32 proxyAuthState = 0;
    int32 serverAuthState = 0;
    FString user;
    FString password;
    bool credentialsGiven = false;
    FCondition authDone;
    int32 statusCode = 0;
    const char* errorText = nullptr;

    enum LoginState : int32 { kNoLogin, kLoginWaiting, kLoginAnswered, kLoginAbandoned };
    std::atomic<int32> loginState{kNoLogin};
    std::atomic<bool> cancelled{false};
    std::mutex streamLock;  // stream between its owner and cancel
    std::mutex loginLock;   // the login's answer between the main thread and the waiting open
};
