/*
 * Runs the HTTP back end: it takes player syncs and analytics batches, hands save copies back, and
 * reports a version number and statistics. The constructor picks plain HTTP or TLS and registers
 * the routes; Start binds and serves from its own thread until Stop or the destructor ends it.
 * Handlers run on a pool of worker threads and share one Store, so its methods are called
 * concurrently. A player request has its id and token checked, goes to the store, and is answered
 * through Envelope.
 */
#include "server/BackendServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "server/OperatorPage.h"
#include "server/Token.h"

namespace server {

namespace {

using ordered = nlohmann::ordered_json;
constexpr const char* kJson = "application/json; charset=utf-8";

// "Content" is the request's result: true on success unless the answer carries data.
void Envelope(httplib::Response& res, int status, bool success, const std::string& message, ordered content = nullptr,
              ordered player = nullptr) {
    ordered o;
    o["Success"] = success;
    o["Message"] = message;
    // Only a JSON null falls back to the success flag; an empty array or object is sent as it is.
    o["Content"] = content.is_null() ? ordered(success) : std::move(content);
    o["PlayerUpdatedValues"] = ordered::object();
    o["CurrentPlayer"] = std::move(player);
    res.status = status;
    res.set_content(o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
}

int64_t Now() {
    return int64_t(std::time(nullptr));
}

// The query's player id: absent is 0 (a new install); anything but a small non-negative
// integer is refused.
bool PlayerIdOf(const httplib::Request& req, int64_t& id) {
    id = 0;
    if (!req.has_param("playerid")) return true;
    const std::string v = req.get_param_value("playerid");
    // Ten digits always fit int64_t, so stoll below cannot overflow, and the digit loop has ruled
    // out signs and spaces. The last comparison accepts 2147483647 and refuses 2147483648; id is
    // already set by then, so callers must not use it after a false.
    if (v.empty() || v.size() > 10) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    id = std::stoll(v);
    return id <= INT32_MAX;
}

std::string BearerToken(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // A missing header and another scheme both give an empty token. The match is case-sensitive
    // and includes the space.
    return h.rfind(prefix, 0) == 0 ? h.substr(prefix.size()) : std::string();
}

// True when the request carries the token issued with this id.
bool Authorised(Store& store, int64_t id, const httplib::Request& req) {
    const std::string token = BearerToken(req);
    // Empty and overlong tokens are turned away before the store is asked or anything is hashed.
    if (token.empty() || token.size() > 128) return false;
    auto player = store.FindPlayer(id);
    // The store keeps a hash, so the presented token is hashed before the comparison. An unknown
    // id gives the same false as a wrong token.
    return player && SameHash(player->tokenHash, HashToken(token));
}

}  // namespace

BackendServer::BackendServer(Store& store, ServerConfig config) : store_(store), config_(std::move(config)) {
    // Setting either file selects TLS, so a half-filled pair fails at startup and does not fall
    // back to plain HTTP.
    if (!config_.certFile.empty() || !config_.keyFile.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
        if (!tls->is_valid())
            throw std::runtime_error("cannot load the certificate " + config_.certFile + " with the key " +
                                     config_.keyFile);
        http_ = std::move(tls);
    } else {
        http_ = std::make_unique<httplib::Server>();
    }
    // A setting of 0 or 1 becomes 2. The lambda below copies the count, and the library takes
    // ownership of the pool it returns.
    const size_t threads = size_t(std::max(2, config_.threads));
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(config_.maxBodyBytes);
    // Headers and body leave in separate writes: without this each answer waits for a delayed ACK.
    http_->set_tcp_nodelay(true);
    // The library listens with a backlog of 5: a burst of new clients would lose SYNs and wait
    // a second for the retry. Remember the socket to widen it once bound.
    http_->set_socket_options([this](int sock) {
        // This callback replaces the library's default socket options, so address reuse has to be
        // set here; without it a quick restart can fail to bind while old connections linger.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
        listenSocket_ = sock;
    });
    http_->set_read_timeout(10);
    // An idle keep-alive connection holds a pool thread in this library, so this timeout and the
    // thread count together limit how many clients are served at once.
    http_->set_keep_alive_timeout(config_.keepAliveSeconds);
    http_->set_write_timeout(10);
    Routes();
}

BackendServer::~BackendServer() {
    // The listening thread uses http_ and the handlers refer to config_, so the thread must be
    // joined before the members are destroyed. Destroying a joinable std::thread would also
    // terminate the process.
    Stop();
}

void BackendServer::Routes() {
    httplib::Server& s = *http_;
    // The handlers capture these by reference: the store belongs to the caller and cfg is this
    // object's own config_, so both must stay in place while requests are served.
    Store& store = store_;
    const ServerConfig& cfg = config_;

    s.Post("/api/Player/SaveToServer", [&store, &cfg](const httplib::Request& req, httplib::Response& res) {
        int64_t id = 0;
        if (!PlayerIdOf(req, id)) return Envelope(res, 400, false, "Bad request: playerid is not a player id");
        std::string error;
        auto body = protocol::DecodePlayerServerDTO(req.body, error);
        if (!body) return Envelope(res, 400, false, "Bad request: " + error);
        // The token is checked against the query's id, so the body has to name the same player
        // before it is recorded under that id.
        if (body->Id != id) return Envelope(res, 400, false, "Bad request: \"Id\" differs from playerid");
        SyncWrite w;
        // An absent duid reads as empty text, and a long one is cut to 256 bytes, not refused.
        w.duid = req.get_param_value("duid").substr(0, protocol::kMaxTextChars);
        w.now = Now();
        w.body = std::move(*body);
        std::string token;
        // Id 0 is a new install with no token to show, so one is made here and only its hash goes
        // to the store. Any other id must present its token.
        if (id == 0) {
            token = NewToken();
            w.tokenHash = HashToken(token);
        } else if (!Authorised(store, id, req)) {
            return Envelope(res, 401, false, "Unauthorized");
        }
        w.playerId = id;
        // The response pairs this id with the plain token when one was just made. The client has
        // to keep it, since SyncWrite carries only the hash.
        const int64_t assigned = store.RecordSync(w);
        ordered player;
        player["Id"] = assigned;
        player["levelMultipliers"] = cfg.levelMultipliers;
        if (!token.empty()) player["Token"] = token;
        Envelope(res, 200, true, "", nullptr, std::move(player));
    });

    s.Get("/api/Version", [&cfg](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::to_string(cfg.versionCode), "text/plain; charset=utf-8");
    });

