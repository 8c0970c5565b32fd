#pragma once
// The weapon screen "mainUI/WeaponScreen": the three weapon lines as tabs, the six weapons of
// the shown line (owned, carried or for sale, with the upgrade badge), the shown weapon's stats
// and what the selected part's next level adds, buying and equipping it, and the part upgrades
// (gold with its chance and materials, diamonds, one part or all parts to the top).
//
// Layout names (below the screen): tabs "tab_1" ... "tab_3" (each with "badge"); "weapon_1" ... "weapon_6" (each
// with "name", "state", "badge", "selectImage"); "weaponInfo" with "weaponName", "typeName", "combat",
// "stat_1" ... "stat_5" (each "label", "value", "next"), "ownState", "buyButton", "equipButton";
// "partPanel" with "part_1" ... "part_7" (each "badge", "selectImage"), "partName", "partStat",
// "partPower", "chance", "materials", "goldCost", "upgradeButton", "diamondUpgrade" (its price in
// "numText"), "onceButton", "allButton", "maxMarker", "lockedHint"; "message"; "BackBtn".
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class WeaponPartUI;
enum class EN_PartScreenFeedback : std::int32_t;

class WeaponScreen : public Component {
public:
    static constexpr int kWeaponsPerLine = 6;
    // The tutorial's code for the weapon screen shown.
    static constexpr int kGuideStart = 38;
    static constexpr int kStatRows = 5;

    WeaponScreen();
    ~WeaponScreen() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Line 0-2, and a weapon of the shown line 0-5.
    void ShowLine(int line);
    void ShowWeapon(int index);
    void SelectPart(int part);
    void Buy();
    void Equip();
    void Refresh();

    // The line the message row shows (the last action's outcome).
    const std::string& Message() const { return m_message; }

private:
    void onFeedback(EN_PartScreenFeedback feedback);
    void say(std::string text);
    void refreshList();
    void refreshInfo();
    void refreshParts();

    std::unique_ptr<WeaponPartUI> m_parts;
    std::string m_message;
    Subscription m_onData;
    Subscription m_onRefresh;
    Subscription m_onPay;
    Subscription m_onIndex;
};

}  // namespace hl
