#pragma once
// Debug log: one line per message to stderr (spdlog underneath). Tests capture lines;
// --log-time prefixes each line with the game time as "[t=SECONDS]".

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;  // without the time prefix
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (debugEnabled) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }

    static inline bool debugEnabled = false;
    static void SetTimePrefix(bool on);
    static void SetQuiet(bool quiet);  // only errors reach stderr (captures still work)

    // Capture for tests: lines written while a capture is active are kept.
    static void BeginCapture();
    static std::vector<LogLine> EndCapture();
    static const std::vector<LogLine>& Captured();
    static bool Contains(std::string_view fragment);
};

}  // namespace engine
