/*
 * Runs SQL on an SQLite file behind the SqlConnection interface. The constructor opens the file
 * and insists on write-ahead logging before the object can be used. Query takes a prepared
 * statement from the cache, binds, steps through the rows and resets it for the next use;
 * ExecuteScript goes through sqlite3_exec and leaves the cache alone. The destructor finalizes the
 * cached statements and then closes the handle.
 */
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "server/SqlConnection.h"
#include "server/Store.h"

namespace server {

namespace {

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which holds the message and has to be
            // closed, so the text is copied first.
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open SQLite database " + path + ": " + why);
        }
        // A statement that meets another connection's lock retries for up to 10 seconds before it
        // fails as busy.
        sqlite3_busy_timeout(db_, 10000);
        // WAL lets the operator page read while syncs write; NORMAL keeps every commit durable
        // against a crash of the process (a power cut may lose the last ones).
        // Switching a new file to write-ahead logging needs it to itself, and SQLite answers
        // "locked" at once (without the busy wait) while another server opens it too: try again.
        for (int attempt = 0;; ++attempt) {
            try {
                ExecuteScript("PRAGMA journal_mode=WAL;");
                break;
            } catch (const StoreError&) {
                // Only a busy database is tried again, with up to 200 pauses of 50 ms, or 10
                // seconds of sleep. Other errors are passed on at once.
                if (sqlite3_errcode(db_) != SQLITE_BUSY || attempt >= 200) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        ExecuteScript("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        auto mode = Query("PRAGMA journal_mode", {});
        if (mode.empty() || !mode[0][0] || *mode[0][0] != "wal")
            throw StoreError("SQLite database " + path + " cannot use write-ahead logging");
    }
    ~SqliteConnection() override {
        // Finalizing comes first, because sqlite3_close refuses to close a handle that still has
        // statements.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        // A cached statement still has the values of its last run, and a reset alone does not drop
        // them. Without the clearing, a call with fewer parameters would reuse old ones.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers its parameters from 1.
            const int at = int(i) + 1;
            if (auto* n = std::get_if<int64_t>(&params[i]))
                sqlite3_bind_int64(stmt, at, *n);
            else if (auto* s = std::get_if<std::string>(&params[i]))
                sqlite3_bind_text(stmt, at, s->data(), int(s->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(stmt, at);
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                std::string why = sqlite3_errmsg(db_);
                // Ends the failed run so that the cached statement does not keep its locks. The
                // message is copied before, as later calls may replace it.
                sqlite3_reset(stmt);
                throw StoreError("SQLite: " + why);
            }
            SqlRow row(size_t(sqlite3_column_count(stmt)));
            for (int c = 0; c < int(row.size()); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
                // The text has to be fetched before the byte count: this call converts numbers, so
                // that 42 arrives as "42" and the count fits that text.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row[size_t(c)] = std::string(text, size_t(sqlite3_column_bytes(stmt, c)));
            }
            rows.push_back(std::move(row));
        }
        // Without this the statement would stay active in the cache and could hold its read lock.
        sqlite3_reset(stmt);
        return rows;
    }

    void ExecuteScript(const std::string& sql) override {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string why = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw StoreError("SQLite: " + why);
        }
    }

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

private:
    sqlite3_stmt* Prepare(std::string_view sql) {
        // Matched by the exact text. An entry stays until the connection closes, so SQL with
        // values written into it would add a statement for each new value.
        for (auto& [text, stmt] : cache_)
            if (text == sql) return stmt;
        sqlite3_stmt* stmt = nullptr;
        // The length is passed because a string_view need not end in a zero byte.
        if (sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw StoreError("SQLite: " + std::string(sqlite3_errmsg(db_)));
        cache_.emplace_back(std::string(sql), stmt);
        return stmt;
    }

    sqlite3* db_ = nullptr;
    std::vector<std::pair<std::string, sqlite3_stmt*>> cache_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) {
    return std::make_unique<SqliteConnection>(path);
}

}  // namespace server
