#pragma once
// The menu's top bar, bound to the profile: hero level and experience, gold, diamonds, energy and
// the time to its next point. It reads the profile again on every change event and the clock
// every frame. Its buttons: "+" by gold and diamonds open the shop on that tab, "+" by energy the
// energy board, the settings button and the avatar their boards.
#include <string>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

namespace TopBarRoads {
inline constexpr const char* kShop = "mainUI/ShopScreen";
inline constexpr const char* kShopGold = "gold";
inline constexpr const char* kShopDiamond = "diamond";
inline constexpr const char* kSettings = "mainUI/SettingBoard";
inline constexpr const char* kPlayer = "mainUI/PlayerBoard";
}  // namespace TopBarRoads

class TopBar : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Reads the profile and the energy into the texts.
    void Show();
    // "12:05" to the next energy point; empty when energy regenerates no further.
    static std::string EnergyClock();

private:
    void SetText(const char* path, const std::string& value);
    Subscription m_change;
    Subscription m_recover;
    std::string m_clock;
};

}  // namespace hl
