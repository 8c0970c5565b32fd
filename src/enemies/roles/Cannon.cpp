/*
 * Drives gun turrets through scan, aim and fire steps, and places them for a level. A scan picks
 * the nearest candidate, tests it against the firing fan and stores the result; aiming and firing
 * then work on that stored target until the next scan. The manager collects the scene's turret
 * markers once, and on start and at each new level hides them all, then shows and arms the ones
 * the level row names. The last part links pieces of a breakable barrier in pairs.
 */
#include "enemies/roles/Cannon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/spawner/EnemyBornManager.h"
#include "combat/fire/Shooter.h"
#include "combat/items/LaserScope.h"
#include "data/CSVReader.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/EnemyTarget.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/scene/FieldReader.h"

namespace hl {

void SceneCannon::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("m_id", m_id);
}

// ---------------------------------------------------------------------------- the turret

void Cannon::Awake() {
    m_transform = &transform();
    m_CannonTransform = &transform();
    m_cannonType = gameObject().layer();
    if (RightHand* mount = gameObject().GetComponentInChildren<RightHand>(true)) m_rhand = &mount->gameObject();
    m_shooter = gameObject().GetComponentInChildren<Shooter>(true);
    m_Turrettransform = transform().Find(kTurret);
    m_Targettransform = {};
    // Comes last: arming needs the mount and the shooter found above, and would leave the gun
    // unloaded without the mount.
    CreateWeapon();
}

bool Cannon::EnemySide() const { return gameObject().GetComponent<EnemyModel>() != nullptr; }

void Cannon::readItem() {
    // Both fan limits derive from m_itemData, so this has to run after every change of item;
    // otherwise the turret would scan with the previous item's angle and range.
    m_atkAngle = data::item_use::Instance().getFloatById(m_itemData.item_ID, "atk_angle");
    m_atkDis = m_itemData.item_range;
}

void Cannon::armGun() {
    if (!m_rhand) return;
    // Reset first, so that nothing from the previous gun survives a row that does not fill every
    // field.
    m_weaponData = WeaponData{};
    m_weaponData.LoadDataById(data::item_use::Instance().getById(m_itemData.item_ID, "shot_wpn").value_or("-1"));
    // An enemy's turret keeps the enemy's gun and bullets; the player's fires partner bullets.
    if (m_shooter && !EnemySide()) m_shooter->SetWeaponData(&gameObject());
    if (GameObject* holder = m_shooter ? m_shooter->m_laser.get() : nullptr) CreateLaser(m_weaponData, &gameObject(), holder);
}

void Cannon::CreateWeapon() {
    m_loaded = true;
    m_itemData = ItemUseData{};
    m_itemData.LoadDataById(DEFAULT_ITEMID);
    readItem();
    armGun();
}

void Cannon::SetNewWeapon(std::string_view itemId) {
    m_loaded = true;
    m_itemData.LoadDataById(itemId);
    readItem();
    armGun();
}

int Cannon::getValueByName(std::string_view column) const {
    const auto text = data::item_use::Instance().getViewById(m_itemData.item_ID, column);
    if (!text) return 0;
    // A missing cell and one that is not a number both give 0, so callers cannot tell either from
    // a real 0.
    return data::ParseInt(*text).value_or(0);
}

Vector3 Cannon::Barrel() const {
    const Transform& t = m_Turrettransform ? *m_Turrettransform : transform();
    return t.rotation() * Vector3{0, -1, 0};
}

