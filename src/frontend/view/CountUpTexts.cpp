/*
 * Gives marked whole-number labels a running figure until their count ends. Advance ages the
 * counts once a frame; Shown then starts, retargets or reads the label's count, keyed by instance
 * ID. They share the seen flag: Advance drops a label Shown was not asked about since the last
 * call.
 */
#include "frontend/view/CountUpTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Widgets.h"

namespace hl::gfx {

namespace {

bool WholeNumber(const std::string& s, long long& value) {
    // Twelve digits at most, so the sum below cannot overflow; a sign or separator fails too.
    if (s.empty() || s.size() > 12) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Fast at first, settling on the amount.
long long Current(long long from, long long to, float elapsed) {
    // Halfway through, k = 0.5 gives eased 0.75, so 0 to 100 shows 75.
    const double k = std::clamp(elapsed / CountUpTexts::kSeconds, 0.0f, 1.0f);
    const double eased = 1.0 - (1.0 - k) * (1.0 - k);
    return from + static_cast<long long>(std::floor(static_cast<double>(to - from) * eased));
}

}  // namespace

bool CountUpTexts::Counts(const Text& label) {
    long long value = 0;
    return label.countUp && WholeNumber(label.text, value);
}

void CountUpTexts::Advance(float seconds) {
    std::erase_if(counts_, [](const auto& entry) { return !entry.second.seen; });
    for (auto& [id, count] : counts_) {
        count.elapsed += std::max(0.0f, seconds);
        count.seen = false;
    }
}

const std::string* CountUpTexts::Shown(const Text& label) {
    if (!Counts(label)) return nullptr;
    long long value = 0;
    WholeNumber(label.text, value);
    auto [it, fresh] = counts_.try_emplace(label.GetInstanceID());
    Count& c = it->second;
    if (fresh) {
        c.from = 0;
        c.to = value;
    } else if (value != c.to) {
        // From wherever the count stands now.
        c.from = Current(c.from, c.to, c.elapsed);
        // Replaced only after Current has read the old target.
        c.to = value;
        c.elapsed = 0;
    }
    c.seen = true;
    // A finished count stays in the map, marked seen, so it does not restart from 0.
    if (c.elapsed >= kSeconds) return nullptr;
    c.shown = std::to_string(Current(c.from, c.to, c.elapsed));
    return &c.shown;
}

}  // namespace hl::gfx