    // Support: hands a player's latest (or a chosen older) save copy back to that player.
    s.Get("/api/Player/Restore", [&store](const httplib::Request& req, httplib::Response& res) {
        int64_t id = 0;
        if (!PlayerIdOf(req, id) || id == 0) return Envelope(res, 400, false, "Bad request: playerid is missing");
        if (!Authorised(store, id, req)) return Envelope(res, 401, false, "Unauthorized");
        int64_t version = 0;
        if (req.has_param("version")) {
            // stoll throws on text without a leading number and on values out of range; catching
            // it here gives a 400 where the general handler would answer 500.
            try {
                version = std::stoll(req.get_param_value("version"));
            } catch (...) {
                return Envelope(res, 400, false, "Bad request: version is not a number");
            }
        }
        // The first match is returned. An absent or 0 version matches any copy, so the order
        // SaveHistory lists them in decides which one is sent; a version not in the list ends in
        // the 404 below.
        for (const SaveCopy& c : store.SaveHistory(id)) {
            if (version != 0 && c.version != version) continue;
            ordered copy;
            copy["Id"] = id;
            copy["Version"] = c.version;
            copy["CreatedAt"] = c.createdAt;
            copy["CurrentLevel"] = c.currentLevel;
            copy["GameResult"] = c.gameResult;
            copy["SaveData"] = c.saveData;
            return Envelope(res, 200, true, "", std::move(copy));
        }
        Envelope(res, 404, false, "No save copy");
    });

