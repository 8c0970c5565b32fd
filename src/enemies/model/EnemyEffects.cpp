/*
 * Makes the effect objects an enemy carries and the pooled numbers that rise from a hit. Make
 * hands its object to the caller, while a damage number returns itself to the pool when its path
 * ends.
 */
#include "enemies/model/EnemyEffects.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/scene/PrefabCache.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace hl::EnemyEffects {

namespace {
constexpr Color kOrange{1.0f, 0.55f, 0.0f, 1.0f};

Color numberColour(int hitKind) {
    if (hitKind == 1) return kOrange;
    if (hitKind == 2) return Color::red();
    return Color::white();
}
}  // namespace

GameObject* Make(std::string_view path, GameObject* parent) {
    if (PrefabCache::Instance().Fetch(path))
        if (GameObject* made = PrefabCache::Instantiate(path, parent)) return made;
    const std::size_t slash = path.rfind('/');
    // The fallback is named after the last path segment: "effect/ef_gunfire" gives "ef_gunfire",
    // and a path without a slash is used whole.
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    GameObject* obj = GameObject::Create(name, parent);
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->effect = name;
    fx->playOnAwake = false;
    return obj;
}

GameObject* ShowDamageNumber(const Vector3& hitPoint, float damage, int hitKind) {
    const Camera* cam = Camera::main();
    if (!cam) return nullptr;
    const Vector3 eye = cam->transform().position();
    const Vector3 toEye = (eye - hitPoint).Normalized();
    const Vector3 at = hitPoint + toEye;
    SpawnPool& pool = PoolManager::Instance().Pool(kPool);
    GameObject* number = pool.Spawn(kDamageNumber, at, Quaternion::LookRotation(at - eye));
    if (!number) return nullptr;
    // Scale grows with distance to offset perspective: at 20 units it is 0.5, at 40 it is 1. The
    // drift below uses the same factor, so it too looks alike near and far.
    const float scale = Vector3::Distance(at, eye) / 40.0f;
    number->transform().SetLocalScale(Vector3{scale, scale, 1.0f});
    if (auto* text = number->GetComponentInChildren<Text>(true)) {
        text->text = std::to_string(static_cast<int>(damage));
        text->SetColor(numberColour(hitKind));
    }
    // Up and off to one side, bending as it goes.
    const float side = Random::Global().Range(0, 2) == 0 ? -1.0f : 1.0f;
    const Vector3 right = cam->transform().right() * (side * scale * 4.0f);
    const Vector3 up = Vector3::up() * (scale * 6.0f);
    // The path passes a point at 0.6 of the height but only 0.3 of the sideways way, which bends
    // it outward.
    Tweens::Path(number->transform(), {at + up * 0.6f + right * 0.3f, at + up + right}, kDamageNumberTime,
                 PathType::CatmullRom)
        .SetEase(Ease::OutQuad)
        .OnComplete([number] { PoolManager::Instance().Pool(kPool).Despawn(number); });
    return number;
}

}  // namespace hl::EnemyEffects
