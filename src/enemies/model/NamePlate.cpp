/*
 * Keeps a name, level and health plate over one enemy. An ENEMY_NAME_CREATE event on the plate's
 * own object binds it to that enemy, which fills in the texts and passes the enemy's aim events on
 * to the scan. From then on a timer re-reads hit points and scan state while the enemy is loaded,
 * and a late step places the plate over the head. In DARK_KILL the scan decides whether the plate
 * and its target icons show.
 */
#include "enemies/model/NamePlate.h"

#include <algorithm>

#include "arena/BodyPoints.h"
#include "arena/GameMode.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/ScanEnemyUI.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Presentation.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
// NameText and LevelText return references, so their fallback must outlive the call; a temporary
// string would dangle.
const std::string kEmpty;
}

// Only the scan and the "Plate" child are made when absent. The other widgets may stay empty, so
// later code tests each one before use.
void NamePlate::Awake() {
    m_scan = GetComponent<EnemyScan>();
    if (!m_scan) m_scan = gameObject().AddComponent<EnemyScan>();
    // What shows and hides; the plate itself stays awake to keep refreshing.
    GameObject* content = part("Plate");
    if (!content) content = GameObject::Create("Plate", &gameObject());
    m_content = Ref<GameObject>(content);
    if (GameObject* t = part("Plate/Name")) m_name = Ref<Text>(t->GetComponent<Text>());
    if (GameObject* t = part("Plate/Level")) m_level = Ref<Text>(t->GetComponent<Text>());
    m_bar = Ref<GameObject>(part("Plate/Blood"));
    if (GameObject* t = part("Plate/Blood/BloodFill")) m_fill = Ref<Image>(t->GetComponent<Image>());
    m_target = Ref<GameObject>(part("Plate/Target"));
    m_notTarget = Ref<GameObject>(part("Plate/NotTarget"));
    m_subs.push_back(gameObject().Events().listen<ev::ENEMY_NAME_CREATE>([this](EnemyModel& e) { Bind(e); }));
}

// The listeners capture this, and m_sight hangs on the enemy's object, which can outlive the
// plate.
void NamePlate::OnDestroy() {
    m_subs.clear();
    m_sight.reset();
}

GameObject* NamePlate::part(const char* path) const {
    Transform* t = transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void NamePlate::show(GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

bool NamePlate::shown(const GameObject* obj) { return obj && obj->activeSelf(); }

EnemyModel* NamePlate::enemy() const { return m_enemy.get(); }

void NamePlate::Bind(EnemyModel& e) {
    m_enemy = Ref<EnemyModel>(&e);
    if (Text* t = m_name.get()) t->text = e.enemy_name;
    // Assigning replaces the subscription to the previously bound enemy, so only the current one's
    // aim events arrive.
    if (Text* t = m_level.get()) t->text = e.enemy_LV + kLevelSuffix;
    // The crosshair tells the enemy's root; the scan listens here.
    m_sight = e.gameObject().Events().listen<ev::SIGHTENEMY>(
        [this](int aimed) { gameObject().Events().send<ev::SIGHTENEMY>(aimed); });
    // A body taken for a new life is scanned afresh.
    if (m_scan) m_scan->Reset();
    // Refreshes at once, since Update does nothing until the enemy is loaded.
    m_sinceRefresh = 0;
    Refresh();
}

void NamePlate::Update() {
    const EnemyModel* e = enemy();
    if (!e || !e->Loaded()) return;
    m_sinceRefresh += Time::deltaTime();
    if (m_sinceRefresh < kRefreshTime) return;
    m_sinceRefresh = 0;
    Refresh();
}

void NamePlate::Refresh() {
    EnemyModel* e = enemy();
    if (!e) return;
    const bool covert = CurrentGameMode() == E_MODE::DARK_KILL;
    // Leaves the bar's own active flag alone, so BarShown can still be true under a hidden plate.
    if (e->IsDead()) {
        if (covert && m_scan) m_scan->Refresh();
        show(m_content.get(), false);
        show(m_target.get(), false);
        show(m_notTarget.get(), false);
        return;
    }
    bool visible = true;
    bool target = false, notTarget = false;
    if (covert && m_scan) {
        visible = m_scan->Refresh();
        target = m_scan->state() == EN_ScanState::T_Target;
        notTarget = m_scan->state() == EN_ScanState::T_NotTarget;
    }
    show(m_content.get(), visible);
    show(m_target.get(), visible && target);
    show(m_notTarget.get(), visible && notTarget);

    const float max = e->GetEnemy_HP();
    const float hp = e->Enemy_CurrentHp();
    // Hit points of 150 out of 100 clamp to a full bar, and a maximum of 0 gives an empty one
    // instead of a division by zero.
    const float share = max > 0 ? std::clamp(hp / max, 0.0f, 1.0f) : 0.0f;
    const bool aimed = m_scan && m_scan->aimValue() == 1;
    // At 0 hit points this is false, so only aiming shows the bar then.
    const bool low = hp > 0 && hp <= max * kLowShare;
    show(m_bar.get(), aimed || low);
    if (Image* fill = m_fill.get()) fill->SetFillAmount(share);
}

// Hangs over the head, facing the camera.
void NamePlate::LateUpdate() {
    if (!Presentation::Drawn()) return;  // where it hangs only matters on screen
    const EnemyModel* e = enemy();
    GameObject* content = m_content.get();
    if (!e || !content) return;
    // Without a head marker, a point 1.7 above the enemy's root stands in for the head.
    const Vector3 head = e->m_hitPoint ? e->m_hitPoint->transform().position() : e->transform().position() + Vector3::up() * 1.7f;
    content->transform().SetPosition(head + Vector3::up() * kAboveHead);
    if (const Camera* cam = Camera::main()) content->transform().SetRotation(cam->transform().rotation());
}

// Also false when the plate or a parent of it is inactive; the icon and bar queries below read
// only their own flag.
bool NamePlate::ContentShown() const { return shown(m_content.get()) && gameObject().activeInHierarchy(); }
bool NamePlate::BarShown() const { return shown(m_bar.get()); }
float NamePlate::BarFill() const { return m_fill ? m_fill->fillAmount() : 0.0f; }
bool NamePlate::TargetIconShown() const { return shown(m_target.get()); }
bool NamePlate::NotTargetIconShown() const { return shown(m_notTarget.get()); }
const std::string& NamePlate::NameText() const { return m_name ? m_name->text : kEmpty; }
const std::string& NamePlate::LevelText() const { return m_level ? m_level->text : kEmpty; }

}  // namespace hl
