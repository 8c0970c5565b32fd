#pragma once
// The menu's screens: made from their templates "mainUI/<name>" under the menu on first use,
// named after the template, and shown again on later openings.
#include <string_view>

#include "platform/EventBus.h"

namespace hl {

class GameObject;

namespace MenuScreens {

inline constexpr std::string_view kLevel = "LevelScreen";
inline constexpr std::string_view kEndless = "RankScreen";
inline constexpr std::string_view kEquip = "EquipScreen";
inline constexpr std::string_view kWeapon = "WeaponScreen";
inline constexpr std::string_view kShop = "ShopScreen";
inline constexpr std::string_view kTemplateFolder = "mainUI/";

// Target events to a screen's object as it opens: the weapon screen's weapon index, the pack the
// shop offers besides its goods.
using ShowIndex = Event<"MenuShowIndex", void(int)>;
using ShowPresent = Event<"MenuShowPresent", void(int)>;

// The shown screen; null (the reason logged) when its template cannot be made.
GameObject* Open(GameObject& menu, std::string_view name);
// The screen when it was made already.
GameObject* Find(GameObject& menu, std::string_view name);

}  // namespace MenuScreens
}  // namespace hl
