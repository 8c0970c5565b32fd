#pragma once
// The battle interface's input-blocking overlay and who holds it. Owners have priorities
// (HideMaskType, smaller is stronger): a show keeps the strongest owner that showed it, and a
// hide only takes it down when asked by that owner or a stronger one.
//
// The component sits on the battle interface; `maskPath` names the overlay object below it,
// whose active flag follows the state. Calls made while no battle interface exists do nothing.
#include <string>

#include "platform/Component.h"

namespace hl {

enum class HideMaskType : int {
    E_Top = -100,
    E_Turn = 1,      // turning toward the battle centre
    E_commom = 12,   // the lowest priority
};

class BattleEventMask : public Component {
public:
    static constexpr std::string_view kDefaultMaskPath = "Canvas/eventMask";

    // The live battle interface's mask, or null.
    static BattleEventMask* Current();
    // hide = true takes the overlay down, false shows it; `owner` asks.
    static void HideEventMask(bool hide, HideMaskType owner);
    static void HideEventMask(bool hide, int owner);

    void SetHidden(bool hide, int owner);
    bool shown() const { return m_shown; }
    // The strongest owner holding it shown; meaningful only while shown.
    int holder() const { return m_holder; }

    std::string maskPath{kDefaultMaskPath};

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void apply();

    bool m_shown = false;
    int m_holder = static_cast<int>(HideMaskType::E_commom);
};

}  // namespace hl
