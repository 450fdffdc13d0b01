#pragma once
// The reference back end over HTTP (HTTPS when given a certificate and key).

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (tests)
    std::string certFile;
    std::string keyFile;
    size_t maxBodyBytes = 2u << 20;
    int versionCode = 1;  // what the version endpoint answers
    // Handed to every synced player: the enemies' hit-point multiplier per level.
    std::vector<double> levelMultipliers{0.0, 0.2, 0.4, 0.8, 1.2, 1.6, 2.0, 2.4,
                                         2.8, 3.2, 3.6, 4.0, 4.4, 4.8, 5.2, 5.6};
    int threads = 64;
    int keepAliveSeconds = 5;  // an idle connection is held this long (and delays Stop as long)
    bool logRequests = true;
};

class BackendServer {
public:
    BackendServer(Store& store, ServerConfig config);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds and starts serving on a thread of its own; returns the bound port. Throws
    // std::runtime_error when the address cannot be bound or the certificate not loaded.
    int Start();
    void Stop();
    // Blocks until Stop (from another thread or a signal handler's flag).
    void Wait();
    int Port() const { return port_; }

private:
    void Routes();

    Store& store_;
    ServerConfig config_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    int listenSocket_ = -1;
};

}  // namespace server
