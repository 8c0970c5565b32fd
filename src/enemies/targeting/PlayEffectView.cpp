/*
 * Turns an effect id into a running copy of its resource. The placing methods all go through
 * create, which looks the id up, makes the copy, starts its particles and sets the timer that
 * destroys it; the caller then only sets the pose. An unknown id or a failed load comes back as
 * null, and the placing methods pass that null on.
 */
#include "enemies/targeting/PlayEffectView.h"

#include <array>
#include <utility>

#include "enemies/model/EnemyEffects.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/render/RenderData.h"

namespace hl {
namespace {

// The general part of the enemy effect sheet: what the enemy tasks place by id.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSheet{{
    {"shieldatk", "effect/ef_King_shieldatk"},
    {"shieldatkwarn", "effect/ef_shoulei_yujing_lvse"},
    {"cowboyranshaoping", "effect/ef_Cowboy_ranshaoping"},
    {"warn", "effect/ef_King_Axe_Warn"},
    {"cowboyzadi", "effect/ef_cowboy_zadiyanwu"},
    {"zombiehit02", "effect/ef_M_zombie_sheild@hit02"},
    {"dust", "effect/ef_King_shieldatk555"},
    {"shield", "effect/ef_King_Down_idle"},
}};

// A null parent leaves the copy for the caller to place in the world. Inactive children are
// included when the particles are started.
GameObject* create(std::string_view id, float lifetime, GameObject* parent) {
    const auto path = PlayEffectView::PathOf(id);
    if (!path) return nullptr;
    GameObject* fx = EnemyEffects::Make(*path, parent);
    if (!fx) return nullptr;
    for (ParticleEffect* particles : fx->GetComponentsInChildren<ParticleEffect>(true)) particles->Play();
    // The timer holds a Ref because the copy can go before its lifetime ends, for instance
    // together with its parent.
    Ref<GameObject> ref(fx);
    TimerUtil::In(lifetime, TimerCall("PlayEffectView", [ref] { Destroy(ref.get()); }));
    return fx;
}

}  // namespace

// The returned view points into the constant sheet, so it stays valid for the whole run.
std::optional<std::string_view> PlayEffectView::PathOf(std::string_view id) {
    for (const auto& [key, path] : kSheet)
        if (key == id) return path;
    return std::nullopt;
}

GameObject* PlayEffectView::Play(std::string_view id, float lifetime, GameObject& node, const Quaternion& rotation) {
    GameObject* fx = create(id, lifetime, nullptr);
    if (!fx) return nullptr;
    Transform& t = fx->transform();
    t.SetPosition(node.transform().position());
    t.SetRotation(rotation);
    // Set after the rotation, so the effect faces the node's way whatever rotation was passed.
    t.SetForward(node.transform().forward());
    return fx;
}

GameObject* PlayEffectView::Play(std::string_view id, float lifetime, const Vector3& localPosition,
                                 const Quaternion& localRotation, GameObject& parent) {
    GameObject* fx = create(id, lifetime, &parent);
    if (fx) fx->transform().SetLocalPositionAndRotation(localPosition, localRotation);
    return fx;
}

GameObject* PlayEffectView::Play(std::string_view id, float lifetime, const Vector3& position, GameObject& lookAt) {
    GameObject* fx = create(id, lifetime, nullptr);
    if (!fx) return nullptr;
    fx->transform().SetPosition(position);
    // The look direction is taken from the effect's own position, so the position has to be set
    // first.
    fx->transform().LookAt(lookAt.transform().position());
    return fx;
}

GameObject* PlayEffectView::PlayAt(std::string_view id, float lifetime, const Vector3& position,
                                   const Quaternion& rotation) {
    GameObject* fx = create(id, lifetime, nullptr);
    if (fx) fx->transform().SetPositionAndRotation(position, rotation);
    return fx;
}

}  // namespace hl
