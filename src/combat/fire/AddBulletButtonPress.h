#pragma once
// The reload button and the clip counters of the three weapon lines (assault rifle, sniper
// rifle, machine gun; the line is the package slot). Each line keeps its own count across swaps.
// A reload lasts the weapon's Weapon_reload_speed seconds.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Button;
class Image;
class PlayerData;
class Text;

class AddBulletButtonPress final : public Component {
public:
    static constexpr int kLines = 3;
    static constexpr float kDisabledAlpha = 0.3f;
    static constexpr int kReloadDoneGuideStep = 3;
    static constexpr int kAutoReloadGuideStep = 9;

    bool m_canAddBullet = false;
    bool m_isAddBullet = false;
    float m_updateTime = 0;
    int m_maxBullet = 0;
    int m_currentBullet = 0;
    std::array<int, kLines> m_maxBulletArr{};
    std::array<int, kLines> m_curBulletArr{};
    int m_curBulletType = 0;
    bool m_isShowButton = true;
    bool m_IsButtonSelect = false;
    // The second grenade slot and the special-ammunition button, when the battle has them. Set by
    // the scene or a test; found by their paths at start otherwise.
    Ref<GameObject> m_grenadeSlot;
    Ref<GameObject> m_specialButton;

    // Fields: "grenadeSlot", "specialButton" (scene paths; the battle screen's own unless given).
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    int getCurrentBullet() const { return m_currentBullet; }
    void setCurrentBullet(int count);
    // A reload is in progress.
    bool getAddBulletStatus() const { return m_isAddBullet; }
    void setBulletStatus(bool reloading) { m_isAddBullet = reloading; }
    // The counter text and the button's look.
    void updateBulletNum();
    // Clip sizes read again from the carried weapons; every clip full.
    void refreshBulletNum();
    void changeWeaponBullet(int line);
    // Asks the role for a reload when the clip is not full and no grenade is in hand.
    void addBullet();
    void UIAddBullet(int kind);
    void addBulletSurcess();
    void ReloadBulletSucess();
    void SetButtonStatus(bool show);

    // The reload button pressed.
    void OnPress();

private:
    PlayerData* player();
    int shownBullets() const;
    void showCount();
    float reloadSeconds();
    void finishReload(bool refill);

    std::string m_grenadePath = "sceneUI/Canvas/joyStickControl/item_2";
    std::string m_specialPath = "sceneUI/Canvas/joyStickControl/ReloadSpecialBullet";
    Ref<PlayerData> m_playerData;
    Ref<Button> m_button;
    Ref<Image> m_progress;
    Ref<Text> m_progressText;
    Ref<Text> m_countText;
    Ref<GameObject> m_reloadEffect;
    float m_reloadFor = 0;
    int m_pressListener = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
