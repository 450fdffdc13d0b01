/*
 * Runs HTTP requests on one background thread and hands the outcome back to the main thread. Send
 * wraps a request in a Transfer and queues it; the thread's loop gives it a curl handle, drives it
 * together with the others, writes the outcome into the request and posts a completion, which
 * marks the request done and runs the callback. A mutex guards the queue and the in-flight count,
 * while ownership of a Transfer moves from queue to loop to posted completion. Result fields are
 * plain members, so other threads may read them only after isDone() is true. At exit FinishPending
 * must run on the main thread, because it runs the completions itself.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

// Holds a strong reference to the request, so a caller may drop its own pointer right after Send.
// Curl is given the addresses of this object and of errorText, so it has to stay at one place in
// memory while the transfer is open.
struct WebRequest::Transfer {
    std::shared_ptr<WebRequest> request;
    std::function<void(WebRequest&)> done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    std::string received;

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        // A body of exactly the limit passes. With a limit of 4194304 and 4194000 bytes received,
        // a 1000-byte piece would make 4195000 and ends the transfer. The flag lets Finish tell
        // this from other write errors.
        if (t->received.size() + n > t->request->options_.maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->received.append(data, n);
        return n;
    }

    // Runs on the web thread while the queue mutex is held, so it must not block.
    void Prepare() {
        WebRequest& r = *request;
        easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The game sends a few requests a battle: no idle connection is kept open to a server.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(r.options_.connectTimeoutMs));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(r.options_.totalTimeoutMs));
        // Refuses a response whose announced length is too large before its body arrives; Write
        // catches those that announce no length.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.options_.maxResponseBytes));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate matches the host name, beyond the chain check
        // above.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!r.options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, r.options_.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (r.method_ == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // Curl does not copy this body, so requestBody_ must stay unchanged until the transfer
            // ends. The explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.requestBody_.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.requestBody_.size()));
        }
        // No "Expect: 100-continue" round trip for bodies.
        headers = curl_slist_append(headers, "Expect:");
        for (const std::string& h : r.headers_) headers = curl_slist_append(headers, h.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    // For a transfer that never went through Prepare: there is no curl handle to read or free, so
    // Finish cannot be used.
    void Abandon(const char* why) {
        request->result_ = Result::ConnectionError;
        request->error_ = why;
    }
    void Complete() {
        // Stored after the outcome is written and paired with the acquire load in isDone(), so a
        // reader that sees true also sees the result, body and error. It comes before the
        // callback, which therefore finds the request done.
        request->done_.store(true, std::memory_order_release);
        if (done) done(*request);
    }

    // Translates curl's outcome into the request's and frees the handle and header list. The
    // handle must already be off the multi handle, and its status is read before it is freed.
    void Finish(CURLcode code) {
        WebRequest& r = *request;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode_ = status;
        // Tested first because a transfer stopped by Write would otherwise report only curl's
        // general write error.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.result_ = Result::ConnectionError;
            r.error_ = "response larger than " + std::to_string(r.options_.maxResponseBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.result_ = Result::ConnectionError;
            r.error_ = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (status >= 400) {
            // The server did answer, so the body is kept, and text() can return what came with a
            // 404.
            r.result_ = Result::ProtocolError;
            r.error_ = "HTTP/1.1 " + std::to_string(status);
        } else {
            // Any status below 400 ends here. Redirects are not followed, so a 302 counts as a
            // success with code 302.
            r.result_ = Result::Success;
        }
        // A failed transfer keeps no partial body.
        if (r.result_ != Result::ConnectionError) r.body_ = std::move(received);
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
        headers = nullptr;
        easy = nullptr;
    }
};

namespace {

// The web thread: one libcurl multi handle carrying every transfer.
class WebThread {
public:
    static WebThread& Instance() {
        static WebThread* instance = new WebThread();  // lives to process exit
        return *instance;
    }

    // Starts the thread on first use, or again after Stop. The counts rise under the lock that
    // publishes the transfer, so it cannot be delivered before it is counted.
    void Add(std::unique_ptr<WebRequest::Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                stopping_ = false;
                multi_ = curl_multi_init();
                thread_ = std::thread([this] { Run(); });
            }
            incoming_.push_back(std::move(t));
            ++inFlight_;
            ++undelivered_;
        }
        // Ends the loop's current poll, otherwise a new request could sit for up to a second.
        curl_multi_wakeup(multi_);
    }

    int InFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }
    void Completed() {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }

    // The flag is set under the lock but the join happens outside it, because Run needs the same
    // mutex to see the flag and to empty the queue. The multi handle is freed only once the thread
    // has ended.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }

    WebRequestOptions defaults;
    std::mutex defaultsMutex;

private:
    WebThread() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    void Run() {
        // Keyed by the curl handle, since that is how curl's messages name a finished transfer.
        std::map<CURL*, std::unique_ptr<WebRequest::Transfer>> active;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                for (auto& t : incoming_) {
                    t->Prepare();
                    curl_multi_add_handle(multi_, t->easy);
                    CURL* key = t->easy;
                    active.emplace(key, std::move(t));
                }
                incoming_.clear();
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                curl_multi_remove_handle(multi_, msg->easy_handle);
                std::unique_ptr<WebRequest::Transfer> t = std::move(it->second);
                active.erase(it);
                t->Finish(msg->data.result);
                Deliver(std::move(t));
            }
            // Sleeps until a socket is ready, a curl timer is due or a wakeup arrives, and for one
            // second at most.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Stopped with transfers open: they end as connection errors, still completed.
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi_, easy);
            t->Finish(CURLE_ABORTED_BY_CALLBACK);
            Deliver(std::move(t));
        }
        std::lock_guard lock(mutex_);
        for (auto& t : incoming_) {
            // These were queued after the loop last took work, so they have no curl handle.
            t->Abandon("the game is closing");
            Deliver(std::move(t));
        }
        incoming_.clear();
    }

    // The shared pointer makes the posted lambda copyable. The in-flight count falls when the
    // lambda runs, just before the callback, while undelivered_ falls as soon as the post is made,
    // which is what WaitDelivered waits for.
    void Deliver(std::unique_ptr<WebRequest::Transfer> t) {
        std::shared_ptr<WebRequest::Transfer> shared(std::move(t));
        MainThread::Post([this, shared] {
            Completed();
            shared->Complete();
        });
        --undelivered_;
    }

public:
    std::atomic<int> undelivered_{0};

private:
    std::mutex mutex_;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stopping_ = false;
    int inFlight_ = 0;
    std::deque<std::unique_ptr<WebRequest::Transfer>> incoming_;
};

}  // namespace

// The defaults are copied here, so changing them later leaves existing requests as they were.
WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)), options_(DefaultOptions()) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "POST"));
    r->requestBody_ = std::move(body);
    r->SetRequestHeader("Content-Type", std::move(contentType));
    return r;
}

// The fields {"a b", "c&d"} and {"n", "1"} become a%20b=c%26d&n=1. Escaping both parts keeps an &
// or = inside a value from splitting it.
std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url,
                                                 const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        body += EscapeURL(k) + "=" + EscapeURL(v);
    }
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

// The error is readable at once, but isDone() stays false until Send's posted completion has run.
std::shared_ptr<WebRequest> WebRequest::Refused(std::string url, std::string why) {
    auto r = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
    r->refused_ = true;
    r->error_ = std::move(why);
    r->result_ = Result::ConnectionError;
    return r;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A header value never carries a line break into the request.
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    headers_.push_back(std::move(name) + ": " + std::move(value));
}

// A second call does nothing, and its callback is dropped. The request must be owned by a
// shared_ptr, which the factory functions see to.
void WebRequest::Send(std::function<void(WebRequest&)> done) {
    if (sent_) return;
    sent_ = true;
    auto t = std::make_unique<Transfer>();
    t->request = shared_from_this();
    t->done = std::move(done);
    // Goes straight to the main thread's queue, so it counts in neither InFlight nor
    // WaitDelivered.
    if (refused_) {
        std::shared_ptr<Transfer> shared(std::move(t));
        MainThread::Post([shared] { shared->Complete(); });
        return;
    }
    WebThread::Instance().Add(std::move(t));
}

std::string WebRequest::EscapeURL(std::string_view value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, because a negative char would give a negative index into hex. Byte 0xE9 becomes
    // %E9: the high half 14 picks E, the low half 9 picks 9.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void WebRequest::SetDefaultOptions(WebRequestOptions options) {
    auto& w = WebThread::Instance();
    std::lock_guard lock(w.defaultsMutex);
    w.defaults = std::move(options);
}

WebRequestOptions WebRequest::DefaultOptions() {
    auto& w = WebThread::Instance();
    std::lock_guard lock(w.defaultsMutex);
    return w.defaults;
}

int WebRequest::InFlight() {
    return WebThread::Instance().InFlight();
}

// Only sleeps and looks again; it runs no completions and does not report whether time ran out.
void WebRequest::WaitDelivered(int maxMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (WebThread::Instance().undelivered_.load() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void WebRequest::FinishPending(int maxMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (InFlight() > 0 && std::chrono::steady_clock::now() < until) {
        // Needed inside the loop, as InFlight falls only when completions run here.
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Whatever is still open at the deadline ends as a connection error, and the last Drain runs
    // those callbacks.
    WebThread::Instance().Stop();
    MainThread::Drain();
}

}  // namespace engine
