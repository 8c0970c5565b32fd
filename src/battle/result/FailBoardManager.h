#pragma once
// The failure board ("actor/common/resultFail"). Its exits to the equipment screen, the weapon
// screen and the shop return to the menu, which then opens that screen; retry and back to the
// level screen are the flow's own buttons in its layout.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class AudioSource;
class Button;

class FailBoardManager : public Component {
public:
    static constexpr std::string_view kResourcePath = "actor/common/resultFail";
    static constexpr std::string_view kEquipButton = "gotoEquipButton";
    static constexpr std::string_view kWeaponButton = "gotoWeaponButton";
    static constexpr std::string_view kShopButton = "gotoShopButton";
    // The flow's roads, when the layout does not bind them itself.
    static constexpr std::string_view kRetryButton = "retryButton";
    static constexpr std::string_view kBackButton = "exit";
    static constexpr std::string_view kFailText = "failText";
    // Campaign levels below this keep the equipment screen closed.
    static constexpr int kEquipFromLevel = 5;

    void GotoEquip();
    void GotoWeapon();
    void GotoShop();
    static void ReturnMainScene();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void leave(std::string_view pressed, bool& exitFlag);
    Button* button(std::string_view name) const;

    struct Hook {
        Ref<Button> button;
        int id = 0;
    };
    std::vector<Hook> m_hooks;
};

// On the battle interface's canvas: makes the failure board on "PopFailBoard", once per battle.
// A layout without the board's behaviour gets it here.
class FailBoardHost : public Component {
public:
    GameObject* board() const;
    bool created() const { return m_created; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFailBoard();

    bool m_created = false;
    Ref<GameObject> m_board;
    Subscription m_onFail;
};

}  // namespace hl