GameObject* Cannon::GetScanTarget() {
    // The list is rebuilt on each scan and stays filled afterwards, because GetCheckResoult
    // reports whether it holds anything. That tells of candidates found, not of a target inside
    // the fan.
    m_AllTargets.clear();
    if (EnemySide()) {
        if (GameObject* player = GetEnemyTarget(2)) m_AllTargets.push_back(player);
    } else if (EnemyBornManager* spawner = EnemyBornManager::Instance()) {
        for (Transform* t : spawner->GetActiveEnemys())
            if (t) m_AllTargets.push_back(&t->gameObject());
    }
    GameObject* best = nullptr;
    float bestDistance = 10000.0f;
    for (GameObject* candidate : m_AllTargets) {
        const float d = Vector3::Distance(candidate->transform().position(), transform().position());
        // The strict comparison keeps the first of two equally near candidates, and anything 10000
        // units away or more is never chosen.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

GameObject* Cannon::UpdateTurret() {
    GameObject* target = GetScanTarget();
    m_Targettransform = Ref<GameObject>(target);
    const Transform& turret = m_Turrettransform ? *m_Turrettransform : transform();
    // Only the nearest candidate is tested. With one enemy 5 units behind the barrel and another
    // 20 units ahead inside the fan, the result is null.
    if (target &&
        CheckTargetInTriangleArea(turret.position(), Barrel(), target->transform().position(), m_atkAngle, m_atkDis))
        return target;
    m_Targettransform = {};
    return nullptr;
}

bool Cannon::CheckTargetInTriangleArea(const Vector3& turret, const Vector3& barrel, const Vector3& point, float angle,
                                       float distance) {
    // The fan is two triangles meeting on the barrel line, with far corners at -angle/2, 0 and
    // +angle/2. The far edges are chords, not an arc: for 60 degrees and 10 units, the reach is 10
    // at the corners but about 9.66 at 15 degrees off the barrel. Heights are ignored, so a tilted
    // barrel shortens the fan: pitched 60 degrees, 10 units cover 5 on the ground.
    const Vector3 ahead = barrel.Normalized();
    const Vector3 c = turret + ahead * distance;
    const Vector3 l = turret + (Quaternion::AngleAxis(-angle / 2, Vector3::up()) * ahead) * distance;
    const Vector3 r = turret + (Quaternion::AngleAxis(angle / 2, Vector3::up()) * ahead) * distance;
    if (CheckPointInTriangle(point, turret, l, c) || CheckPointInTriangle(point, turret, c, r)) return true;
    // The two halves share the barrel line, so a target dead ahead (where an aimed barrel points)
    // lies inside neither half; it is inside the fan up to the far corner.
    const Vector3 flat{point.x - turret.x, 0, point.z - turret.z};
    const Vector3 toCorner{c.x - turret.x, 0, c.z - turret.z};
    const float reach = toCorner.Magnitude();
    // A vertical barrel or a zero range has no length on the ground, and the division below would
    // fail.
    if (reach <= 0) return false;
    const Vector3 dir = toCorner * (1.0f / reach);
    const float along = Vector3::Dot(flat, dir);
    // With dir of unit length, the cross product is the distance from the barrel line. The
    // allowance is 0.001 up to one unit along it and then grows with distance, to 0.02 at 20
    // units, to absorb rounding.
    const float side = std::abs(flat.x * dir.z - flat.z * dir.x);
    return along > 0 && along < reach && side < 1e-3f * std::max(1.0f, along);
}

float Cannon::triangleArea(float v0x, float v0y, float v1x, float v1y, float v2x, float v2y) {
    // Shoelace formula; abs makes the order of the corners irrelevant. Corners (0,0), (4,0) and
    // (0,3) give 12 / 2 = 6.
    return std::abs((v0x * v1y + v1x * v2y + v2x * v0y - v1x * v0y - v2x * v1y - v0x * v2y) / 2.0f);
}

bool Cannon::CheckPointInTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const auto cross = [&p](const Vector3& from, const Vector3& to) {
        return (to.x - from.x) * (p.z - from.z) - (to.z - from.z) * (p.x - from.x);
    };
    // Each sign tells on which side of an edge the point lies; it is inside when all three agree.
    // Both signs are accepted because the corners may run in either direction, and a zero, meaning
    // a point on an edge line, fails both tests.
    const float d1 = cross(a, b), d2 = cross(b, c), d3 = cross(c, a);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

void Cannon::AimToTarget(const Vector3& point) {
    if (!m_Turrettransform) return;
    m_Turrettransform->LookAt(point);
    // LookAt points the local +z axis at the target, but the barrel lies along local -y. The extra
    // -90 degrees about x carries -y onto that line, so Barrel() then points at the target.
    m_Turrettransform->SetLocalRotation(m_Turrettransform->localRotation() * Quaternion::Euler(-90.0f, 0.0f, 0.0f));
}

void Cannon::ChangeCannonState(CannonState state) {
    switch (state) {
        // A scan that finds nothing stores null, which turns the later aim and fire steps into
        // no-ops. Those steps do not test the fan again.
        case CannonState::S_Scan: m_scanTarget = Ref<GameObject>(UpdateTurret()); break;
        case CannonState::S_Fire:
            if (m_scanTarget && m_shooter) {
                m_shooter->Fire();
                m_shooter->ShowEffect(0);
            }
            break;
        case CannonState::S_Aim:
            if (GameObject* target = m_scanTarget.get()) AimToTarget(target->transform().position());
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------- placement

namespace {
Ref<CannonsManager>& liveManager() {
    static Ref<CannonsManager> live;
    return live;
}

// The level's settings row: the spawner's, or the campaign level being played.
const data::CSVReader& levelTable(std::string& id) {
    // The id is an output: each return fills it together with its table, so the caller looks up
    // the row in the table it belongs to.
    if (EnemyBornManager* spawner = EnemyBornManager::Instance())
        if (const data::CSVReader* table = spawner->GetLevelData()) {
            id = spawner->GetLevelId();
            return *table;
        }
    id = std::to_string(GlobalData::Instance().m_levelNum);
    return data::level::Instance();
}
}  // namespace

CannonsManager* CannonsManager::Instance() { return liveManager().get(); }

void CannonsManager::Awake() {
    liveManager() = Ref<CannonsManager>(this);
    m_subs.push_back(EventBus::Global().listen<ev::NEWLEVEL>([this] { AddSceneCannons(); }));
}

void CannonsManager::Start() { AddSceneCannons(); }

void CannonsManager::OnDestroy() {
    m_subs.clear();
    if (liveManager().get() == this) liveManager() = {};
}

void CannonsManager::AddSceneCannons() {
    GameObject* root = GameObject::Find("cannons");
    if (!root) return;
    // The markers are gathered once, inactive ones included, and kept for later levels. Should two
    // share an id, the later one replaces the earlier in the map.
    if (m_barriers.empty())
        for (SceneCannon* marker : root->GetComponentsInChildren<SceneCannon>(true))
            m_barriers[std::to_string(marker->m_id)] = Ref<GameObject>(&marker->gameObject());
    m_endPosList.clear();
    // Hiding and unloading come before the level row is read, so the early return for a level
    // without points leaves no turret from the previous level standing.
    for (auto& [id, obj] : m_barriers) {
        if (!obj) continue;
        obj->SetActive(false);
        if (Cannon* c = obj->GetComponent<Cannon>()) c->SetLoaded(false);
    }
    std::string row;
    const data::CSVReader& table = levelTable(row);
    const std::vector<std::string> points = table.getArrayById(row, "cannon_points").value_or(std::vector<std::string>{});
    if (points.empty() || points.front() == "-1") return;
    const std::string item = table.getById(row, "cannon_ID").value_or("-1");
    int index = 0;
    for (const std::string& id : points) {
        // Ids are matched as text: m_id 3 is found by "3" but not by "03".
        const auto it = m_barriers.find(id);
        if (it == m_barriers.end() || !it->second) continue;
        // The index advances only for turrets that exist: points 1, 9 and 2 with no turret 9 get
        // indexes 0 and 1, without a gap.
        AddSceneCannon(index++, it->second.get());
        // Activation comes before arming: if the turret first wakes here, its Awake loads the
        // default item, which would overwrite the level's item were the two calls swapped.
        it->second->SetActive(true);
        if (Cannon* c = it->second->GetComponent<Cannon>()) c->SetNewWeapon(item);
    }
}

void CannonsManager::AddSceneCannon(int index, GameObject* cannon) {
    if (!cannon) return;
    const Transform& t = cannon->transform();
    CoverPointEntry entry;
    entry.index = index;
    // The point lies ahead of the turret by three quarters of its local z scale: a scale of 2 puts
    // it 1.5 units forward.
    entry.targetPosition = t.position() + t.forward() * t.localScale().z * 3.0f / 4.0f;
    entry.targetTransform = Ref<GameObject>(cannon);
    m_endPosList.push_back(entry);
}

// ---------------------------------------------------------------------------- barrier pieces

std::string CannonDamage::PairOf(std::string_view name) {
    // The pairing runs one way: "break_1" gives "break_2", but "break_2" gives "", so losing an
    // even piece leaves the odd one standing.
    if (name == "break_1") return "break_2";
    if (name == "break_3") return "break_4";
    if (name == "break_5") return "break_6";
    return "";
}

void CannonDamage::Broken() {
    const std::string pair = PairOf(gameObject().name());
    Transform* parent = transform().parent();
    if (pair.empty() || !parent) return;
    // The partner is sought under the same parent, so equally named pieces of another barrier are
    // not touched. It is merely switched off; its own Broken is not called from here.
    if (Transform* other = parent->Find(pair)) other->gameObject().SetActive(false);
}

void RegisterCannonComponents() {
    ComponentRegistry::Register<SceneCannon>("SceneCannon");
    ComponentRegistry::Register<Cannon>("Cannon");
    ComponentRegistry::Register<CannonsManager>("CannonsManager");
    ComponentRegistry::Register<CannonDamage>("CannonDamage");
}

}  // namespace hl
