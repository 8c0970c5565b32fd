#pragma once
// The pop-up boards the purchase rules ask for. The boards themselves belong to the interface,
// which installs its own PopUpRequests; until it does, requests are kept in a PopUpLog so none
// is lost and tests can read them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hl {

enum class EN_PopUpRequest {
    e_CustomDialog,    // a message board with a text
    e_ABigGold,        // the gold-pack offer (pauses)
    e_ABigDiamond,     // the diamond-pack offer (pauses)
    e_SuccessBuyBoard  // the purchase-success board (does not pause)
};

class PopUpRequests {
public:
    virtual ~PopUpRequests() = default;

    virtual void Show(EN_PopUpRequest kind, std::string_view text = {}) = 0;
    // The revive flag (`m_isReborn`) the revive board watches: set when a revive was bought.
    virtual void SetReborn(bool reborn) = 0;
    virtual bool IsReborn() const = 0;

    // The installed requests, a PopUpLog unless the interface installed its own.
    static PopUpRequests& Current();
    // Installing nothing goes back to a fresh PopUpLog.
    static void Install(std::shared_ptr<PopUpRequests> popUps);
};

class PopUpLog final : public PopUpRequests {
public:
    struct Request {
        EN_PopUpRequest kind;
        std::string text;
        bool operator==(const Request&) const = default;
    };

    void Show(EN_PopUpRequest kind, std::string_view text = {}) override { m_requests.push_back({kind, std::string(text)}); }
    void SetReborn(bool reborn) override { m_isReborn = reborn; }
    bool IsReborn() const override { return m_isReborn; }

    const std::vector<Request>& Requests() const { return m_requests; }
    // Hands the waiting requests over (oldest first) and forgets them.
    std::vector<Request> Take() { return std::exchange(m_requests, {}); }

private:
    std::vector<Request> m_requests;
    bool m_isReborn = false;
};

}  // namespace hl
