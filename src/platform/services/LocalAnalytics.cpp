/*
 * Copies each event, masks secret values in the copy, then logs that copy if asked and stores it
 * in a bounded queue.
 */
#include "platform/services/LocalAnalytics.h"

#include <array>
#include <cctype>

#include "platform/Log.h"

namespace hl {

bool LocalAnalytics::IsSecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 10> kWords = {
        "token", "secret", "password", "passwd", "receipt", "signature", "auth", "cdkey", "code", "session"};
    std::string lower(key);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A substring match: "AuthToken" is caught, and so is a harmless key such as "zipcode".
    for (auto w : kWords)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

void LocalAnalytics::Event(const std::string& name, const AnalyticsParams& params) {
    AnalyticsRecord rec{name, params};
    for (auto& [key, value] : rec.params)
        if (IsSecretKey(key)) value = kMask;

    if (logLines_) {
        std::string line = "analytics: " + rec.name;
        for (const auto& [key, value] : rec.params) line += " " + key + "=" + value;
        // Control characters become spaces, so a value with a line break cannot split the log
        // line.
        for (char& c : line)
            if (std::iscntrl(static_cast<unsigned char>(c))) c = ' ';
        LogSystem::Logger::Info(line);
    }

    // Without this case, a zero capacity would reach pop_front on an empty deque.
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    if (events_.size() == capacity_) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back(std::move(rec));
}

}  // namespace hl
