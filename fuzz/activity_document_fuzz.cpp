// Any bytes as an activity document, and as the offline service's template: reading must neither
// crash nor trip a sanitizer, and what it accepts must keep to the document's bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progression/ActivityDocument.h"

namespace {

void require(bool fact) {
    if (!fact) std::abort();
}

void CheckAccepted(const hl::ActDocumentResult& r) {
    if (!r.activities) {
        require(!r.error.empty());
        return;
    }
    require(r.activities->size() <= hl::ActDocumentLimits::kMaxActivities);
    for (const hl::ActDefinition& a : *r.activities) {
        require(a.rewardNum >= 0 && a.rewardNum <= hl::ActDocumentLimits::kMaxRewards);
        require(static_cast<int>(a.rewards.size()) == a.rewardNum);
        for (const auto& [k, list] : a.rewards) require(k >= 1 && k <= a.rewardNum && list.size() <= 16);
        require(a.dropRatio >= 0 && a.dropRatio <= 100 && a.expRatio >= 0 && a.expRatio <= 100);
        require(a.begin.month >= 1 && a.begin.month <= 12 && a.end.day >= 1 && a.end.day <= a.end.DaysInMonth());
        require(a.description.find('&') == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAccepted(hl::ParseActivityDocument(text));
    std::string document;
    const hl::ActDocumentResult built = hl::BuildDocumentFromTemplate(text, hl::DateTime{2026, 3, 10, 12}, &document);
    CheckAccepted(built);
    if (built.activities) require(hl::ParseActivityDocument(document).activities.has_value());
    return 0;
}
