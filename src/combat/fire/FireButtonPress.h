#pragma once
// The fire button. A press fires once at once; with an assault rifle or a machine gun in hand it
// keeps firing every 1 / Weapon_fire_rate seconds from 0.1 s on while held. A sniper rifle fires
// once per press. Each tick spends a bullet and sends "Fire" to the role; the first tap from
// cover only stands the role up; a grenade in hand is thrown at the crosshair instead; an empty
// clip asks for a reload by itself.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"

namespace hl {

class AddBulletButtonPress;
class Button;
class CrouchButtonPress;
class FPSCameraController;
class FireCrosshairEffect;
class PlayerData;

class FireButtonPress final : public Component {
public:
    static constexpr float kRepeatStart = 0.1f;
    static constexpr float kFireDelay = 0.5f;
    static constexpr float kSniperSpecialDelay = 0.75f;
    static constexpr int kPressGuideStep = 13;

    float closeSnipeTime = 0.5f;
    bool m_isShowButton = true;
    bool m_isGiveFire = false;
    bool m_isChangeWP = true;
    bool m_fireDelay = false;

    // Set by the scene or a test; found by their paths at start otherwise.
    Ref<AddBulletButtonPress> m_addBullet;
    Ref<GameObject> m_specialButton;
    Ref<GameObject> m_grenadeSlot;
    Ref<GameObject> m_crouchCrosshair;
    Ref<GameObject> m_fireCrosshair;
    Ref<FireCrosshairEffect> m_crosshairEffect;
    Ref<FPSCameraController> m_camera;
    Ref<CrouchButtonPress> m_crouchButton;

    // Fields: "closeSnipeTime", and the scene paths "reloadButton", "specialButton", "grenadeSlot",
    // "crouchButton", "crouchCrosshair", "fireCrosshair", "crosshairEffect" (the battle interface's
    // own objects unless given).
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PointerDown();
    void PointerUp();
    // One trigger tick.
    void Fire();
    void FireUp();
    void GiveUpFireUI();
    void playerDie();
    void SetButtonStatus(bool show);
    void startFireDelay();
    void snipeCloseDelay();

    bool held() const { return m_repeat != 0; }
    bool snipeClosePending() const { return m_snipeClosePending; }

private:
    PlayerData* player();
    void fireTick(AddBulletButtonPress* ammo);
    void stopRepeat();
    void resolvePaths();

    Ref<PlayerData> m_playerData;
    Ref<Button> m_button;
    TimerUtil::TimerId m_repeat = 0;
    bool m_pressed = false;
    bool m_snipeClosePending = false;
    int m_pressId = 0;
    int m_releaseId = 0;
    struct Paths {
        std::string reload = "sceneUI/Canvas/joyStickControl/addBulletButton";
        std::string special = "sceneUI/Canvas/joyStickControl/ReloadSpecialBullet";
        std::string grenade = "sceneUI/Canvas/joyStickControl/item_2";
        std::string crouchButton = "sceneUI/Canvas/joyStickControl/crouchButton";
        std::string crouch = "sceneUI/Canvas/Crosshair/CrouchCrosshair";
        std::string fire = "sceneUI/Canvas/Crosshair/FireCrosshair";
        std::string effect = "sceneUI/Canvas/Crosshair/FireCrosshair";
    } m_paths;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
