/*
 * Sends each message to stderr through one shared spdlog logger and can keep a copy in memory.
 * Write takes the lock, stores the bare text if a capture is active, then applies the quiet
 * filter, and only then adds the time and level tag. BeginCapture empties the store and EndCapture
 * moves it out, so Contains finds nothing once a capture has ended.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <utility>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    bool timePrefix = false;
    bool quiet = false;
    bool capturing = false;
    std::vector<LogLine> captured;
    std::mutex mutex;

    LogState() {
        // The _st sink does no locking of its own; the mutex held in Write keeps lines from
        // different threads apart.
        logger = std::make_shared<spdlog::logger>("overhawk", std::make_shared<spdlog::sinks::stderr_sink_st>());
        logger->set_pattern("%v");
        // A new spdlog logger starts at info level, which would drop Debug lines.
        logger->set_level(spdlog::level::debug);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Platform threads log too.
    std::lock_guard lock(s.mutex);
    if (s.capturing) s.captured.push_back({level, std::string(text)});
    // Quiet runs still say what went wrong.
    if (s.quiet && level != LogLevel::Error) return;
    // With the prefix on, a Warning "low" at time 1.5 prints as "[t=1.500] warning: low"; Info and
    // Debug get no tag.
    const std::string_view tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (s.timePrefix)
        s.logger->log(ToSpd(level), "[t={:.3f}] {}{}", Time::time, tag, text);
    else
        s.logger->log(ToSpd(level), "{}{}", tag, text);
}

void Log::SetTimePrefix(bool on) {
    State().timePrefix = on;
}
void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

void Log::BeginCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
    State().capturing = true;
}

std::vector<LogLine> Log::EndCapture() {
    std::lock_guard lock(State().mutex);
    State().capturing = false;
    return std::exchange(State().captured, {});
}

const std::vector<LogLine>& Log::Captured() {
    return State().captured;
}

// Case-sensitive substring search; an empty fragment matches as soon as one line is held.
bool Log::Contains(std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    for (const auto& l : State().captured)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
