/*
 * Creates and tears down a private PostgreSQL server by building shell commands for initdb and
 * pg_ctl, and finds loopback ports for it and for other tests. The PostgresCluster constructor
 * does not throw when a step fails: it records the reason in problem_ and returns, so callers
 * check Running() before they ask for a database. NewDatabase connects through Url to the
 * "postgres" database and throws if that fails. The destructor uses running_ and problem_ to
 * decide whether to stop the server and whether to delete the folder.
 */
#include "support/PostgresCluster.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

// Binding to port 0 lets the kernel choose, and getsockname reads the choice back. The socket is
// closed before returning, so the port is only likely to be free, not reserved. Returns 0 when
// bind or getsockname fails.
int FreeTcpPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

RefusingTcpPort::RefusingTcpPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        throw std::runtime_error("no loopback port to hold");
    port_ = ntohs(a.sin_port);
}

RefusingTcpPort::~RefusingTcpPort() {
    if (fd_ >= 0) close(fd_);
}

std::string PostgresCluster::FindBinaries() {
    std::string best;
    std::error_code ec;
    // With the error_code overload a missing folder gives an empty loop instead of an exception,
    // and the result stays "".
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = e.path() / "bin";
        // Paths are compared as text: with 15 and 16 both installed, the 16 folder wins.
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > best) best = bin.string();
    }
    return best;
}

PostgresCluster::PostgresCluster(bool durable) {
    bin_ = FindBinaries();
    if (bin_.empty()) {
        problem_ = "the PostgreSQL server (initdb, pg_ctl under /usr/lib/postgresql) is not installed";
        return;
    }
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a string
    // literal.
    char tmpl[] = "/tmp/overhawk-pg-XXXXXX";
    if (!mkdtemp(tmpl)) {
        problem_ = "cannot make a temporary folder";
        return;
    }
    dir_ = tmpl;
    if (geteuid() == 0) {
        if (std::system("command -v runuser >/dev/null") != 0) {
            problem_ = "running as root and runuser is not installed";
            return;
        }
        // mkdtemp makes the folder accessible to its owner alone, so nobody must own it before
        // initdb can create the data folder inside.
        if (std::system(("chown nobody '" + dir_ + "'").c_str()) != 0) {
            problem_ = "cannot hand the temporary folder to nobody";
            return;
        }
        asUser_ = "runuser -u nobody -- ";
    }
    const std::string data = dir_ + "/data";
    const std::string init = "cd '" + dir_ + "' && " + asUser_ + "'" + bin_ + "/initdb' -D '" + data +
                             "' -A trust -U overhawk -E UTF8 --no-sync >'" + dir_ + "/initdb.log' 2>&1";
    if (std::system(init.c_str()) != 0) {
        problem_ = "initdb failed (see " + dir_ + "/initdb.log)";
        return;
    }
    // Another process may take the free port first: try a few.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = FreeTcpPort();
        // The socket goes into dir_, which is where Url points its host parameter; both must
        // change together.
        const std::string opts = "-p " + std::to_string(port_) + " -k " + dir_ +
                                 " -c listen_addresses=127.0.0.1 -c max_connections=200 -c shared_buffers=64MB" +
                                 (durable ? "" : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
        // With -w, pg_ctl returns once the server is ready or after 60 seconds, so exit code 0
        // means that clients can connect.
        const std::string start = "cd '" + dir_ + "' && " + asUser_ + "'" + bin_ + "/pg_ctl' -D '" + data + "' -o '" +
                                  opts + "' -l '" + dir_ + "/server.log' -w -t 60 start >/dev/null 2>&1";
        running_ = std::system(start.c_str()) == 0;
    }
    if (!running_) {
        problem_ = "pg_ctl start failed (see " + dir_ + "/server.log)";
        return;
    }
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        const std::string stop = "cd '" + dir_ + "' && " + asUser_ + "'" + bin_ + "/pg_ctl' -D '" + dir_ +
                                 "/data' -m fast -w stop >/dev/null 2>&1";
        [[maybe_unused]] int rc = std::system(stop.c_str());
    }
    // After a failure the folder stays, because problem_ may name a log file in it.
    if (!dir_.empty() && problem_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

std::string PostgresCluster::Url(const std::string& database) const {
    // The user matches initdb's -U, and trust authentication needs no password. A host that starts
    // with a slash makes libpq use the Unix socket in that folder.
    return "postgresql://overhawk@/" + database + "?host=" + dir_ + "&port=" + std::to_string(port_);
}

std::string PostgresCluster::NewDatabase(const std::string& name) {
    PGconn* c = PQconnectdb(Url("postgres").c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        std::string why = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot reach the test cluster: " + why);
    }
    // The name is the test's own constant.
    for (const std::string& sql : {"CREATE DATABASE " + name}) {
        PGresult* r = PQexec(c, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        std::string why = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) {
            PQfinish(c);
            throw std::runtime_error(sql + ": " + why);
        }
    }
    PQfinish(c);
    return Url(name);
}

}  // namespace testsupport
