/*
 * Turns each accepted message into a LogRecord with a time-stamped line and hands it to the
 * current sink, or to stderr when none is set. A capture saves the current sink on a stack and
 * installs its own until it is destroyed, so nested captures must end in reverse order. One mutex
 * guards both the sink and that stack.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/Clock.h"

namespace LogSystem {
namespace {
std::mutex g_mutex;
Logger::Sink g_sink;
std::vector<Logger::Sink> g_sinkStack;

void writeStderr(const LogRecord& r) { std::fprintf(stderr, "%s\n", r.line.c_str()); }
}  // namespace

bool Logger::EnableLog = true;
bool Logger::UseFullTimeFormat = true;
LogLevel Logger::MinLevel = LogLevel::Info;

std::string_view Logger::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Info";
}

std::string Logger::FormatCaller(const CallerInfo& caller) {
    std::string s;
    s.append(caller.className).append(".").append(caller.method).append("():第");
    s.append(std::to_string(caller.line)).append("行");
    return s;
}

void Logger::Log(LogLevel level, std::string_view message, const CallerInfo* caller) {
    if (!EnableLog || level < MinLevel) return;
    LogRecord r{level, std::string(message), {}};
    r.line = hl::Clock::Current().Now().ToString(UseFullTimeFormat);
    r.line.append(" [").append(LevelName(level)).append("] ");
    if (caller) r.line.append(FormatCaller(*caller)).append(" ");
    r.line.append(message);
    // The sink runs with this lock held, so it must not log or replace the sink itself: the mutex
    // is not recursive.
    std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink(r);
    else
        writeStderr(r);
}

void Logger::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

ScopedLogCapture::ScopedLogCapture() : prevEnable_(Logger::EnableLog) {
    std::lock_guard lock(g_mutex);
    g_sinkStack.push_back(g_sink);
    g_sink = [this](const LogRecord& r) { records_.push_back(r); };
    // Forced on so that records arrive even if logging was off. MinLevel still applies: at
    // Warning, an Info message is not captured.
    Logger::EnableLog = true;
}

ScopedLogCapture::~ScopedLogCapture() {
    std::lock_guard lock(g_mutex);
    g_sink = g_sinkStack.back();
    g_sinkStack.pop_back();
    Logger::EnableLog = prevEnable_;
}

int ScopedLogCapture::count(std::string_view message) const {
    int n = 0;
    for (const auto& r : records_) n += r.message == message;
    return n;
}

}  // namespace LogSystem
