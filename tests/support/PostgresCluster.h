#pragma once
// A throw-away PostgreSQL cluster for tests and the load benchmark: initdb in a temporary
// folder, a free port, its socket in that folder, stopped and removed on destruction. As root
// the server runs as "nobody", since PostgreSQL refuses to run as root.

#include <string>

namespace testsupport {

class PostgresCluster {
public:
    // durable: keep fsync on (figures); off for tests.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Running() const { return running_; }
    // Why the cluster is not running: the tool that is missing or the step that failed.
    const std::string& Problem() const { return problem_; }
    // A new empty database and its connection URL.
    std::string NewDatabase(const std::string& name);
    std::string Url(const std::string& database) const;

    // The folder of initdb and pg_ctl, or "" when the PostgreSQL server is not installed.
    static std::string FindBinaries();

private:
    std::string bin_;
    std::string dir_;
    int port_ = 0;
    bool running_ = false;
    std::string problem_;
    std::string asUser_;  // command prefix that runs a tool as the cluster's owner
};

int FreeTcpPort();

// A loopback port bound and never listened on, for as long as this lives: connecting to it is
// refused at once, and no other process can take it meanwhile (a port that was merely free a
// moment ago may be listened on by a parallel test by the time it is used).
class RefusingTcpPort {
public:
    RefusingTcpPort();
    ~RefusingTcpPort();
    RefusingTcpPort(const RefusingTcpPort&) = delete;
    RefusingTcpPort& operator=(const RefusingTcpPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
