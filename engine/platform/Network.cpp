/*
 * Answers whether the device looks connected, sends GET requests through WebRequest and opens
 * addresses with the desktop's opener. Get counts a request as pending, and its completion lowers
 * the count and turns the outcome into a WebResult for the caller. Addresses pass through Redacted
 * before they are logged.
 */
#include "engine/platform/Network.h"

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
#include "engine/platform/WebRequest.h"

extern char** environ;

namespace engine {
namespace {

std::optional<bool> g_reachable;
std::atomic<int> g_pending{0};

}  // namespace

bool Network::InternetReachable() {
    // A forced answer wins over the interfaces.
    if (g_reachable) return *g_reachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before the
        // family is read.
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
    // One web facility: the request goes to the web thread like every other.
    Log::Debug("GET {}", Redacted(url));
    ++g_pending;
    auto request = WebRequest::Get(url);
    WebRequestOptions options = WebRequest::DefaultOptions();
    // Connecting gets at most 5 seconds of the total: a timeout of 10 gives 5000 and 10000 ms, one
    // of 3 gives 3000 for both.
    options.connectTimeoutMs = int(std::min(timeoutSeconds, 5.0) * 1000);
    options.totalTimeoutMs = int(timeoutSeconds * 1000);
    options.maxResponseBytes = kMaxBody;
    request->SetOptions(std::move(options));
    request->Send([done = std::move(done)](WebRequest& r) {
        // Lowered before the callback, so a Pending() call inside it no longer counts this
        // request.
        --g_pending;
        WebResult result;
        result.status = r.responseCode();
        if (r.result() == WebRequest::Result::ConnectionError) {
            result.error = r.error();
        } else if (result.status < 200 || result.status > 299) {
            // The body is kept here too, since a server may explain the failure in it.
            result.error = "HTTP " + std::to_string(result.status);
            result.body = r.text();
        } else {
            result.ok = true;
            result.body = r.text();
        }
        if (done) done(result);
    });
}

int Network::Pending() {
    return g_pending.load();
}

void Network::WaitAll() {
    WebRequest::WaitDelivered();
}

void Network::OpenURL(const std::string& url) {
    Log::Info("Open URL {}", Redacted(url));
    if (openUrlHook) {
        openUrlHook(url);
        return;
    }
    // No shell: the address is one argument of the opener.
    pid_t pid = 0;
    // argv wants mutable characters, hence a string of its own instead of the literal.
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("No desktop opener for the address");
        return;
    }
    // The child must be waited for or it stays a zombie; a detached thread does so without
    // blocking the caller.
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
    // For "x?a=1&b=2" the first pass takes 2 to 5 and adds "a=…&", the second takes 6 to 9 and
    // adds "b=…"; i is then 10 and the loop ends.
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
