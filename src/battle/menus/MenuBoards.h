#pragma once
// The boards the top bar opens (Screens.h): settings, the player's card, and the video-reward
// board the energy manager asks for.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class Slider;

// Music and effects (switch and volume), aim sensitivity, aim assist, the language and full
// screen, and the way to the key board: every change is stored and applied as it is made.
class SettingsBoard : public Component {
public:
    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }
    // The board's controls set to the stored settings.
    void Show();

private:
    void ShowToggle(const char* path, bool on);
    Slider* SliderAt(const char* path);
    Subscription m_opened;
    bool m_showing = false;  // slider changes made by Show are not the player's
};

// The keys of the named controls: a control's key button waits for the next key pressed (the
// desktop's input mapper hands it over), which then stands for that control alone.
class KeyBoard : public Component {
public:
    static constexpr const char* kPath = "mainUI/KeyBoard";
    static constexpr const char* kTapText = "点一个按键，再按下新的键";
    static constexpr const char* kPressText = "请按下新的键";

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override {
        m_opened.reset();
        m_changed.reset();
    }
    void Show();
    static std::string KeysText(const std::vector<std::string>& keys);

private:
    Subscription m_opened, m_changed;
};

// The hero's card: level, experience, VIP, lifetime kills and head shots.
class PlayerBoard : public Component {
public:
    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show();

private:
    Subscription m_opened;
};

// The energy manager's video-reward board (EnergyMgr::ShowBuyBoard) on screen: its title, amount
// and tip, the buy button asking for the video; it closes when the manager's board closes, and
// closing it closes the manager's.
class EnergyBoard : public Component {
public:
    static constexpr const char* kPath = "common/BuyEnergyBoard";

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show();

private:
    Subscription m_opened;
};

}  // namespace hl
