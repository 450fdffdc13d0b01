#pragma once
// Where the back end keeps its players, their save copies and the analytics events. One
// interface, two databases: SQLite in one file for a single server, PostgreSQL for several
// server processes sharing one database. Every call is one transaction; failures throw
// StoreError. Callers pass the time so tests can lay out days.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/BackendRecords.h"

namespace server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int kHistoryPerPlayer = 5;  // save copies kept per player, newest first

struct SyncWrite {
    int64_t playerId = 0;   // 0: a new player, created in the same transaction
    std::string tokenHash;  // for a new player
    std::string duid;
    int64_t now = 0;  // unix seconds
    protocol::PlayerServerDTO body;
};

struct PlayerAuth {
    int64_t id = 0;
    std::string tokenHash;
    std::string duid;
};

struct SaveCopy {
    int64_t version = 0;  // grows with every sync of the player
    int64_t createdAt = 0;
    int32_t gameResult = 0;
    int32_t currentLevel = 0;
    std::string saveData;
};

struct DayCount {
    int64_t day = 0;  // days since 1970-01-01 UTC
    int64_t count = 0;
};

struct LevelFunnel {
    int32_t level = 0;
    int64_t reached = 0;  // players whose newest playable level is this or later
    int64_t won = 0;      // players past it
};

struct ResourceFlow {
    std::string currency;
    std::string flow;    // Source or Sink
    std::string reason;  // the resource type
    int64_t amount = 0;
};

struct Stats {
    int64_t players = 0;
    int64_t syncs = 0;
    int64_t events = 0;
    std::vector<DayCount> playersPerDay;  // by first sync, oldest first
    std::vector<LevelFunnel> funnel;      // level 1 up to the furthest reached
    std::vector<ResourceFlow> resources;  // gold and cash, by currency, flow, reason
};

class Store {
public:
    virtual ~Store() = default;

    // Brings an empty or older database up to the newest schema; safe to run by several
    // processes at once and on every start.
    virtual void Migrate() = 0;
    virtual int SchemaVersion() = 0;

    // Stores one sync: the player's latest values, a new save copy, history trimmed to
    // kHistoryPerPlayer. Returns the player's id (the new one for playerId 0).
    virtual int64_t RecordSync(const SyncWrite& sync) = 0;
    virtual std::optional<PlayerAuth> FindPlayer(int64_t id) = 0;
    // Newest first.
    virtual std::vector<SaveCopy> SaveHistory(int64_t playerId) = 0;
    virtual void AddEvents(int64_t playerId, int64_t now, const std::vector<protocol::AnalyticsEventDTO>& events) = 0;
    virtual Stats ReadStats() = 0;
};

// A postgresql:// or postgres:// URL opens PostgreSQL; anything else is an SQLite file path.
std::unique_ptr<Store> OpenStore(const std::string& pathOrUrl);
bool IsPostgresUrl(const std::string& pathOrUrl);

}  // namespace server
