#pragma once
// Body zones of a character: a collider whose object carries HitPoint is the head, one with
// BodyPoint the torso, any other collider of the character a limb.
#include "platform/Component.h"

namespace hl {

class GameObject;

class HitPoint final : public Component {};
class BodyPoint final : public Component {};

enum class BodyZone { Head, Body, Limb };

// The zone of a struck collider's object; Limb for null.
BodyZone ZoneOf(const GameObject* colliderObject);

}  // namespace hl
