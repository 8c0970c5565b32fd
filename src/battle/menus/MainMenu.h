#pragma once
// The menu scene's start and its mode buttons.
#include <string>

#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class GameObject;

// The menu's first object (the menu root the screens hang under). Opens the screen of the mode
// just played when coming back from a battle, and the screen a mode button asks for.
class MainFunc : public Component {
public:
    // Sent on the global bus once the menu has started, with the menu's root: the features above
    // the battle (missions, sign-in, activities) hang their buttons and boards on it.
    using MenuStarted = Event<"MenuStarted", void(GameObject&)>;

    static constexpr std::string_view kSceneName = "MenuScene";
    static constexpr int kMenuGuideStart = 18;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void initEnterLevel();
    // The level screen for the campaign, the endless screen for the endless mode.
    GameObject* OpenModeScreen(EN_MODETYPE mode);

private:
    Subscription m_modeAnim;
};

// Opens the screen a failure board asked for (equipment, weapon, shop), once.
class MainUiControl : public Component {
public:
    static constexpr int kShopGoodsType = 3;
    static constexpr int kPresentPack = 2;
    static constexpr int kPackKindA = 9;
    static constexpr int kPackKindB = 11;

    // The weapon screen's index of a carried weapon (all-id or id): id - 1101.
    static int WeaponScreenIndex(int weaponId);

    void Start() override;
};

// The mode buttons. Fields: "campaignButton", "endlessButton" (paths below the object).
class SelectModeUI : public Component {
public:
    std::string campaignButton = "SceneButton";
    std::string endlessButton = "InfiniteButton";

    // False when the mode is locked (its LockState is -1).
    static bool GotoSceneMode();
    static bool GotoinfiniteMode();

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
};

}  // namespace hl
