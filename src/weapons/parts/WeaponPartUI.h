#pragma once
// The logic of the weapon part screen: the selected part of the shown weapon and its four
// upgrade buttons. Drawing, sounds and effects belong to the interface, which is told what to
// show through the returned (and reported) feedback.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/EventBus.h"

namespace hl {

enum class EN_PartScreenFeedback : std::int32_t {
    e_None = 0,           // nothing to show (at the top, or the shop refused)
    e_LevelUp = 1,        // play "UI_levelup_wpn" and the level-up effect
    e_UpgradeFailed = 2,  // the roll failed: gold and materials are spent, the level stays
    e_NoMaterials = 3,    // the message board says so
    e_GoldOffer = 4,      // the gold offer is open
    e_DiamondOffer = 5,   // the diamond board is open
    e_Purchasing = 6,     // a purchase to the top is waiting for its payment
};

class WeaponPartUI {
public:
    static constexpr std::string_view kNoMaterialsText = "升级材料不足，请到关卡收集!";
    static constexpr int kGuideGoldButton = 50;

    using FeedbackSink = std::function<void(EN_PartScreenFeedback)>;

    explicit WeaponPartUI(FeedbackSink sink = {}) : m_sink(std::move(sink)) {}
    WeaponPartUI(const WeaponPartUI&) = delete;
    WeaponPartUI& operator=(const WeaponPartUI&) = delete;

    // While shown the screen follows "PlayerDataChange" and the purchases that raise parts.
    void Show();
    void Hide();
    bool IsShown() const { return m_onDataChange.active(); }

    // Selects a part (1..7) of the shown weapon and reads its rows.
    void UpdatePartInfoUI(int part);
    int SelectedPart() const;

    EN_PartScreenFeedback UpgradePart();
    EN_PartScreenFeedback DiamondUpgrade();
    EN_PartScreenFeedback OnceUpgrade();
    EN_PartScreenFeedback ClickAllButton();
    // Rereads the selected part (after any change of the profile).
    void OnceUpdate();

private:
    EN_PartScreenFeedback report(EN_PartScreenFeedback feedback);
    EN_PartScreenFeedback afterPurchase(bool waiting, bool raised);

    FeedbackSink m_sink;
    Subscription m_onDataChange;
    Subscription m_onRaised;
};

}  // namespace hl
