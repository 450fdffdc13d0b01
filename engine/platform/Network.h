#pragma once
// The network as the game sees it: whether the device has any internet reachability, plain
// web requests whose answers arrive on the main thread, and opening an address in the system's
// browser (or store application).
//
// A request runs on the web thread of WebRequest (libcurl: certificates verified, connect and
// total timeouts, a cap on the body) and posts its result to the main-thread queue, so the
// callback runs at the start of a later frame, like every other platform completion.

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct WebResult {
    bool ok = false;    // an answer with a 2xx status arrived
    long status = 0;    // HTTP status, 0 when none arrived
    std::string body;   // at most kMaxBody bytes
    std::string error;  // why it failed (transport error or "HTTP 404")
};

class Network {
public:
    static constexpr size_t kMaxBody = 64 * 1024;

    // True when a network interface other than loopback is up with an address. Tests and the
    // command line may force the answer.
    static bool InternetReachable();
    static void SetReachableOverride(std::optional<bool> reachable);

    // GET `url`; `done` runs on the main thread. Logs the address without its query values.
    static void Get(const std::string& url, std::function<void(const WebResult&)> done, double timeoutSeconds = 10.0);
    // Requests still running (their answers not yet posted).
    static int Pending();
    // Blocks until every request has posted its answer (shutdown, tests).
    static void WaitAll();

    // Opens `url` with the desktop's opener; a hook set here (tests, headless) replaces that.
    static void OpenURL(const std::string& url);
    static inline std::function<void(const std::string&)> openUrlHook;

    // "https://host/path?a=1&b=2" -> "https://host/path?a=…&b=…": logged addresses never carry
    // identifiers.
    static std::string Redacted(const std::string& url);
};

}  // namespace engine
