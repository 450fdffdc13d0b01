/*
 * Runs SQL on PostgreSQL through libpq, behind the SqlConnection interface. Each object owns one
 * connection from its constructor to its destructor. Query numbers the placeholders, sends the
 * values beside the SQL as text and copies the result into rows, while ExecuteScript sends a whole
 * script and drops its rows. Both free the PGresult before they return or throw, and report
 * failures as StoreError.
 */
#include <libpq-fe.h>

#include "server/SqlConnection.h"
#include "server/Store.h"

namespace server {

namespace {

// "?" placeholders become "$1", "$2", ... (the store's SQL has no "?" inside literals).
std::string Numbered(std::string_view sql) {
    // "a = ? AND b = ?" becomes "a = $1 AND b = $2", so the values must be given in the order of
    // their placeholders.
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (char c : sql) {
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message names host and database, never the password.
            std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            // The destructor does not run when a constructor throws, so the connection is freed
            // here, after its message has been copied.
            PQfinish(conn_);
            conn_ = nullptr;
            throw StoreError("cannot connect to PostgreSQL: " + why);
        }
        ExecuteScript("SET client_min_messages = warning");
    }
    ~PostgresConnection() override { PQfinish(conn_); }

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
        // Holds the digits of the integers while values points at them. It gets its full size at
        // once, because growing it later could move the strings.
        std::vector<std::string> text(params.size());
        // A null pointer means SQL NULL to libpq, so a nullptr_t value needs no branch in the
        // loop.
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<int64_t>(&params[i])) {
                text[i] = std::to_string(*n);
                values[i] = text[i].c_str();
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        PGresult* res =
            PQexecParams(conn_, Numbered(sql).c_str(), int(params.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            // Copied before PQclear, which frees the message together with the result.
            std::string why = PQresultErrorMessage(res);
            PQclear(res);
            throw StoreError("PostgreSQL: " + why);
        }
        std::vector<SqlRow> rows(size_t(PQntuples(res)));
        const int cols = PQnfields(res);
        for (int r = 0; r < int(rows.size()); ++r) {
            rows[size_t(r)].resize(size_t(cols));
            // A null cell stays nullopt, which keeps it apart from an empty string.
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(res, r, c))
                    rows[size_t(r)][size_t(c)] = std::string(PQgetvalue(res, r, c), size_t(PQgetlength(res, r, c)));
        }
        PQclear(res);
        return rows;
    }

    void ExecuteScript(const std::string& sql) override {
        PGresult* res = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            std::string why = PQresultErrorMessage(res);
            PQclear(res);
            throw StoreError("PostgreSQL: " + why);
        }
        PQclear(res);
    }

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }

private:
    PGconn* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace server
