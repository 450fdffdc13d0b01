#include "engine/platform/Network.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

extern char** environ;

namespace engine {
namespace {

std::optional<bool> g_reachable;
std::atomic<int> g_pending{0};

struct Workers {
    std::mutex mutex;
    std::vector<std::thread> threads;
    ~Workers() { JoinAll(); }
    void JoinAll() {
        std::vector<std::thread> all;
        {
            std::lock_guard<std::mutex> lock(mutex);
            all.swap(threads);
        }
        for (std::thread& t : all)
            if (t.joinable()) t.join();
    }
};

Workers& workers() {
    static Workers w;
    return w;
}

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > Network::kMaxBody) return 0;  // too big: curl stops with a write error
    body->append(data, n);
    return n;
}

WebResult Fetch(const std::string& url, double timeoutSeconds) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    WebResult r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl could not start";
        return r;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(timeoutSeconds, 5.0) * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
        r.body.clear();
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace

bool Network::InternetReachable() {
    if (g_reachable) return *g_reachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

void Network::SetReachableOverride(std::optional<bool> reachable) {
    g_reachable = reachable;
}

void Network::Get(const std::string& url, std::function<void(const WebResult&)> done, double timeoutSeconds) {
    Log::Debug("GET {}", Redacted(url));
    ++g_pending;
    std::lock_guard<std::mutex> lock(workers().mutex);
    workers().threads.emplace_back([url, done = std::move(done), timeoutSeconds] {
        WebResult r = Fetch(url, timeoutSeconds);
        MainThread::Post([r = std::move(r), done] {
            --g_pending;
            if (done) done(r);
        });
    });
}

int Network::Pending() {
    return g_pending.load();
}

void Network::WaitAll() {
    workers().JoinAll();
}

void Network::OpenURL(const std::string& url) {
    Log::Info("Open URL {}", Redacted(url));
    if (openUrlHook) {
        openUrlHook(url);
        return;
    }
    // No shell: the address is one argument of the opener.
    pid_t pid = 0;
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("No desktop opener for the address");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

std::string Network::Redacted(const std::string& url) {
    const size_t q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q + 1);
    size_t i = q + 1;
    while (i <= url.size()) {
        size_t amp = url.find('&', i);
        if (amp == std::string::npos) amp = url.size();
        const std::string pair = url.substr(i, amp - i);
        const size_t eq = pair.find('=');
        out += eq == std::string::npos ? pair : pair.substr(0, eq + 1) + "…";
        if (amp < url.size()) out += '&';
        i = amp + 1;
    }
    return out;
}

}  // namespace engine
