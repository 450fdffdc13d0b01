// overhawk-server: the game's reference back end.
//   overhawk-server --listen HOST:PORT --db PATH_OR_URL [--cert FILE --key FILE] [--version-code N]

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/BackendServer.h"

namespace {

// The defaults are written out by hand and have to follow ServerConfig and main: 2097152 is the 2u
// << 20 of maxBodyBytes.
const char* kUsage =
    "usage: overhawk-server [--listen HOST:PORT] [--db PATH_OR_URL] [options]\n"
    "  --listen HOST:PORT   address to serve on (default 127.0.0.1:8080; [::1]:8080 for IPv6)\n"
    "  --db PATH_OR_URL     an SQLite file (default overhawk.db) or a postgresql:// URL\n"
    "  --cert FILE --key FILE   serve HTTPS with this certificate and private key (PEM)\n"
    "  --version-code N     the newest version code the version endpoint reports (default 1)\n"
    "  --level-multipliers LIST  comma-separated multipliers handed to players\n"
    "  --max-body BYTES     largest request body taken (default 2097152)\n"
    "  --threads N          request threads (default 64)\n"
    "  --quiet              no line per request\n";

// Host and port may already be overwritten when this returns false; main then exits without using
// them.
bool SplitHostPort(const std::string& s, std::string& host, int& port) {
    // The last colon is the one before the port, so "[::1]:8080" splits into "[::1]" and "8080",
    // and the brackets are then removed.
    size_t colon = s.rfind(':');
    if (colon == std::string::npos) return false;
    host = s.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string p = s.substr(colon + 1);
    // At most five digits, so atoi cannot overflow; 70000 gets through here and fails the range
    // check at the end.
    if (host.empty() || p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::atoi(p.c_str());
    return port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerConfig config;
    std::string db = "overhawk.db";
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i past it, so the loop does not read it as an
        // option. With none left it returns false and leaves out unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--listen") {
            ok = value(v) && SplitHostPort(v, config.host, config.port);
        } else if (a == "--db") {
            ok = value(db) && !db.empty();
        } else if (a == "--cert") {
            ok = value(config.certFile);
        } else if (a == "--key") {
            ok = value(config.keyFile);
        } else if (a == "--version-code") {
            // Digits only and fewer than ten of them: the largest, 999999999, still fits an int.
            ok = value(v) && !v.empty() && v.find_first_not_of("0123456789") == std::string::npos && v.size() < 10;
            if (ok) config.versionCode = std::atoi(v.c_str());
        } else if (a == "--max-body") {
            // Up to eleven digits can exceed an int, hence stoll here instead of atoi.
            ok = value(v) && !v.empty() && v.find_first_not_of("0123456789") == std::string::npos && v.size() < 12;
            if (ok) config.maxBodyBytes = size_t(std::stoll(v));
        } else if (a == "--threads") {
            ok = value(v) && !v.empty() && v.find_first_not_of("0123456789") == std::string::npos && v.size() < 5;
            if (ok) config.threads = std::atoi(v.c_str());
        } else if (a == "--level-multipliers") {
            ok = value(v);
            // The list given replaces the default one and does not extend it.
            config.levelMultipliers.clear();
            size_t start = 0;
            // For "0,0.5" the parts start at 0 and 2, then start becomes 6, past the size of 5,
            // and the loop ends. The test allows start to equal the size so that an empty list or
            // a trailing comma yields an empty part, which is refused.
            while (ok && start <= v.size()) {
                const size_t end = std::min(v.find(',', start), v.size());
                char* stop = nullptr;
                const std::string part = v.substr(start, end - start);
                const double m = std::strtod(part.c_str(), &stop);
                // The whole part must be a number, so "1x" fails. NaN and infinity fail the range
                // check.
                ok = !part.empty() && *stop == '\0' && m >= 0 && m <= 100;
                config.levelMultipliers.push_back(m);
                start = end + 1;
            }
        } else if (a == "--quiet") {
            config.logRequests = false;
        } else {
            ok = false;
        }
        // Exit status 2 stands for bad arguments and 1 for a failure while starting or running.
        if (!ok) {
            std::fprintf(stderr, "overhawk-server: bad argument %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    // True when exactly one of the two was given.
    if (config.certFile.empty() != config.keyFile.empty()) {
        std::fprintf(stderr, "overhawk-server: --cert and --key go together\n");
        return 2;
    }

    // Signals are taken by this thread only, after the request threads exist.
    sigset_t stopSignals;
    // Blocked before Start creates any thread, because new threads inherit the mask. An unblocked
    // thread could receive the signal, and its default action would end the process without Stop.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then returns an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    try {
        // The server keeps a reference to the store, so the store is declared first and destroyed
        // last.
        auto store = server::OpenStore(db);
        server::BackendServer http(*store, config);
        // With port 0 this is the port the system picked, so the line below prints the real one.
        const int port = http.Start();
        std::fprintf(stderr, "overhawk-server: serving %s on %s:%d (%s, schema %d)\n",
                     config.certFile.empty() ? "HTTP" : "HTTPS", config.host.c_str(), port,
                     server::IsPostgresUrl(db) ? "PostgreSQL" : "SQLite", store->SchemaVersion());
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::fprintf(stderr, "overhawk-server: stopping\n");
        http.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "overhawk-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
