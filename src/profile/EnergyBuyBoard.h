#pragma once
// The video-reward board: a title, what one video grants, and a buy button that asks the
// advertising service for a rewarded video. A completed video grants once, then the board closes;
// a skipped or failed one grants nothing and leaves the board open.
#include <memory>
#include <string>

namespace hl {

class UIBuyEnergy {
public:
    static constexpr int kDiamonds = 0;
    static constexpr int kGold = 1;
    static constexpr int kEnergy = 2;
    static constexpr const char* kPlacement = "UIBuyEnergy";

    UIBuyEnergy(std::string title, int type, int amount);

    static bool IsKnownType(int type) { return type >= kDiamonds && type <= kEnergy; }

    const std::string& Title() const { return m_title; }
    int Type() const { return m_type; }
    int Amount() const { return m_amount; }
    // "观看视频获得" and the title.
    std::string Tip() const;

    // The buy button. Ignored while a video asked for earlier has not answered.
    void OnBuyClick();
    bool WaitingForVideo() const;

    // What a completed video gives.
    static void Grant(int type, int amount);

    struct VideoRequest;

private:
    std::string m_title;
    int m_type;
    int m_amount;
    std::shared_ptr<VideoRequest> m_pending;
};

}  // namespace hl
