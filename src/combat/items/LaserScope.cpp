/*
 * Builds the aiming lines under a weapon slot and decides when each is seen, how long it is and
 * how it shimmers. CreateLaser makes and numbers the lines; a LaserOwer collects them with
 * SetLaserScope and passes each shot's count on, so the collecting has to come after the making.
 * Shoot lights a line, while LateUpdate puts an expired one out, casts its ray and writes the ends
 * and widths to the LineRenderer.
 */
#include "combat/items/LaserScope.h"

#include <cmath>
#include <string>

#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Presentation.h"
#include "platform/render/RenderData.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/PrefabCache.h"
#include "weapons/WeaponData.h"

namespace hl {

namespace {

// The lines' looks draw from a generator of their own, so a sight on screen never shifts the
// battle's draws (a replay stays the same whatever is drawn).
struct LookRandom {
    Random own{0x1A5E5};
    Random* injected = nullptr;
};
Random& lookRandom() {
    LookRandom& r = ProcessSingleton<LookRandom>::Instance();
    return r.injected ? *r.injected : r.own;
}

constexpr float kFanDegrees = 0.3f;
constexpr int kSniperType = 2;
constexpr int kMachineGunType = 3;

GameObject* makeLine(std::string_view path, int laserType, GameObject* slot) {
    if (PrefabCache::Instance().Fetch(path)) return PrefabCache::Instantiate(path, slot);
    // No prefab shipped: a bare line of the kind the path names.
    const std::size_t slash = path.rfind('/');
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name; "effect/Laser1" gives "Laser1".
    GameObject* line = GameObject::Create(std::string(path.substr(slash + 1)), slot);
    line->AddComponent<LaserScope>()->m_laserType = laserType;
    return line;
}

void placeLine(GameObject& line, GameObject& slot, const Quaternion& turn) {
    line.transform().SetLocalPosition(Vector3::zero());
    line.transform().SetLocalScale(Vector3::one());
    // The slot's rotation comes first in the product, so the turn is measured from where the slot
    // points, not from the world's axes.
    line.transform().SetRotation(slot.transform().rotation() * turn);
}

// The line learns its index even while its object still sleeps (no listener yet).
void number(GameObject& line, GameObject* source, int index) {
    if (auto* scope = line.GetComponent<LaserScope>()) scope->SetNumber(index);
    line.Events().send<ev::BULLET_LINE_ObjInt>(source, index);
}

}  // namespace

// Null goes back to the lines' own generator.
void LaserScope::SetRandom(Random* random) { ProcessSingleton<LookRandom>::Instance().injected = random; }

void LaserScope::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("laserType", m_laserType);
    r.Read("maxWidth", maxWidth);
    r.Read("minWidth", minWidth);
    r.Read("scrollSpeed", scrollSpeed);
}

void LaserScope::Awake() {
    LineRenderer* line = GetComponent<LineRenderer>();
    if (!line) line = gameObject().AddComponent<LineRenderer>();
    // LateUpdate hands over world positions, so the renderer must not apply the object's transform
    // again.
    line->useWorldSpace = true;
    lRenderer = Ref<LineRenderer>(line);
    // LateUpdate overwrites minWidth, so the shimmer needs this untouched base; scaling the
    // running value would compound from frame to frame.
    m_baseMinWidth = minWidth;
    // A flickering line starts out; a steady one shows from the first late frame.
    show(m_laserType != 1);
    EventBus& bus = gameObject().Events();
    m_subs.push_back(bus.listen<ev::BULLET_LINE_ObjInt>([this](GameObject*, int index) { SetNumber(index); }));
    m_subs.push_back(bus.listen<ev::BULLET_LINE_Int>([this](int index) { SetNumber(index); }));
}

// How long one flash of this line lasts, drawn once, so lines lit by the same shot can go out at
// different moments.
void LaserScope::Start() { m_enableTimeC = lookRandom().Range(0.2f, 0.4f); }

bool LaserScope::Shown() const {
    const LineRenderer* line = lRenderer.get();
    return line && line->enabled();
}

void LaserScope::show(bool on) {
    if (LineRenderer* line = lRenderer.get()) line->SetEnabled(on);
}

void LaserScope::Shoot(int count) {
    if (m_laserType == 1) {
        if (count == -1) {
            show(false);
            return;
        }
        // One line in five answers each shot, about every other time.
        if ((count - 1) % kFlickerLines == m_number % kFlickerLines) {
            // The upper bound is exclusive, so 49 of 99 values light the line. The draw is made
            // even if the line is already lit, and a lit line's time is not extended.
            const int draw = lookRandom().Range(1, 100);
            if (draw <= kFlickerOdds && !Shown()) {
                show(true);
                m_enableTime = Time::time() + m_enableTimeC;
            }
        }
        return;
    }
    show(true);
}

void LaserScope::LateUpdate() {
    // This runs before the drawing check below, so flashes expire on time even when nothing is
    // drawn.
    if (m_laserType == 2)
        show(true);
    else if (Shown() && Time::time() > m_enableTime)
        show(false);
    LineRenderer* line = lRenderer.get();
    if (!line || !line->enabled() || !Presentation::Drawn()) return;
    const Vector3 from = transform().position();
    const Vector3 dir = transform().forward();
    const auto hit = Physics::Raycast(from, dir, kRayLength, Layers::Get().BulletBlockers);
    // With nothing hit inside the 100-unit cast, the line is drawn 200 units long.
    m_length = hit ? hit->distance : kOpenLength;
    line->SetPositions({from, from + dir * m_length});
    m_textureOffset += aniDir * scrollSpeed * Time::deltaTime();
    // The shimmer: the far end breathes and the scroll wavers, without drawing numbers.
    const float t = static_cast<float>(Time::time());
    // At the default noiseSize of 1 the width swings by a quarter: a base of 0.002 moves between
    // 0.0015 and 0.0025.
    minWidth = m_baseMinWidth * (1.0f + 0.25f * noiseSize * std::sin(t * pulseSpeed * 6.2831853f));
    aniDir = 1.0f + 0.2f * std::sin(t * pulseSpeed * 2.3f);
    line->startWidth = maxWidth;
    line->endWidth = minWidth;
}

// A snapshot of raw pointers: call it again whenever lines are added or destroyed, or Shoot works
// from a stale list.
void LaserOwer::SetLaserScope() { m_scopes = gameObject().GetComponentsInChildren<LaserScope>(true); }

void LaserOwer::Shoot(int count) {
    gameObject().SetActive(count != -1);
    for (LaserScope* scope : m_scopes) scope->Shoot(count);
}

void CreateLaser(const WeaponData& weapon, GameObject* source, GameObject* slot) {
    if (!slot) return;
    const int type = static_cast<int>(weapon.wpn_type);
    if (type == kSniperType) {
        GameObject* line = makeLine("effect/Laser2", 2, slot);
        placeLine(*line, *slot, Quaternion::identity());
        number(*line, source, 0);
        return;
    }
    if (type != kMachineGunType) return;
    const float offsets[] = {kFanDegrees, 0.0f, -kFanDegrees};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Row i sets the turn about x and column j the turn about y: index 4 points straight
            // ahead, index 5 is turned -0.3 degrees about y only. The index also decides which
            // shots light the line.
            GameObject* line = makeLine("effect/Laser1", 1, slot);
            placeLine(*line, *slot, Quaternion::Euler(offsets[i], offsets[j], 0.0f));
            number(*line, source, i * 3 + j);
        }
}

}  // namespace hl
