#pragma once
// The desktop's analytics: the latest events are kept in memory (for the debug overlay and
// tests), optionally echoed to the log. Values under secret-looking keys are masked first.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsService.h"

namespace hl {

struct AnalyticsRecord {
    std::string name;
    AnalyticsParams params;
};

class LocalAnalytics final : public AnalyticsService {
public:
    static constexpr std::size_t kDefaultCapacity = 256;
    static constexpr const char* kMask = "***";

    explicit LocalAnalytics(std::size_t capacity = kDefaultCapacity, bool logLines = false)
        : capacity_(capacity), logLines_(logLines) {}

    void Event(const std::string& name, const AnalyticsParams& params = {}) override;

    // Oldest first; at most `capacity` records, the oldest are dropped.
    const std::deque<AnalyticsRecord>& Events() const { return events_; }
    std::size_t Dropped() const { return dropped_; }
    void SetLogLines(bool on) { logLines_ = on; }

    // Keys whose values never leave the call: tokens, passwords, receipts, codes, ...
    static bool IsSecretKey(std::string_view key);

private:
    std::size_t capacity_;
    bool logLines_;
    std::deque<AnalyticsRecord> events_;
    std::size_t dropped_ = 0;
};

}  // namespace hl
