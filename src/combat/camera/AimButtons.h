#pragma once
// Two buttons of the battle screen about the view.
//
// SniperZoomButton: shown only while a sniper rifle is in hand. A tap while the role stands
// takes the scope off (third-person view) or puts it on again ("OpenSnipeGlass"); from cover or
// during a run it does nothing, the fire button's first tap stands up into the scope anyway.
//
// AimSwitchButton: switches the player's assist-aim setting on or off and shows which. Not while
// a grenade or a rocket is aimed: those actions switch the assist off for their aim and put the
// player's setting back afterwards.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Button;
class Text;

class SniperZoomButton final : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnPress();
    // A sniper rifle in hand and the battle on.
    bool shown() const;
    // Shown, and the role stands (aiming or firing) rather than crouching or running.
    bool usable() const;

private:
    void apply();

    Ref<Button> m_button;
    float m_alpha = -1.0f;
    int m_clickId = 0;
};

class AimSwitchButton final : public Component {
public:
    static constexpr int kGuideStep = 51;
    static constexpr const char* kOnText = "辅助:开";
    static constexpr const char* kOffText = "辅助:关";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPress();
    // The player's setting, which the aim actions' suspension does not change.
    static bool AssistOn();

private:
    void apply();

    Ref<Button> m_button;
    Ref<Text> m_label;
    int m_clickId = 0;
};

}  // namespace hl
