#pragma once
// The activity document: a JSON array of activity definitions from the activity service. It is
// outside input, so it is read with bounds (size, nesting, counts) and every member checked for
// its kind; a document that fails any of that is refused as a whole, never half-read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Clock.h"

namespace hl {

struct ActDefinition {
    int id = 0;
    int status = 0;    // 1 published
    int classify = 0;  // 2 activity, 3 notice
    int priority = 0;
    int mode = 0;
    int mark = 0;
    std::string name, title, description, pic, tips;
    DateTime begin, end;
    float dropRatio = 1.0f, expRatio = 1.0f;
    int rewardNum = 0;
    std::map<int, std::vector<ObjectInfo>> rewards;  // 1..rewardNum
};

struct ActDocumentLimits {
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;
    static constexpr size_t kMaxActivities = 64;
    static constexpr int kMaxRewards = 16;
    static constexpr size_t kMaxRewardEntries = 16;
};

struct ActDocumentResult {
    std::optional<std::vector<ActDefinition>> activities;  // nullopt: refused
    std::string error;                                     // why, when refused
};

ActDocumentResult ParseActivityDocument(std::string_view text);

// "yyyy-MM-dd HH:mm:ss" (the seconds may be left out); nullopt for anything else or no real date.
std::optional<DateTime> ParseActTime(std::string_view text);
std::string FormatActTime(const DateTime& t);

// The offline service's template: the document's elements with their windows given as days from
// today ("StartDays", "Days") instead of dates. Builds the document for `today`, or nullopt with
// the reason when the template cannot be read.
ActDocumentResult BuildDocumentFromTemplate(std::string_view templateText, const DateTime& today,
                                            std::string* documentOut);

}  // namespace hl
