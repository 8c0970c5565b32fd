/*
 * Gives the tag texts one spelling for scene code to compare with.
 */
#pragma once
// Scene-object tags the game compares against.
#include <string_view>

namespace hl::Tags {

inline constexpr std::string_view mainCamera = "Main Camera";
inline constexpr std::string_view player = "Player";
// Same text as Layers::police, but that one names a physics layer; the two can be changed
// separately.
inline constexpr std::string_view police = "Police";
inline constexpr std::string_view enemy = "Enemy";
inline constexpr std::string_view joystick = "Joystick";
inline constexpr std::string_view hpProgress = "HpProgress";
inline constexpr std::string_view blindage = "Blindage";
inline constexpr std::string_view shell = "Shell";
inline constexpr std::string_view head = "Head";
inline constexpr std::string_view body = "Body";
// The suffix is not an EN_WPN_TYPE value: 3 is "shotGun" here, while E_MACHINE is 3 there.
inline constexpr std::string_view weponType1 = "subMachineGun";
inline constexpr std::string_view weponType2 = "sniperGun";
inline constexpr std::string_view weponType3 = "shotGun";
inline constexpr std::string_view weponType4 = "machineGun";
inline constexpr std::string_view weponLeft = "leftGun";
inline constexpr std::string_view weponRight = "rightGun";

}  // namespace hl::Tags