    s.Get("/api/Player/History", [&store](const httplib::Request& req, httplib::Response& res) {
        int64_t id = 0;
        if (!PlayerIdOf(req, id) || id == 0) return Envelope(res, 400, false, "Bad request: playerid is missing");
        if (!Authorised(store, id, req)) return Envelope(res, 401, false, "Unauthorized");
        // Starts as an array so that a player without copies gets [] and not the true Envelope
        // puts in for null. SaveData is left out; Restore fetches it by Version.
        ordered list = ordered::array();
        for (const SaveCopy& c : store.SaveHistory(id))
            list.push_back({{"Version", c.version},
                            {"CreatedAt", c.createdAt},
                            {"CurrentLevel", c.currentLevel},
                            {"GameResult", c.gameResult}});
        Envelope(res, 200, true, "", std::move(list));
    });

    s.Post("/api/Analytics/Events", [&store](const httplib::Request& req, httplib::Response& res) {
        int64_t id = 0;
        if (!PlayerIdOf(req, id)) return Envelope(res, 400, false, "Bad request: playerid is not a player id");
        std::string error;
        auto events = protocol::DecodeEventBatch(req.body, error);
        if (!events) return Envelope(res, 400, false, "Bad request: " + error);
        // Events of a known player are taken only with its token; an install without an id
        // yet reports as player 0.
        if (id != 0 && !Authorised(store, id, req)) return Envelope(res, 401, false, "Unauthorized");
        // The batch shares one receipt time from this server's clock, while each event keeps the
        // Time its sender gave.
        store.AddEvents(id, Now(), *events);
        Envelope(res, 200, true, "");
    });

    s.Get("/api/stats", [&store](const httplib::Request&, httplib::Response& res) {
        res.set_content(StatsJson(store.ReadStats()), kJson);
    });

    s.Get("/", [&store](const httplib::Request&, httplib::Response& res) {
        res.set_content(RenderOperatorPage(store.ReadStats()), "text/html; charset=utf-8");
    });

    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        // Keeps this value when what was thrown is not a std::exception.
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "overhawk-server: request failed: %s\n", what.c_str());
        // The client gets a fixed text; the detail goes to stderr only.
        Envelope(res, 500, false, "Server error");
    });

    // Errors the library answers itself (an oversize body, an unknown path) still get the
    // envelope; an oversize body is a bad request like any other.
    s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for error answers the routes wrote themselves, so the
        // empty-body test below keeps their messages from being overwritten.
        if (res.status == 413) {
            Envelope(res, 400, false, "Bad request: the body is too large");
        } else if (res.body.empty()) {
            Envelope(res, res.status, false, res.status == 404 ? "Not found" : "Request failed");
        }
        return httplib::Server::HandlerResponse::Handled;
    }));

    if (cfg.logRequests) {
        // The path only: query values identify the player.
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
        });
    }
}

// Call it once for each run: assigning to thread_ while it is still joinable terminates the
// program. A failed bind throws before the thread exists.
int BackendServer::Start() {
    // Port 0 lets the system choose a free port, and the return value is how the caller learns
    // which.
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.host);
        if (port_ <= 0) throw std::runtime_error("cannot listen on " + config_.host);
    } else {
        if (!http_->bind_to_port(config_.host, config_.port))
            throw std::runtime_error("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
        port_ = config_.port;
    }
    // Calling listen again on the bound socket only widens its backlog, so this has to follow the
    // bind that sets listenSocket_.
    if (listenSocket_ >= 0) ::listen(listenSocket_, 1024);
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // Stop only reaches a server that has begun listening.
    for (int i = 0; i < 500 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The wait above gives up after about a second, 500 times 2 ms, and the port is returned
    // either way.
    return port_;
}

// Asks the loop to end before joining, or the join would wait on it. A later call is harmless, as
// the thread is no longer joinable.
void BackendServer::Stop() {
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
}

void BackendServer::Wait() {
    // Blocks until the listening loop ends but does not ask it to, so something else has to stop
    // the server.
    if (thread_.joinable()) thread_.join();
}

}  // namespace server
