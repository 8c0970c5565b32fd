#pragma once
// The weapon-switch button of the battle screen. A tap puts the next carried weapon line in hand
// (assault rifle, sniper rifle, machine gun, skipping empty package slots) through the role's
// swap action. It is greyed while there is nothing to switch to, while a swap or a reload runs
// and once the battle is over. When the swap is done the special-ammunition button keeps the
// count of the line left and takes the new line's.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class AddBulletButtonPress;
class Button;
class Image;
class PlayerData;

class ChangeWeapon final : public Component {
public:
    // Which line is in hand; equals the package slot.
    enum class EN_WeaponTakeType { e_Null = -1, e_Carbine = 0, e_Snipe = 1, e_Autocannons = 2, e_Max = 3 };
    // The switch buttons of the battle screen.
    enum class EN_WeaponContainer { e_CurrentBig = 0, e_LeftSmall = 1, e_RightSmall = 2, e_Max = 3 };

    static constexpr int kSwitchGuideStep = 34;
    static constexpr float kSwapTimeout = 3.0f;

    // Fields: "reloadButton", "specialButton" (scene paths; the battle screen's own unless given).
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPress();
    // The line a tap would put in hand, or e_Null when no other line carries a weapon.
    EN_WeaponTakeType NextLine();
    bool usable();
    bool swapping() const { return m_swapping; }

private:
    PlayerData* player();
    void resolvePaths();
    void swapDone();
    void apply();

    std::string m_reloadPath = "sceneUI/Canvas/joyStickControl/addBulletButton";
    std::string m_specialPath = "sceneUI/Canvas/joyStickControl/ReloadSpecialBullet";
    Ref<AddBulletButtonPress> m_reload;
    Ref<GameObject> m_special;
    Ref<PlayerData> m_playerData;
    Ref<Button> m_button;
    Ref<Image> m_image;
    bool m_swapping = false;
    int m_clickId = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
