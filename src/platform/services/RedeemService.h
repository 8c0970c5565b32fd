#pragma once
// Redeem codes: a code is checked by the service, which answers with its contents or a refusal.
// Granting the contents (and recording that this player used the code) is the game's job.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

struct RedeemEntry {
    int objectType = 0;
    int objectId = 0;
    int objectNum = 0;
    bool operator==(const RedeemEntry&) const = default;
};

enum class RedeemRefusal { None, EmptyCode, UnknownCode, AlreadyUsed, Unavailable };

struct RedeemAnswer {
    std::string code;  // as the service understood it
    std::vector<RedeemEntry> contents;
    RedeemRefusal refusal = RedeemRefusal::None;

    bool Accepted() const { return refusal == RedeemRefusal::None; }
};

class RedeemService {
public:
    using Callback = std::function<void(const RedeemAnswer&)>;

    virtual ~RedeemService() = default;
    virtual void Submit(const std::string& code, Callback answer) = 0;
    virtual void Pump() = 0;
};

// Codes are typed by hand: surrounding blanks are dropped and letters compare case-blind.
std::string NormalizeRedeemCode(std::string_view code);

}  // namespace hl
