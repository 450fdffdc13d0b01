#pragma once
// Web requests: made on the main thread, carried out on one web thread (libcurl), completed on
// the main thread at the start of a later frame (MainThread). The game never waits on them.
// Every request has connect and total timeouts and a cap on the response size; TLS
// certificates are always verified, against the system's store or a configured CA file.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct WebRequestOptions {
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 15000;
    size_t maxResponseBytes = size_t(4) << 20;
    std::string caFile;  // PEM bundle to trust instead of the system's (a private server)
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A raw body with its content type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    // An application/x-www-form-urlencoded body.
    static std::shared_ptr<WebRequest> PostForm(std::string url,
                                                const std::vector<std::pair<std::string, std::string>>& fields);

    // A request that is never sent: it completes (in a later frame, like any other) as a
    // connection error with this reason. For addresses the caller must not reach.
    static std::shared_ptr<WebRequest> Refused(std::string url, std::string why);

    void SetRequestHeader(std::string name, std::string value);
    void SetOptions(WebRequestOptions options) { options_ = std::move(options); }

    // Hands the request to the web thread; `done` runs on the main thread once it ended, in a
    // later frame. A request is sent once.
    void Send(std::function<void(WebRequest&)> done);

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    Result result() const { return result_; }
    // The HTTP status, 0 when no answer came.
    long responseCode() const { return responseCode_; }
    const std::string& text() const { return body_; }
    // Why the request failed: the transport's message, or "HTTP/1.1 " and the status.
    const std::string& error() const { return error_; }

    // RFC 3986: everything but unreserved characters percent-encoded.
    static std::string EscapeURL(std::string_view value);
    // Options every new request starts with (timeouts, CA file from settings).
    static void SetDefaultOptions(WebRequestOptions options);
    static WebRequestOptions DefaultOptions();
    // Requests handed over and not yet completed on the main thread.
    static int InFlight();
    // Blocks until every request handed over has posted its completion to the main thread (at
    // most `maxMs`); the completions run when the main thread drains its queue.
    static void WaitDelivered(int maxMs = 60000);
    // Shutdown: lets requests in flight end (within their own timeouts, at most `maxMs`),
    // running their completions, then stops the web thread. Used at exit only.
    static void FinishPending(int maxMs);

    // Internal: filled by the web thread.
    struct Transfer;

private:
    friend struct Transfer;
    WebRequest(std::string url, std::string method);

    std::string url_;
    std::string method_;
    std::string requestBody_;
    std::vector<std::string> headers_;
    WebRequestOptions options_;
    std::atomic<bool> done_{false};
    bool sent_ = false;
    bool refused_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace engine
