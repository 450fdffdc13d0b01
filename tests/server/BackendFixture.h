#pragma once
// A real back end on loopback for tests: a fresh store (an SQLite file in a temporary folder, or
// a new database in a throw-away PostgreSQL cluster) behind the HTTP server on a free port.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/BackendServer.h"
#include "support/PostgresCluster.h"

namespace testsupport {

enum class Backend { Sqlite, Postgres };

inline void PrintTo(Backend b, std::ostream* os) {
    *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// One cluster for the whole test binary: starting one takes a second or two.
PostgresCluster& SharedCluster();

// A new empty store's location for the backend, or "" with a skip reason when PostgreSQL is
// not installed. A cluster that is installed but does not start fails the test.
std::string FreshStoreLocation(Backend backend, std::string& skipReason);

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct RunningBackend {
    explicit RunningBackend(const std::string& location, server::ServerConfig config = {});
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::BackendServer> http;
    int port = 0;
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    httplib::Client Client() const;
};

}  // namespace testsupport
