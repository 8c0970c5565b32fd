#pragma once
// The game's small logger. Lines go to a sink (stderr by default) that tests can capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace LogSystem {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level;
    std::string message;  // the text as the caller gave it
    std::string line;     // the formatted line: time stamp, level, location, message
};

// Where a message came from, shown as "{class}.{method}():第{line}行".
struct CallerInfo {
    std::string_view className;
    std::string_view method;
    int line = 0;
};

class Logger {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Log(LogLevel level, std::string_view message, const CallerInfo* caller = nullptr);
    static void Info(std::string_view message) { Log(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Log(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Log(LogLevel::Error, message); }

    // Switches: nothing is written while logging is off; the short time format drops the date.
    static bool EnableLog;
    static bool UseFullTimeFormat;
    static LogLevel MinLevel;

    // Replaces the sink; an empty function restores the stderr sink.
    static void SetSink(Sink sink);
    static std::string FormatCaller(const CallerInfo& caller);
    static std::string_view LevelName(LogLevel level);
};

// Captures every record while alive; restores the previous sink afterwards.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    // How many records carry exactly this message.
    int count(std::string_view message) const;
    bool contains(std::string_view message) const { return count(message) > 0; }
    void clear() { records_.clear(); }

private:
    std::vector<LogRecord> records_;
    bool prevEnable_;
};

}  // namespace LogSystem
