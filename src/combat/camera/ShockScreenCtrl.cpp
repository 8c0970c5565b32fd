/*
 * Plays at most one of three camera shakes at a time while timing all three separately. AddShock
 * marks a kind as running and may raise the refresh flag; Tick then lets Shock pick the object to
 * play, retires kinds whose time is up, and hands the playing object's local position to the
 * camera controller. Init has to find the camera first, since AddShock and Tick do nothing without
 * it. m_index holds the playing kind, or -1 for none, and the refresh flag asks for a new choice.
 */
#include "combat/camera/ShockScreenCtrl.h"

#include "combat/camera/FPSCameraController.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/PrefabCache.h"

namespace hl {

namespace {
constexpr float kAmplitudes[ShockScreenCtrl::kKinds] = {0.3f, 0.15f, 0.06f};
float now() { return static_cast<float>(Time::time()); }
}  // namespace

// The rest position is taken on the first enable alone, so later plays keep jittering around the
// same point.
void ShockShake::OnEnable() {
    if (!m_restTaken) {
        m_rest = transform().localPosition();
        m_restTaken = true;
    }
}

// The offset is added to the rest position, not to last frame's position, so the object cannot
// wander off. With amplitude 0.3, x and y stay within 0.3 of rest and z does not move.
void ShockShake::Update() {
    Random& r = Random::Global();
    transform().SetLocalPosition(m_rest + Vector3{r.Range(-amplitude, amplitude), r.Range(-amplitude, amplitude), 0});
}

void ShockShake::OnDisable() {
    if (m_restTaken) transform().SetLocalPosition(m_rest);
}

ShockScreenCtrl& ShockScreenCtrl::Instance() { return ProcessSingleton<ShockScreenCtrl>::Instance(); }

void ShockScreenCtrl::Init() {
    GameObject* cam = GameObject::Find("Main Camera", true);
    m_cameraObject = Ref<GameObject>(cam);
    m_index = -1;
    m_bRefreshShock = false;
    if (!cam) return;
    Transform* effect = cam->transform().Find(kEffectName);
    if (!effect) {
        GameObject* made = nullptr;
        if (auto prefab = PrefabCache::Instance().Fetch(kEffectPath)) made = PrefabCache::Instantiate(prefab, cam);
        if (!made) made = GameObject::Create(std::string(kEffectName), cam);
        // The fixed name lets a later Init find this object under the camera instead of making a
        // second one.
        made->SetName(std::string(kEffectName));
        effect = &made->transform();
    }
    m_tpcm = Ref<FPSCameraController>(cam->GetComponent<FPSCameraController>());
    for (int i = 0; i < kKinds; ++i) {
        ShockData& s = m_shock[static_cast<std::size_t>(i)];
        s = ShockData{};
        s.strShockName = std::string(m_fileNameGrp[static_cast<std::size_t>(i)]);
        Transform* t = effect->Find(s.strShockName);
        GameObject* anim = t ? &t->gameObject() : nullptr;
        if (!anim) {
            anim = GameObject::Create(s.strShockName, &effect->gameObject());
            anim->AddComponent<ShockShake>()->amplitude = kAmplitudes[i];
        }
        anim->SetActive(false);
        s.shakeObject = Ref<GameObject>(anim);
    }
}

bool ShockScreenCtrl::CheckRefresh(int kind) const { return m_index < 0 || kind <= m_index; }

// A kind has one slot: adding it again replaces the id and restarts its time, and RemoveShock no
// longer matches the earlier id.
void ShockScreenCtrl::AddShock(std::uint32_t id, int kind) {
    if (!ready() || kind < 0 || kind >= kKinds) return;
    ShockData& s = m_shock[static_cast<std::size_t>(kind)];
    s.id = id;
    s.beginTime = now();
    s.state = eShockState::Running;
    if (CheckRefresh(kind)) m_bRefreshShock = true;
}

void ShockScreenCtrl::Shock(int kind) {
    if (CheckRefresh(kind)) {
        if (m_index >= 0 && m_index != kind) {
            if (GameObject* old = m_shock[static_cast<std::size_t>(m_index)].shakeObject.get()) old->SetActive(false);
        }
        m_index = kind;
        if (GameObject* anim = m_shock[static_cast<std::size_t>(kind)].shakeObject.get()) {
            // Switching off and on restarts the shake when the same kind is already playing.
            anim->SetActive(false);
            anim->SetActive(true);
            m_shakeObject = Ref<GameObject>(anim);
        }
    }
    m_bRefreshShock = false;
}

void ShockScreenCtrl::FinishShock(int kind) {
    if (kind < 0 || kind >= kKinds) return;
    // This check needs m_index as it was before the reset below. When the playing kind ends, the
    // flag is raised so that another running kind can take over; when a lower-priority kind ends
    // behind it, the flag is left alone.
    if (CheckRefresh(kind)) m_bRefreshShock = true;
    ShockData& s = m_shock[static_cast<std::size_t>(kind)];
    if (kind == m_index) {
        if (GameObject* anim = s.shakeObject.get()) anim->SetActive(false);
        m_shakeObject.reset();
        m_index = -1;
    }
    s.state = eShockState::Idle;
}

void ShockScreenCtrl::RemoveShock(std::uint32_t id) {
    for (int i = 0; i < kKinds; ++i) {
        if (m_shock[static_cast<std::size_t>(i)].id == id) FinishShock(i);
    }
    if (FPSCameraController* cam = m_tpcm.get()) cam->EndDetlaShack();
}

void ShockScreenCtrl::UpdateCameraPos() {
    FPSCameraController* cam = m_tpcm.get();
    GameObject* anim = m_shakeObject.get();
    if (cam && anim && anim->activeInHierarchy()) cam->AddDetlaPos(anim->transform().localPosition());
}

void ShockScreenCtrl::Tick() {
    if (!ready()) return;
    // Ascending order gives the lowest running kind the first claim, and Shock clears the flag for
    // the rest. If kind 0 starts at 0 s and kind 1 at 1 s, kind 0 ends just after 2.5 s and kind 1
    // takes over in the same pass, playing until 3.5 s.
    for (int i = 0; i < kKinds; ++i) {
        const ShockData& s = m_shock[static_cast<std::size_t>(i)];
        if (s.state != eShockState::Running) continue;
        if (now() <= s.beginTime + s.lastTime) {
            if (m_bRefreshShock) Shock(i);
        } else {
            FinishShock(i);
        }
    }
    // Runs after the loop so the camera gets the offset of the shake chosen this frame, not of one
    // just finished.
    UpdateCameraPos();
}

}  // namespace hl
