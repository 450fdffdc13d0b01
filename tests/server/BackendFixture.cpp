/*
 * Gives a test its own store and a live HTTP server on top of it. A location from
 * FreshStoreLocation goes into RunningBackend, which opens the store, overrides a few settings and
 * starts the server; Client then connects to the port that Start returned. The SQLite folder and
 * the PostgreSQL cluster are function statics, created on first use and shared by later calls in
 * the process.
 */
#include "BackendFixture.h"

#include <unistd.h>

#include <atomic>

namespace testsupport {

PostgresCluster& SharedCluster() {
    static PostgresCluster cluster;
    return cluster;
}

std::string FreshStoreLocation(Backend backend, std::string& skipReason) {
    static std::atomic<int> serial{0};
    // Counted before the backend is chosen, so both backends draw on one sequence and a skipped
    // call still uses up a number.
    const int n = ++serial;
    if (backend == Backend::Sqlite) {
        static TempDir dir;
        return (dir.path() / ("store" + std::to_string(n) + ".db")).string();
    }
    if (PostgresCluster::FindBinaries().empty()) {
        skipReason = "PostgreSQL server binaries are not installed (package postgresql)";
        return "";
    }
    PostgresCluster& c = SharedCluster();
    if (!c.Running()) {
        ADD_FAILURE() << "the test PostgreSQL cluster did not start: " << c.Problem();
        return "";
    }
    return c.NewDatabase("store" + std::to_string(getpid()) + "_" + std::to_string(n));
}

TempDir::TempDir() {
    char tmpl[] = "/tmp/overhawk-test-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::filesystem::remove_all(path_, ec);
}

RunningBackend::RunningBackend(const std::string& location, server::ServerConfig config) {
    store = server::OpenStore(location);
    config.port = 0;
    config.logRequests = false;
    config.keepAliveSeconds = 1;
    http = std::make_unique<server::BackendServer>(*store, config);
    port = http->Start();
}

httplib::Client RunningBackend::Client() const {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(10);
    return c;
}

}  // namespace testsupport
