// Load on the back end over loopback: N concurrent clients, each a new install syncing M times
// (the first sync takes an id and a token, the rest use them), against SQLite, PostgreSQL or
// both. Prints syncs per second, latency percentiles and errors, then checks that every
// player's last save copy is the one it sent last.
//   overhawk_backend_load [--clients 200] [--syncs 25] [--store sqlite|postgres|both] [--server-threads 64]
// Exit status 1 when any sync failed or a last copy is wrong.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "protocol/BackendRecords.h"
#include "server/BackendServer.h"
#include "support/PostgresCluster.h"

namespace {

using Clock = std::chrono::steady_clock;

// A distinct Base64 save copy per client and sync, about the size of a real compressed profile.
std::string SaveCopy(int client, int sync) {
    // The client and sync numbers come first, so the cut to a fixed length below can't remove what
    // makes each copy distinct.
    std::string text = "client " + std::to_string(client) + " sync " + std::to_string(sync) + " ";
    while (text.size() < 1500) text += "profile-bytes ";
    // The loop adds 14 characters at a time and overshoots. 1500 is a multiple of 3, so the
    // encoding needs no padding and comes out at 2000 characters.
    text.resize(1500);
    static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i + 2 < text.size(); i += 3) {
        // The uint8_t casts keep a negative char from spreading its sign bits over the other two
        // bytes. "cli" becomes 0x636C69, which splits into 24, 54, 49 and 41 and gives "Y2xp".
        const uint32_t v =
            uint32_t(uint8_t(text[i])) << 16 | uint32_t(uint8_t(text[i + 1])) << 8 | uint8_t(text[i + 2]);
        out += b64[v >> 18 & 63];
        out += b64[v >> 12 & 63];
        out += b64[v >> 6 & 63];
        out += b64[v & 63];
    }
    return out;
}

struct Result {
    double seconds = 0;
    // One entry per request sent, failed ones included.
    std::vector<double> latenciesMs;
    int errors = 0;
    int wrongCopies = 0;
};

// Runs the server in this process with one thread per client. A start gate releases the clients
// together, and the read-back begins once all of them have joined, outside the measured time.
Result Run(const std::string& location, int clients, int syncs, int serverThreads) {
    auto store = server::OpenStore(location);
    server::ServerConfig config;
    // Port 0 leaves the choice to the system; Start returns the port the clients must use.
    config.port = 0;
    config.logRequests = false;
    config.keepAliveSeconds = 1;
    config.threads = serverThreads;
    server::BackendServer http(*store, config);
    const int port = http.Start();

    // Sized before any thread starts, so the slots never move. Each client's thread touches just
    // its own slot in these three vectors, and the main thread reads them after the joins, so no
    // lock is needed.
    std::vector<std::vector<double>> latencies{size_t(clients)};
    std::vector<int32_t> ids(size_t(clients), 0);
    std::vector<std::string> tokens{size_t(clients)};
    std::atomic<int> errors{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // The loop counter is captured by value because it changes while the threads run;
        // everything else outlives them through the joins below.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(10);
            client.set_read_timeout(30);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            ++ready;
            while (!go) std::this_thread::yield();
            for (int s = 1; s <= syncs; ++s) {
                protocol::PlayerServerDTO body;
                body.Id = ids[size_t(c)];
                // Cycles through 1 to 10: sync 9 sends 10, sync 10 sends 1.
                body.CurrentLevel = 1 + s % 10;
                body.Gold = s;
                body.SaveData = SaveCopy(c, s);
                httplib::Headers headers;
                if (!tokens[size_t(c)].empty()) headers.emplace("Authorization", "Bearer " + tokens[size_t(c)]);
                const std::string path =
                    "/api/Player/SaveToServer?playerid=" + std::to_string(body.Id) + "&duid=load-" + std::to_string(c);
                // Building the save copy and the path stays off the clock, but encoding the body
                // is part of the timed call. The first sync also pays for opening the connection.
                const auto start = Clock::now();
                auto r = client.Post(path.c_str(), headers, protocol::EncodePlayerServerDTO(body), "application/json");
                latencies[size_t(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (!r || r->status != 200) {
                    // Every failure is counted, but the post-increment lets just the first five
                    // across all clients print. Without a response there is no status to read, so
                    // the transport error is shown instead.
                    if (errors++ < 5)
                        std::fprintf(
                            stderr, "sync %d of client %d failed: %s\n", s, c,
                            r ? ("HTTP " + std::to_string(r->status)).c_str() : httplib::to_string(r.error()).c_str());
                    continue;
                }
                if (s == 1) {
                    // With exceptions turned off, a malformed body parses to a discarded value,
                    // which the object check rejects.
                    auto j = nlohmann::json::parse(r->body, nullptr, false);
                    if (!j.is_object() || !j["CurrentPlayer"].is_object()) {
                        ++errors;
                        continue;
                    }
                    ids[size_t(c)] = j["CurrentPlayer"]["Id"].get<int32_t>();
                    tokens[size_t(c)] = j["CurrentPlayer"]["Token"].get<std::string>();
                }
            }
        });
    }
    while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Taken before the gate opens, so no client can send ahead of the clock.
    const auto start = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
    Result out;
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.errors = errors;
    for (auto& l : latencies) out.latenciesMs.insert(out.latenciesMs.end(), l.begin(), l.end());

    // Every player's last copy, read back through the restore endpoint.
    httplib::Client check("127.0.0.1", port);
    for (int c = 0; c < clients; ++c) {
        httplib::Headers auth{{"Authorization", "Bearer " + tokens[size_t(c)]}};
        auto r = check.Get(("/api/Player/Restore?playerid=" + std::to_string(ids[size_t(c)])).c_str(), auth);
        auto j = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
        // The null test must come first, as the status can't be read without a response. Version
        // has to equal the number of syncs, so with 25 syncs a lost or doubled one shows even when
        // the last bytes match.
        if (!r || r->status != 200 || !j.is_object() || j["Content"]["SaveData"] != SaveCopy(c, syncs) ||
            j["Content"]["Version"] != syncs)
            ++out.wrongCopies;
    }
    // Stops after the read-back, which still needs the server. The store is declared earlier and
    // so outlives it.
    http.Stop();
    return out;
}

