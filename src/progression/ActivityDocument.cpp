/*
 * Turns the text of an activity document into ActDefinition records, or into a reason for refusing
 * it. Text passes the size and depth limits before the JSON parser sees it, then each element is
 * read member by member, and the first failure ends the whole read. Rewards are JSON texts inside
 * the JSON, so they go through the same bounded parse again. A template is first rewritten into an
 * ordinary document with real dates and then read by the same parser, so both forms obey the same
 * rules.
 */
#include "progression/ActivityDocument.h"

#include <cmath>
#include <climits>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace hl {

namespace {

using json = nlohmann::json;

// Deepest nesting of arrays and objects outside strings; stops counting past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        // Brackets inside a string are text and must not count. The escape flag covers one
        // character, so an escaped quote does not end the string, while a quote after an escaped
        // backslash does.
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit is enough for the caller to refuse, so the rest of the text
            // is not scanned.
            if (deepest > ActDocumentLimits::kMaxDepth) return deepest;
        } else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

// Runs the cheap checks first, so that the parser only builds a tree for text of bounded size and
// depth. On nullopt, `error` holds the reason without saying where; callers add the place.
std::optional<json> BoundedParse(std::string_view text, std::string& error) {
    if (text.size() > ActDocumentLimits::kMaxBytes) {
        error = "larger than " + std::to_string(ActDocumentLimits::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (NestingDepth(text) > ActDocumentLimits::kMaxDepth) {
        error = "nested deeper than " + std::to_string(ActDocumentLimits::kMaxDepth);
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    return j;
}

// Accepts only numbers written as integers: 3 passes, while 3.0 and "3" are refused. `out` is left
// untouched on failure.
bool ReadInt(const json& o, const char* key, int& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // Has to be tested on the unsigned value: 18446744073709551615 read as a signed 64-bit number
    // would turn into -1 and pass the range check below.
    const bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX);
    const auto v = it->get<std::int64_t>();
    if (huge || v < INT32_MIN || v > INT32_MAX) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadText(const json& o, const char* key, std::string& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadRatio(const json& o, const char* key, float& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    const double v = it->get<double>();
    // A ratio scales loot and experience: below 1 or absurdly high is a broken document.
    if (!std::isfinite(v) || v < 0.0 || v > 100.0) {
        error = std::string("\"") + key + "\" is outside 0..100";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// The member "Reward<k>" is a string that itself holds a JSON array, so its text is parsed
// separately, with the size and depth limits counted afresh. Entries are appended as they are
// read; after a failure `out` may hold some of them, and the caller drops the whole element.
bool ReadRewards(const json& o, int k, std::vector<ObjectInfo>& out, std::string& error) {
    std::string text;
    const std::string key = "Reward" + std::to_string(k);
    if (!ReadText(o, key.c_str(), text, error)) return false;
    std::optional<json> list = BoundedParse(text, error);
    if (!list || !list->is_array() || list->size() > ActDocumentLimits::kMaxRewardEntries) {
        // The right side still reads the old `error`, so a failed parse keeps its reason behind
        // the key, as in "Reward2: not JSON".
        error = key + ": " + (list ? "not a short array" : error);
        return false;
    }
    for (const json& e : *list) {
        if (!e.is_object()) {
            error = key + ": an entry is not an object";
            return false;
        }
        int type = 0, id = 0, nub = 0;
        if (!ReadInt(e, "type", type, error) || !ReadInt(e, "ID", id, error) || !ReadInt(e, "nub", nub, error)) {
            error = key + ": " + error;
            return false;
        }
        out.push_back(ObjectInfo{static_cast<EN_ObjectType>(type), id, nub});
    }
    return true;
}

bool ReadElement(const json& o, ActDefinition& a, std::string& error) {
    if (!o.is_object()) {
        error = "an element is not an object";
        return false;
    }
    std::string start, end;
    // The chain stops at the first member that fails, so `error` names that one. Each member
    // listed here is required; the defaults in ActDefinition do not stand in for a missing one.
    if (!ReadInt(o, "active_ID", a.id, error) || !ReadInt(o, "Status", a.status, error) ||
        !ReadInt(o, "Classify", a.classify, error) || !ReadInt(o, "Priority", a.priority, error) ||
        !ReadInt(o, "Mark", a.mark, error) || !ReadInt(o, "Mode", a.mode, error) ||
        !ReadText(o, "Name", a.name, error) || !ReadText(o, "Title", a.title, error) ||
        !ReadText(o, "Description", a.description, error) || !ReadText(o, "PictureID", a.pic, error) ||
        !ReadText(o, "StartTime", start, error) || !ReadText(o, "Deadline", end, error) ||
        !ReadText(o, "Tips", a.tips, error) || !ReadRatio(o, "DropRate", a.dropRatio, error) ||
        !ReadRatio(o, "ExpRate", a.expRatio, error) || !ReadInt(o, "reward_nub", a.rewardNum, error))
        return false;
    const std::optional<DateTime> b = ParseActTime(start), e = ParseActTime(end);
    if (!b || !e) {
        error = "\"StartTime\" or \"Deadline\" is not a date and time";
        return false;
    }
    a.begin = *b;
    a.end = *e;
    if (a.rewardNum < 0 || a.rewardNum > ActDocumentLimits::kMaxRewards) {
        error = "\"reward_nub\" is outside 0.." + std::to_string(ActDocumentLimits::kMaxRewards);
        return false;
    }
    // Runs only after the count is checked, which bounds the loop. With "reward_nub" 2, both
    // "Reward1" and "Reward2" must be present, and a "Reward3" would not be read.
    for (int k = 1; k <= a.rewardNum; ++k)
        if (!ReadRewards(o, k, a.rewards[k], error)) return false;
    // "&" in the received text stands for a line break.
    for (char& ch : a.description)
        if (ch == '&') ch = '\n';
    return true;
}

}  // namespace

std::optional<DateTime> ParseActTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string t(text);
    const int n = std::sscanf(t.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // Five fields mean the seconds were left out and stay 0; six mean they were given. A character
    // after the seconds fills `tail`, makes the count seven and refuses the text.
    if (n != 5 && n != 6) return std::nullopt;
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    DateTime dt{y, mo, d, h, mi, s, 0};
    // Asked only after the month is known to be 1..12. It refuses days the month lacks, such as
    // 2023-02-29.
    if (d > dt.DaysInMonth()) return std::nullopt;
    return DateTime::FromMillis(dt.ToMillis());
}

// Writes the form ParseActTime reads, which BuildDocumentFromTemplate depends on when its dates
// are parsed back.
std::string FormatActTime(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// Elements collect in a local list that reaches the result only once the last one has passed, so
// `activities` is either complete or nullopt. Errors count elements from 1. An empty array is
// accepted and gives an empty list.
ActDocumentResult ParseActivityDocument(std::string_view text) {
    ActDocumentResult r;
    std::optional<json> doc = BoundedParse(text, r.error);
    if (!doc) return r;
    if (!doc->is_array()) {
        r.error = "not an array";
        return r;
    }
    if (doc->size() > ActDocumentLimits::kMaxActivities) {
        r.error = "more than " + std::to_string(ActDocumentLimits::kMaxActivities) + " activities";
        return r;
    }
    std::vector<ActDefinition> list;
    for (size_t i = 0; i < doc->size(); ++i) {
        ActDefinition a;
        if (!ReadElement((*doc)[i], a, r.error)) {
            r.error = "element " + std::to_string(i + 1) + ": " + r.error;
            return r;
        }
        list.push_back(std::move(a));
    }
    r.activities = std::move(list);
    return r;
}

// Replaces each element's day counts with a date window and leaves its other members for
// ParseActivityDocument to check.
ActDocumentResult BuildDocumentFromTemplate(std::string_view templateText, const DateTime& today,
                                            std::string* documentOut) {
    ActDocumentResult r;
    std::optional<json> t = BoundedParse(templateText, r.error);
    if (!t) return r;
    if (!t->is_array()) {
        r.error = "not an array";
        return r;
    }
    const DateTime midnight{today.year, today.month, today.day};
    constexpr std::int64_t kDay = 86400000LL;
    for (json& e : *t) {
        int startDays = 0, days = 0;
        if (!e.is_object() || !ReadInt(e, "StartDays", startDays, r.error) || !ReadInt(e, "Days", days, r.error)) {
            // ReadInt sets its own reason, so an empty error here means the element was not an
            // object.
            if (r.error.empty()) r.error = "an element is not an object";
            return r;
        }
        if (startDays < -365 || startDays > 365 || days < 1 || days > 365) {
            r.error = "\"StartDays\" or \"Days\" is out of range";
            return r;
        }
        const DateTime begin = DateTime::FromMillis(midnight.ToMillis() + startDays * kDay);
        // The window ends one second before the midnight after its last day: StartDays 0 and Days
        // 1 on 2024-05-10 run from 00:00:00 to 23:59:59 of that day. `kDay` is 64-bit because 365
        // days in milliseconds overflow an int.
        const DateTime end = DateTime::FromMillis(begin.ToMillis() + days * kDay - 1000);
        e["StartTime"] = FormatActTime(begin);
        e["Deadline"] = FormatActTime(end);
        e.erase("StartDays");
        e.erase("Days");
    }
    const std::string document = t->dump();
    // Parsing the dumped text, not the tree, holds the built document to the same byte limit and
    // checks as a received one.
    r = ParseActivityDocument(document);
    if (documentOut && r.activities) *documentOut = document;
    return r;
}

}  // namespace hl
