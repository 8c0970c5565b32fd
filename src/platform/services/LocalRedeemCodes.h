#pragma once
// The desktop's redeem-code service: the codes come from a JSON file in the assets,
//   {"codes": [{"code": "WELCOME", "contents": [{"objectType": 1, "objectId": 0, "objectNum": 100}]}]}
// Entries that would grant nothing or take something away (type outside 1..6, amount below 1,
// negative id) are skipped with an error in the log, as are repeated codes after the first.
// A code is accepted once per process; the game keeps its own record across restarts.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/AnswerQueue.h"
#include "platform/services/RedeemService.h"

namespace hl {

class LocalRedeemCodes final : public RedeemService {
public:
    static constexpr const char* kAssetPath = "settings/redeem_codes.json";

    // Reads kAssetPath below the assets root on first use.
    LocalRedeemCodes() = default;
    // Reads the given document instead.
    explicit LocalRedeemCodes(std::string jsonText) : text_(std::move(jsonText)) {}

    void Submit(const std::string& code, Callback answer) override;
    void Pump() override { answers_.Pump(); }

    // False when the document is missing or unreadable; every code is then Unavailable.
    bool Available();
    std::size_t CodeCount();
    // Why entries of the document were skipped, one line each.
    const std::vector<std::string>& Problems();

private:
    void load();

    std::optional<std::string> text_;
    bool loaded_ = false;
    bool available_ = false;
    std::map<std::string, std::vector<RedeemEntry>> codes_;
    std::set<std::string> used_;
    std::vector<std::string> problems_;
    AnswerQueue answers_;
};

}  // namespace hl
