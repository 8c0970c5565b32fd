#pragma once
// The gear screen "mainUI/EquipScreen": the five pieces with their levels and upgrade badges,
// the selected piece's bonuses now and at the next level, and its upgrades (gold with its chance
// and materials, diamonds, one piece or all five to the top). The rules are EquipManager's; this
// is its view.
//
// Layout names (below the screen): "equip_1" ... "equip_5" (each with "name", "level",
// "selectImage"); "equipBg/canLevelUp_0" ... "_4" (the badges); "pieceName", "levelText",
// "stat_1" ... "stat_4" (each "label", "value", "next"), "chance", "goldCost", "materials";
// "equipBg/buttonGrid/upgradeButton", "equipBg/buttonGrid/diamondUpgrade" (its price in
// "numText"), "equipBg/onceButton", "equipBg/allButton", "maxMarker"; "message"; "BackBtn".
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "weapons/EquipManager.h"

namespace hl {

class EquipScreen : public Component, public EquipScreenView {
public:
    static constexpr int kGuideStart = 39;
    EquipScreen();
    ~EquipScreen() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    EquipManager* manager() const { return m_manager.get(); }
    const std::string& Message() const { return m_message; }

    // EquipScreenView
    void Refresh() override;
    void PlaySound(std::string_view name, float delay) override;
    void ShowDialog(std::string_view text) override;
    void OpenGoldPopup() override;
    void OpenDiamondBoard() override;
    void ShowBadge(int slot, bool on) override;
    void Close() override;

private:
    void act(EN_EquipUpgradeResult result);
    void say(std::string text);

    std::unique_ptr<EquipManager> m_manager;
    std::string m_message;
    Subscription m_onPay;
};

}  // namespace hl