void Print(const char* name, const Result& r, int clients, int syncs) {
    std::vector<double> l = r.latenciesMs;
    std::sort(l.begin(), l.end());
    // Picks a sorted sample by rank: of 5000 latencies, p99 is the one at index 4950. The min
    // keeps the index inside the list.
    auto pct = [&](double p) { return l.empty() ? 0.0 : l[std::min(l.size() - 1, size_t(p * double(l.size())))]; };
    std::printf(
        "{\"store\":\"%s\",\"clients\":%d,\"syncs_per_client\":%d,\"syncs\":%zu,\"seconds\":%.3f,"
        "\"syncs_per_second\":%.0f,\"p50_ms\":%.2f,\"p99_ms\":%.2f,\"max_ms\":%.2f,\"errors\":%d,"
        "\"last_copies_wrong\":%d}\n",
        name, clients, syncs, l.size(), r.seconds, double(l.size()) / r.seconds, pct(0.50), pct(0.99),
        l.empty() ? 0.0 : l.back(), r.errors, r.wrongCopies);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 200, syncs = 25, threads = server::ServerConfig{}.threads;
    std::string which = "both";
    bool durable = true;
    // A flag missing its value falls through to the usage message and status 2. Text that isn't a
    // number reads as 0 and is raised to the minimum.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--clients" && i + 1 < argc)
            clients = std::max(1, std::atoi(argv[++i]));
        else if (a == "--syncs" && i + 1 < argc)
            syncs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--store" && i + 1 < argc)
            which = argv[++i];
        else if (a == "--server-threads" && i + 1 < argc)
            threads = std::max(2, std::atoi(argv[++i]));
        else if (a == "--fast-postgres")
            durable = false;
        else {
            std::fprintf(stderr,
                         "usage: overhawk_backend_load [--clients N] [--syncs M] [--store sqlite|postgres|both] "
                         "[--server-threads N] [--fast-postgres]\n");
            return 2;
        }
    }
    bool ok = true;
    if (which == "sqlite" || which == "both") {
        // mkdtemp writes the final name into this array, so it can't be a string literal.
        char tmpl[] = "/tmp/overhawk-load-XXXXXX";
        if (!mkdtemp(tmpl)) return 1;
        const Result r = Run(std::string(tmpl) + "/load.db", clients, syncs, threads);
        Print("sqlite", r, clients, syncs);
        ok = ok && r.errors == 0 && r.wrongCopies == 0;
        // Run has closed the store by now, so the folder can go.
        std::filesystem::remove_all(tmpl);
    }
    if (which == "postgres" || which == "both") {
        if (testsupport::PostgresCluster::FindBinaries().empty()) {
            std::fprintf(stderr,
                         "overhawk_backend_load: the PostgreSQL server is not installed (package postgresql)\n");
            return 1;
        }
        // Must stay alive until Run returns, since the database lives in it.
        testsupport::PostgresCluster cluster(durable);
        if (!cluster.Running()) {
            std::fprintf(stderr, "overhawk_backend_load: %s\n", cluster.Problem().c_str());
            return 1;
        }
        const Result r = Run(cluster.NewDatabase("load"), clients, syncs, threads);
        Print(durable ? "postgres" : "postgres-no-fsync", r, clients, syncs);
        ok = ok && r.errors == 0 && r.wrongCopies == 0;
    }
    return ok ? 0 : 1;
}
