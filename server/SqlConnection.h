#pragma once
// The little the store needs of a database: parameterised statements, whole scripts for
// migrations, and which dialect it speaks. Values always travel as parameters, never as SQL text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // One statement with "?" placeholders; returns its rows as text (null as nullopt).
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // Several statements, no parameters (migrations, transaction control).
    virtual void ExecuteScript(const std::string& sql) = 0;
    virtual SqlDialect Dialect() const = 0;
};

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);

}  // namespace server
