/*
 * Turns a JSON document of redeem codes into a lookup table and answers submitted codes from it.
 * Loading is lazy: Submit and the query methods call load() first, and it does its work once.
 * Stored and submitted codes pass through the same normalization, so they compare as equal keys.
 * Submit decides the outcome at once, but the answer goes through the queue and reaches the caller
 * on a later Pump.
 */
#include "platform/services/LocalRedeemCodes.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace hl {
namespace {

using nlohmann::json;
using LogSystem::Logger;

// An int member of a JSON object, or nothing when it is absent, not an integer or out of range.
std::optional<int> intMember(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<RedeemEntry> parseEntry(const json& e) {
    if (!e.is_object()) return std::nullopt;
    const auto type = intMember(e, "objectType");
    const auto id = intMember(e, "objectId");
    const auto num = intMember(e, "objectNum");
    if (!type || !id || !num) return std::nullopt;
    // Both ends of the type range count: 1 and 6 pass, 0 and 7 do not. Id 0 is valid, amount 0 is
    // not.
    if (*type < 1 || *type > 6 || *id < 0 || *num < 1) return std::nullopt;
    return RedeemEntry{*type, *id, *num};
}


}  // namespace

// Trims both ends and upper-cases, so " welcome " becomes "WELCOME"; blanks inside the code stay.
// Blank-only input gives an empty string, which callers must handle.
std::string NormalizeRedeemCode(std::string_view code) {
    // The cast matters: isspace and toupper are undefined for negative char values, which
    // non-ASCII bytes can be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!code.empty() && blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && blank(code.back())) code.remove_suffix(1);
    std::string out(code);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void LocalRedeemCodes::load() {
    const auto skip = [this](std::size_t index, const char* why) {
        problems_.push_back(std::string(kAssetPath) + ": entry " + std::to_string(index) + " skipped: " + why);
        Logger::Error("redeem codes: " + problems_.back());
    };
    if (loaded_) return;
    // Set before reading, so a failed load is final and its problems are recorded only once.
    loaded_ = true;
    // Text given to the constructor wins over the asset file.
    if (!text_) text_ = Resources::LoadText(kAssetPath);
    if (!text_) {
        Logger::Warning(std::string("redeem codes: no ") + kAssetPath);
        return;
    }
    std::string error;
    const auto parsed = ParseJson(*text_, kAssetPath, &error);
    text_.reset();
    if (!parsed) {
        problems_.push_back(error);
        Logger::Error("redeem codes: " + error);
        return;
    }
    const json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("codes") || !doc["codes"].is_array()) {
        problems_.push_back(std::string(kAssetPath) + ": the document is not an object with a \"codes\" array");
        Logger::Error("redeem codes: " + problems_.back());
        return;
    }
    // Set before the rows are checked: if every row is skipped, codes are still answered as
    // UnknownCode, not Unavailable.
    available_ = true;
    const json& list = doc["codes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& row = list[i];
        if (!row.is_object() || !row.contains("code") || !row["code"].is_string()) {
            skip(i, "no code text");
            continue;
        }
        const std::string code = NormalizeRedeemCode(row["code"].get<std::string>());
        if (code.empty()) {
            skip(i, "empty code");
            continue;
        }
        // Only stored codes count as repeats, so a good row can follow a skipped one with the same
        // code.
        if (codes_.count(code)) {
            skip(i, "repeated code");
            continue;
        }
        const auto contents = row.find("contents");
        if (contents == row.end() || !contents->is_array() || contents->empty()) {
            skip(i, "no contents");
            continue;
        }
        std::vector<RedeemEntry> entries;
        for (const json& e : *contents) {
            auto entry = parseEntry(e);
            // Stopping early leaves the list short: with the second of three entries bad, it holds
            // 1, not 3, and the size check below catches it.
            if (!entry) break;
            entries.push_back(*entry);
        }
        // A code is all or nothing: one bad entry drops the whole code.
        if (entries.size() != contents->size()) {
            skip(i, "bad content entry");
            continue;
        }
        codes_.emplace(code, std::move(entries));
    }
}

bool LocalRedeemCodes::Available() {
    load();
    return available_;
}

const std::vector<std::string>& LocalRedeemCodes::Problems() {
    load();
    return problems_;
}

std::size_t LocalRedeemCodes::CodeCount() {
    load();
    return codes_.size();
}

// The order of checks matters: a code is marked used only once it is known to exist. That happens
// here rather than at delivery, so a second Submit before the next Pump is already refused.
void LocalRedeemCodes::Submit(const std::string& code, Callback answer) {
    load();
    RedeemAnswer a;
    a.code = NormalizeRedeemCode(code);
    if (a.code.empty()) {
        a.refusal = RedeemRefusal::EmptyCode;
    } else if (!available_) {
        a.refusal = RedeemRefusal::Unavailable;
    } else if (auto it = codes_.find(a.code); it == codes_.end()) {
        a.refusal = RedeemRefusal::UnknownCode;
    } else if (!used_.insert(a.code).second) {
        a.refusal = RedeemRefusal::AlreadyUsed;
    } else {
        a.contents = it->second;
    }
    if (answer) answers_.Post([answer = std::move(answer), a = std::move(a)] { answer(a); });
}

}  // namespace hl
