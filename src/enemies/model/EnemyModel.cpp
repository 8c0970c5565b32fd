/*
 * Turns one pooled body into an enemy described by table rows and carries it from spawn to death
 * and back to the pool. Awake gathers the body's parts; CreateEnemy then loads the rows and fits
 * tree, warning and weapon, and Activate sets the enemy moving. SetData begins a life by raising
 * m_life, which delayed calls compare so that none from an earlier life takes effect. Dead,
 * SelfDead and BasicDead share basicDeadSequence, while reportDeadOnce keeps the global death
 * report to one per life. HitHand listens on the same object and turns hits and hit point changes
 * into damage numbers, the hurt state and the boss bar.
 */
#include "enemies/model/EnemyModel.h"

#include <algorithm>
#include <utility>

#include "arena/AudioMusicManager.h"
#include "arena/ColliderCache.h"
#include "arena/FlowLinks.h"
#include "arena/GameMode.h"
#include "arena/GameStatistics.h"
#include "arena/StatsLinks.h"
#include "combat/fire/DamageInfo.h"
#include "combat/fire/DecalManager.h"
#include "combat/fire/Shooter.h"
#include "combat/items/LaserScope.h"
#include "combat/items/RPGGun.h"
#include "combat/items/ShrapnelGun.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/Layers.h"
#include "data/tables/Tables.h"
#include "enemies/boss/BossUI.h"
#include "enemies/model/EffectOnEnemy.h"
#include "enemies/model/EnemyEffects.h"
#include "enemies/model/Loot.h"
#include "enemies/model/NamePlate.h"
#include "enemies/model/ResoucesLoading.h"
#include "enemies/roles/CountDown.h"
#include "enemies/roles/Cure.h"
#include "enemies/roles/RoleComponents.h"
#include "enemies/roles/ZombieParts.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Variables.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/ReuseCache.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/scene/PrefabCache.h"

namespace hl {

namespace {

// Process state: the tree side sets it again whenever it starts up.
struct TreeSourceHolder {
    // Maps an enemy type to its behaviour tree. It is empty until SetTreeSource is called, and
    // SetEnemyBehavior then leaves the prefab's tree in place.
    EnemyModel::TreeSource source;
};
EnemyModel::TreeSource& treeSource() { return ProcessSingleton<TreeSourceHolder>::Instance().source; }

constexpr int kGuideFinishStep = 7;
// This and the next constant are written into a tree's m_aiState, so they must stay in step with
// the states the trees use.
constexpr int kZombieEndState = 4;
constexpr int kHostageFreedState = 3;

bool IsType(int type, E_ENEMY_TYPE t) { return type == static_cast<int>(t); }

void SendGlobalOutcome(EnemyModel& enemy, bool success) {
    if (success)
        EventBus::Global().send<ev::GAMESUCESS_MODE>(enemy);
    else
        EventBus::Global().send<ev::GAMEFAIL_MODE>(enemy);
}

}  // namespace

void EnemyModel::SetTreeSource(TreeSource source) { treeSource() = std::move(source); }

// Drop rolls and death voices draw from here, so an enemy given its own generator does not disturb
// the global sequence with them.
Random& EnemyModel::random() const { return m_random ? *m_random : Random::Global(); }

// ---------------------------------------------------------------------------- creation

void EnemyModel::Awake() {
    // Must come first: the kinematic switch, the recorded poses and the collider registration
    // below all work on what it finds or creates.
    collectParts();
    gameObject().SetLayer(Layers::Get().Enemy);
    // Placeholder values until InitEnemyData reads the row. The fields are written directly, so no
    // CHANGEENEMYHP goes out.
    enemy_HP = 100.0f;
    enemy_CurrentHp = 100.0f;
    setKinematic(true);
    // The rest pose is taken here, before physics has moved any part; standUp puts the limbs back
    // to it after a ragdoll death.
    for (Rigidbody* body : m_rigibodys)
        m_partPoses.push_back({&body->transform(), body->transform().localPosition(), body->transform().localRotation()});
    m_killItem = DropItem(DropItem::kKillLootId, 1);
    m_headItem = DropItem(DropItem::kHeadShotLootId, 1);
    m_subs.push_back(gameObject().Events().listen<ev::ENEMY_HIT_EFFECT>([this](GameObject* part) { HitEffect(part); }));
    // A close-up decides a person's death in the middle of its shot.
    m_subs.push_back(gameObject().Events().listen<FlowLinks::CloseUpKill>([this] { BasicDead(); }));
    // Every enemy listens on the global bus, so each one answers for itself alone and gives
    // nullopt when asked about another.
    m_subs.push_back(EventBus::Global().listen<StatsLinks::KilledEnemyInfo>(
        [this](EnemyModel& e) -> std::optional<StatsLinks::KilledEnemy> {
            if (&e != this) return std::nullopt;
            return StatsLinks::KilledEnemy{enemy_ID, enemy_type, IsBoss()};
        }));
    registerColliders();
}

void EnemyModel::OnEnable() { registerColliders(); }

void EnemyModel::Start() {
    // The plate is front-end dressing: only when the game ships one.
    static constexpr std::string_view kPlate = "actor/common/EnemyPlate";
    // Start may find a plate already made; the m_namep test keeps a second one from being hung on
    // the enemy.
    if (m_namep || !PrefabCache::Instance().Fetch(kPlate)) return;
    m_namep = PrefabCache::Instantiate(kPlate, &gameObject());
    if (!m_namep) return;
    m_namep->transform().SetLocalPositionAndRotation(Vector3{}, Quaternion::identity());
    // Sent after the plate is placed, with this enemy as the argument, so the plate can take its
    // name from it. SetData sends it again for each later life.
    m_namep->Events().send<ev::ENEMY_NAME_CREATE>(*this);
}

// The handlers capture this, so the subscriptions must not outlive the component.
void EnemyModel::OnDestroy() { m_subs.clear(); }

// Searches include inactive children, as parts may be switched off in the prefab. Each result may
// be null, and the rest of the class tests for that; without a right hand there is no muzzle,
// laser, shooter or launcher.
void EnemyModel::collectParts() {
    GameObject& go = gameObject();
    m_Audio = go.GetComponentInChildren<AudioSource>(true);
    m_hitPoint = go.GetComponentInChildren<HitPoint>(true);
    m_bodys = go.GetComponentsInChildren<BodyPoint>(true);
    m_rigibodys = go.GetComponentsInChildren<Rigidbody>(true);
    m_animator = go.GetComponentInChildren<Animator>(true);
    // The body stays still until Activate switches the animator on.
    if (m_animator) m_animator->SetEnabled(false);
    m_rhand = go.GetComponentInChildren<RightHand>(true);
    m_navMeshAgent = go.GetComponentInChildren<NavMeshAgent>(true);
    m_behaviorTree = go.GetComponentInChildren<BehaviorTree>(true);
    if (m_rhand) {
        GameObject& hand = m_rhand->gameObject();
        m_muzzle = EnemyEffects::Make(EnemyEffects::kGunfire, &hand);
        m_muzzle->transform().SetLocalPositionAndRotation(Vector3{0.0f, -0.679f, 0.09f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
        m_muzzle->transform().SetLocalScale(Vector3::one());
        // The muzzle carries the laser and the flash; a bare one gets a laser holder of its own.
        m_laserOwner = m_muzzle->GetComponentInChildren<LaserOwer>(true);
        if (!m_laserOwner) m_laserOwner = GameObject::Create("laser", m_muzzle)->AddComponent<LaserOwer>();
        auto* flash = m_muzzle->GetComponentInChildren<MuzzleFlashOwer>(true);
        // Without a flash part of its own the whole muzzle serves as the flash, so the shooter
        // still gets an object to show.
        m_muzzleFlash = flash ? &flash->gameObject() : m_muzzle;
        m_shooter = go.GetComponentInChildren<Shooter>(true);
        createRocketLauncher(hand);
    }
}

// Any enemy with a hand gets a launcher, hidden at first; CreateWeapon shows it for the types that
// use one. Without the prefab a bare object takes its place.
void EnemyModel::createRocketLauncher(GameObject& hand) {
    static constexpr std::string_view kLauncher = "items/RPG_Gun";
    GameObject* launcher = PrefabCache::Instance().Fetch(kLauncher) ? PrefabCache::Instantiate(kLauncher, &hand)
                                                                     : GameObject::Create("RPG_Gun", &hand);
    if (!launcher) return;
    launcher->transform().SetLocalPositionAndRotation(Vector3{}, Quaternion::identity());
    launcher->SetActive(false);
    m_rpgGun = launcher->GetComponent<RPGGun>();
    // A bare object is expected to lack the component, so the error is logged only when the prefab
    // exists and should have brought it. Either way one is added, and m_rpgGun is set.
    if (!m_rpgGun && PrefabCache::Instance().Fetch(kLauncher)) LogSystem::Logger::Error("get RPG Component failed!!");
    if (!m_rpgGun) m_rpgGun = launcher->AddComponent<RPGGun>();
}

// Each body part on the Enemy layer maps back to this enemy. Registered again on every new life:
// the registry forgets an object's entries when it is parked and reused.
void EnemyModel::registerColliders() {
    const int enemyLayer = Layers::Get().Enemy;
    ColliderCache& cache = ColliderCache::Instance();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true))
        if (c->gameObject().layer() == enemyLayer) cache.Add(&c->gameObject(), &gameObject(), ColliderCache::OwnerKind::Enemy);
}

// On, the bodies follow the animation; off, physics moves them and the figure falls limp.
void EnemyModel::setKinematic(bool on) {
    for (Rigidbody* body : m_rigibodys) body->SetIsKinematic(on);
}

// Undoes a ragdoll: physics lets go first, then the leftover speed is cleared, and last the parts
// return to the poses recorded in Awake. With physics still on, the restored pose could be pulled
// apart again.
void EnemyModel::standUp() {
    setKinematic(true);
    for (Rigidbody* body : m_rigibodys) body->SetVelocity(Vector3{});
    for (const PartPose& p : m_partPoses) p.part->SetLocalPositionAndRotation(p.position, p.rotation);
}

// SetData has to run first, because the tree, the warning and the weapon are all chosen from the
// enemy_type and weapon data it loads.
void EnemyModel::CreateEnemy(std::string_view enemyId) {
    SetData(enemyId);
    SetEnemyBehavior();
    CreateAlert();
    CreateWeapon();
    // The tests matter on a reused body: a second HitHand would subscribe again and show two
    // damage numbers for each hit.
    if (!gameObject().GetComponent<HitHand>()) gameObject().AddComponent<HitHand>();
    if (!gameObject().GetComponent<HandAttack>()) gameObject().AddComponent<HandAttack>();
    if (!gameObject().GetComponent<CureEnemy>()) gameObject().AddComponent<CureEnemy>();
    // Set last, so that SetData can tell a first life from a later one, when a tree and a weapon
    // are already in place.
    m_created = true;
}

// Starts a new life on this body, first or reused. The data is loaded before the layer, drop and
// drone steps, since those depend on the new row.
void EnemyModel::SetData(std::string_view enemyId) {
    // Cuts off what the earlier life still has on its timers, such as a pending Disappear; see
    // inThisLife.
    ++m_life;
    m_isDead = false;
    m_deadReported = false;
    m_zombieEnding = false;
    m_IsEscaped = false;
    m_loaded = false;
    m_enemyState = E_ENEMY_STATE::Normal;
    enemy_ID = std::string(enemyId);
    ActiveEffect(false);

    InitEnemyData();
    setSideLayer();
    SetDropItem();
    SetDropLuckyBag();

    // A body that died last life lies limp, perhaps with parts switched off by hit sparks.
    standUp();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(true);

    if (IsType(enemy_type, E_ENEMY_TYPE::UAV)) {
        // Made once and kept across lives. Death detaches it from the drone and switches it on, so
        // here it is hidden and hung back on its anchor.
        if (!m_ef_expolsion) m_ef_expolsion = EnemyEffects::Make("effect/ef_m009_uav_idle", nullptr);
        if (m_ef_expolsion) {
            m_ef_expolsion->SetActive(false);
            Transform* anchor = m_hitPoint ? &m_hitPoint->transform() : &transform();
            m_ef_expolsion->transform().SetParent(anchor, false);
            m_ef_expolsion->transform().SetLocalPosition(Vector3{});
            m_ef_expolsion->transform().SetLocalScale(Vector3::one());
        }
    } else if (m_navMeshAgent) {
        // Walkers begin with navigation off. A drone's agent is left as it is, here and in Stop.
        m_navMeshAgent->SetEnabled(false);
    }

    // The tree of the earlier life starts over from its declared values.
    if (m_created && m_behaviorTree) {
        m_behaviorTree->DisableBehavior();
        m_behaviorTree->variables().ResetToDefaults();
    }
    registerColliders();

    // Dead hides the plate, so a reused body must show it again and have it filled from the new
    // row.
    if (m_namep) {
        m_namep->SetActive(true);
        m_namep->Events().send<ev::ENEMY_NAME_CREATE>(*this);
    }
    // A rocket or charge loaded in the earlier life goes back to the pool.
    if (m_rpgGun) m_rpgGun->RemoveProjectile();
    if (m_shrapnelGun) m_shrapnelGun->PutAway();
    if (m_shooter) {
        // The gun's handles went with the earlier life.
        m_shooter->m_muzzle = Ref<GameObject>(m_muzzle);
        m_shooter->m_muzzleFlash = Ref<GameObject>(m_muzzleFlash);
        m_shooter->m_laser = Ref<GameObject>(m_laserOwner ? &m_laserOwner->gameObject() : nullptr);
        // In a first life CreateWeapon does this later, once the laser has been built.
        if (m_created) m_shooter->SetWeaponData(&gameObject());
    }
    ShowGunEffect(1);
    // Listeners find the data, pose and layer already reset, but CreateEnemy has yet to choose the
    // tree and weapon for the new row.
    gameObject().Events().send<ev::RESURGENCE>();
}

// Persons (the guarded, the fleeing, hostages) stand on the people's layer: enemy shots, blows
// and poison reach them as they reach the player, so a guarded person can be lost; the player's
// shots still do. A reused body takes the layer of its new row.
void EnemyModel::setSideLayer() {
    const Layers& layers = Layers::Get();
    const bool person = IsType(enemy_type, E_ENEMY_TYPE::PEOPLE) || IsType(enemy_type, E_ENEMY_TYPE::FLEEPEOPLE) ||
                        IsType(enemy_type, E_ENEMY_TYPE::SURRENDERPEOPLE);
    const int side = person ? layers.People : layers.Enemy;
    // Walks the whole hierarchy with an explicit stack, inactive objects included.
    std::vector<Transform*> open{&transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        GameObject& o = t->gameObject();
        // Both layers are tested so that the change works in either direction when a body is
        // reused. Objects on other layers keep theirs.
        if (o.layer() == layers.Enemy || o.layer() == layers.People) o.SetLayer(side);
        for (Transform* c : t->children()) open.push_back(c);
    }
}

void EnemyModel::InitEnemyData() {
    const auto& enemies = data::enemy::Instance();
    const std::string& id = enemy_ID;
    // A missing cell reads as "-1", the text other methods here test for as "none".
    const auto text = [&](std::string_view col) { return enemies.getById(id, col).value_or("-1"); };
    enemy_model = text("enemy_model");
    enemy_type = enemies.getIntById(id, "enemy_type");
    enemy_name = text("enemy_name");
    enemy_LV = text("enemy_LV");
    enemy_HP = enemies.getFloatById(id, "enemy_HP");
    enemy_CurrentHp = enemy_HP;
    enemy_def = enemies.getFloatById(id, "enemy_def");
    enemy_speed = enemies.getFloatById(id, "enemy_speed");
    enemy_atk = enemies.getFloatById(id, "enemy_atk");
    enemyAI_ID = text("enemyAI_ID");
    wpn_all_ID = text("wpn_all_ID");
    item_power = enemies.getFloatById(id, "item_power");
    drop_ID = text("drop_ID");

    const auto& ai = data::enemyAI::Instance();
    // The timings come from the row named by enemyAI_ID, so that id has to be read before the
    // first call.
    const auto timing = [&](std::string_view col) { return ai.getFloatById(enemyAI_ID, col); };
    aim_lowerlimit = timing("aim_lowerlimit");
    aim_upperlimit = timing("aim_upperlimit");
    aim_reload = timing("aim_reload");
    aim_move = timing("aim_move");
    reload_yes = timing("reload_yes");
    reload_no = timing("reload_no");
    shot_lowerlimit = timing("shot_lowerlimit");
    shot_upperlimit = timing("shot_upperlimit");
    shot_stay = timing("shot_stay");
    shot_move = timing("shot_move");
    shot_fire = timing("shot_fire");
    shot_other = timing("shot_other");
    gap_lowerlimit = timing("gap_lowerlimit");
    gap_upperlimit = timing("gap_upperlimit");
    aim_crouch = timing("aim_crouch");
    shot_crouch = timing("shot_crouch");
    aim_delay_lowerlimit = timing("aim_delay_lowerlimit");
    aim_delay_upperlimit = timing("aim_delay_upperlimit");
    idle_lowerlimit = timing("idle_lowerlimit");
    idle_upperlimit = timing("idle_upperlimit");
    move_idle = timing("move_idle");
    aim_idle = timing("aim_idle");
    hurt_dodge = timing("hurt_dodge");
    atk_distance = timing("atk_distance");

    const auto& defense = data::defense::Instance();
    // The three shares come from row "1" for every enemy; the enemy's own enemy_def scales them in
    // the getters below.
    def_head = defense.getFloatById("1", "def_head");
    def_body = defense.getFloatById("1", "def_body");
    def_limbs = defense.getFloatById("1", "def_limbs");
    // Worked out again for this row: a reused body must not keep its earlier row's defence.
    enemy_def_head = enemy_def_body = enemy_def_limbs = 0;

    // Both records start from fresh objects, so nothing of an earlier weapon or item can remain
    // when the new row leaves something out.
    m_weaponData = WeaponData{};
    m_weaponData.LoadDataById(wpn_all_ID);
    m_itemData = ItemUseData{};
    m_itemData.LoadDataById(text("item_ID"));
    // The row's item_power scales both ends of the damage range: 10 to 20 with a power of 1.5
    // becomes 15 to 30. It works on freshly loaded values, so reuse does not compound it.
    m_itemData.item_damage_lower *= item_power;
    m_itemData.item_damage_upper *= item_power;
}

// The drop is rolled at spawn and kept in m_eDropItem; PlayerKilledHand merely announces it. The
// id is read again here, so the method depends on nothing but enemy_ID.
void EnemyModel::SetDropItem() {
    drop_ID = data::enemy::Instance().getById(enemy_ID, "drop_ID").value_or("-1");
    m_eDropItem = RollDropItem(data::drop::Instance(), drop_ID, random().Value());
}

void EnemyModel::SetDropLuckyBag() { m_eDropLuckyBag = LuckyBagDrop(data::drop_bless::Instance()); }

void EnemyModel::SetEnemyBehavior() {
    if (!m_behaviorTree || !treeSource()) return;
    // When the source returns the tree already in use, the early return below avoids swapping it
    // for itself.
    std::shared_ptr<const TreeAsset> tree = treeSource()(enemy_type);
    // No tree for the type: the one the prefab carries stays.
    if (!tree || tree == m_behaviorTree->tree()) return;
    // The tree is swapped while the behaviour is off and switched on again only if it was on
    // before, so this call does not start a waiting enemy.
    const bool wasOn = m_behaviorTree->enabled();
    if (m_behaviorTree->tree()) m_behaviorTree->SetEnabled(false);
    m_behaviorTree->SetTree(std::move(tree));
    if (wasOn) m_behaviorTree->SetEnabled(true);
}

void EnemyModel::CreateAlert() {
    std::string_view path;
    if (IsType(enemy_type, E_ENEMY_TYPE::BOSSSHOOTER) || IsType(enemy_type, E_ENEMY_TYPE::UAV) ||
        IsType(enemy_type, E_ENEMY_TYPE::SNIPE))
        path = EnemyEffects::kRedAlert;
    else if (IsType(enemy_type, E_ENEMY_TYPE::RPG))
        path = EnemyEffects::kYellowAlert;
    // Types without a path get no warning effect, and one made in an earlier life is kept instead
    // of adding another.
    if (path.empty() || m_firealert) return;
    Transform* anchor = !m_bodys.empty() ? &m_bodys.front()->transform() : &transform();
    m_firealert = EnemyEffects::Make(path, &anchor->gameObject());
    if (!m_firealert) return;
    // The effect is placed at the hand but stays a child of the first body part, so it moves with
    // the body and not with the hand.
    if (m_rhand) m_firealert->transform().SetPositionAndRotation(m_rhand->transform().position(), m_rhand->transform().rotation());
    m_firealert->SetActive(false);
}

// Drones and rocket men sound an alarm and send RPGALERT, the cowboy sends the event without the
// sound, and the other types show just their effect, if they have one.
void EnemyModel::PlayAlert() {
    if (IsType(enemy_type, E_ENEMY_TYPE::UAV) || IsType(enemy_type, E_ENEMY_TYPE::RPG)) {
        if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("fight_rpg_waring", m_Audio);
        EventBus::Global().send<ev::RPGALERT>();
    } else if (IsType(enemy_type, E_ENEMY_TYPE::COWBOY)) {
        EventBus::Global().send<ev::RPGALERT>();
    }
    if (!m_firealert) return;
    m_firealert->SetActive(true);
    for (ParticleEffect* p : m_firealert->GetComponentsInChildren<ParticleEffect>()) p->Play();
}

void EnemyModel::CreateWeapon() {
    if (!m_rhand) return;
    // handHoldsGun also keeps a reused body from getting a second gun, since a model added in an
    // earlier life is found in the hand.
    if (!m_weaponData.wpn_model.empty() && m_weaponData.wpn_model != "-1" && !handHoldsGun()) {
        const std::string path = "items/" + m_weaponData.wpn_model;
        if (!PrefabCache::Instance().Fetch(path)) {
            LogSystem::Logger::Error("Resources Can not find " + path);
        } else if (GameObject* gun = PrefabCache::Instantiate(path, &m_rhand->gameObject())) {
            gun->transform().SetLocalPositionAndRotation(Vector3{}, Quaternion::identity());
            // These two types keep the gun hidden. The cowboy shows the launcher instead, further
            // down.
            if (IsType(enemy_type, E_ENEMY_TYPE::COWBOY) || IsType(enemy_type, E_ENEMY_TYPE::UAV)) gun->SetActive(false);
        }
    }
    // Must precede SetWeaponData, as it may change wpn_type and it builds the sight the shooter is
    // given.
    CreateLaser();
    if (m_shooter) m_shooter->SetWeaponData(&gameObject());
    if (m_rpgGun && (IsType(enemy_type, E_ENEMY_TYPE::RPG) || IsType(enemy_type, E_ENEMY_TYPE::COWBOY)))
        m_rpgGun->gameObject().SetActive(true);
}

// A gun model the prefab already put in the hand (the launchers and the muzzle are not guns).
bool EnemyModel::handHoldsGun() const {
    for (Transform* child : m_rhand->transform().children()) {
        GameObject& obj = child->gameObject();
        if (&obj == m_muzzle || (m_rpgGun && &obj == &m_rpgGun->gameObject()) || &obj == m_shrapnelGunObj) continue;
        // Any mesh counts, hidden ones included, so a gun that CreateWeapon switched off is still
        // recognised.
        if (obj.GetComponentInChildren<MeshRenderer>(true)) return true;
    }
    return false;
}

void EnemyModel::CreateLaser() {
    // Snipers and rocket men aim with the laser of a sniper rifle.
    if (IsType(enemy_type, E_ENEMY_TYPE::SNIPE) || IsType(enemy_type, E_ENEMY_TYPE::RPG)) m_weaponData.wpn_type = 2;
    if (!m_laserOwner) return;
    // The hl:: is needed: inside this class the plain name finds the method itself and not the
    // free function.
    hl::CreateLaser(m_weaponData, &gameObject(), &m_laserOwner->gameObject());
    m_laserOwner->SetLaserScope();
    if (m_shooter) m_shooter->m_laser = Ref<GameObject>(&m_laserOwner->gameObject());
}

// Builds the gun on first use and returns the same one afterwards, or null without a right hand.
// Each call hangs it back in the hand, resets its pose and hides it, so the caller has to switch
// it on.
ShrapnelGun* EnemyModel::initShrapnelGun() {
    if (!m_rhand) return nullptr;
    if (!m_shrapnelGunObj) {
        m_shrapnelGunObj = GameObject::Create("ShrapnelGun", &m_rhand->gameObject());
        m_shrapnelGun = m_shrapnelGunObj->AddComponent<ShrapnelGun>();
    }
    m_shrapnelGunObj->transform().SetParent(&m_rhand->transform(), false);
    m_shrapnelGunObj->SetActive(false);
    m_shrapnelGunObj->transform().SetLocalPositionAndRotation(Vector3{}, Quaternion::Euler(90.0f, 90.0f, 0.0f));
    return m_shrapnelGun;
}

void EnemyModel::ShowGunEffect(int count) {
    if (m_shooter) m_shooter->ShowEffect(count);
    if (m_laserOwner) m_laserOwner->Shoot(count);
}

void EnemyModel::ActiveEffect(bool on) {
    // Inactive objects are searched too; otherwise an effect once hidden could not be found to be
    // shown again.
    for (InviccibleEffect* e : gameObject().GetComponentsInChildren<InviccibleEffect>(true)) e->gameObject().SetActive(on);
}

// ---------------------------------------------------------------------------- properties

void EnemyModel::SetEnemy_CurrentHp(float hp) {
    // The event goes out before the field changes, so a listener can still read the old value and
    // work out the difference. An unchanged value sends nothing, except zero: going from 0 to 0
    // reports again.
    if (enemy_CurrentHp != hp || hp == 0.0f) gameObject().Events().send<ev::CHANGEENEMYHP>(hp);
    enemy_CurrentHp = hp;
}

// Worked out on first use and then kept: an enemy_def of 20 with a share of 0.5 gives 10.
// InitEnemyData clears the three results, which makes the next call work them out for the new row.
// A result of zero is simply computed again each time.
float EnemyModel::Enemy_def_head() {
    if (enemy_def_head <= 0) enemy_def_head = enemy_def * def_head;
    return enemy_def_head;
}
float EnemyModel::Enemy_def_body() {
    if (enemy_def_body <= 0) enemy_def_body = enemy_def * def_body;
    return enemy_def_body;
}
float EnemyModel::Enemy_def_limbs() {
    if (enemy_def_limbs <= 0) enemy_def_limbs = enemy_def * def_limbs;
    return enemy_def_limbs;
}

float EnemyModel::GetAiFloatValue(std::string_view column) const {
    const auto text = data::enemyAI::Instance().getViewById(enemyAI_ID, column);
    if (text)
        if (const auto value = data::ParseFloat(*text)) return *value;
    // Reached both when the cell is missing and when its text is not a number; the caller gets 0
    // and the log tells which column was at fault.
    LogSystem::Logger::Error("enemyAI " + enemyAI_ID + " " + std::string(column) + " is not a number");
    return 0.0f;
}

std::string EnemyModel::GetAiStrValue(std::string_view column) const {
    const auto text = data::enemyAI::Instance().getViewById(enemyAI_ID, column);
    // A missing and an empty cell both become "-1", without a log entry.
    if (!text || text->empty()) return "-1";
    return std::string(*text);
}

int EnemyModel::GetItemValue() const { return data::enemy::Instance().getIntById(enemy_ID, "item_ID"); }

float EnemyModel::GetSkillFloatValue(std::string_view skillId, std::string_view column) {
    const float v = data::boss_skill::Instance().getFloatById(skillId, column);
    // A -1 from the table counts as no value and becomes 0, so a row that really holds -1 cannot
    // be told apart.
    return v == -1.0f ? 0.0f : v;
}

// ---------------------------------------------------------------------------- activity

void EnemyModel::ShowBody(bool shown) {
    // Works only when the animator sits on a child. Switching off the root would take this
    // component and the whole enemy with it, so in that case nothing happens and BodyShown reports
    // the root's own state.
    if (m_animator && &m_animator->gameObject() != &gameObject()) m_animator->gameObject().SetActive(shown);
}

bool EnemyModel::BodyShown() const {
    if (m_animator && &m_animator->gameObject() != &gameObject()) return m_animator->gameObject().activeSelf();
    return gameObject().activeInHierarchy();
}

void EnemyModel::Activate() {
    if (m_isDead) return;
    // Right after SetData both values are equal and, unless they are zero, no event goes out; an
    // enemy hurt before activation is refilled and the change is reported.
    SetEnemy_CurrentHp(enemy_HP);
    m_loaded = true;
    ShowBody(true);
    if (m_animator) m_animator->SetEnabled(true);
}

void EnemyModel::Attack() {
    if (m_shooter) m_shooter->Fire();
}

// A bomb zombie keeps its animator and its loaded flag, and a drone keeps its agent. For the
// others the animator must stop, or it would hold the limbs against the ragdoll.
void EnemyModel::Stop() {
    const bool bomb = IsType(enemy_type, E_ENEMY_TYPE::ZOMBIE_BOMB);
    const bool drone = IsType(enemy_type, E_ENEMY_TYPE::UAV);
    if (!drone && m_navMeshAgent) m_navMeshAgent->SetEnabled(false);
    if (!bomb && m_animator) m_animator->SetEnabled(false);
    if (!bomb) m_loaded = false;
}

// ---------------------------------------------------------------------------- death

void EnemyModel::Dead(int hitKind, DamageInfo& damage) {
    if (m_isDead) return;
    if (m_namep) m_namep->SetActive(false);
    ActiveEffect(false);
    // A bomb zombie plays its own end from its tree, which then blows it up (SelfDead). Without a
    // running tree nothing would ever end it, so it dies here like any other.
    if (IsType(enemy_type, E_ENEMY_TYPE::ZOMBIE_BOMB) && m_behaviorTree && m_behaviorTree->isRunning()) {
        // m_isDead stays false on this path, so SelfDead can still carry the death through when
        // the tree calls for it.
        m_zombieEnding = true;
        m_behaviorTree->SetVariable<int>("m_aiState", kZombieEndState);
        return;
    }
    // Has to come before pushBody: it makes the bodies non-kinematic, and a kinematic body does
    // not react to forces.
    basicDeadSequence();
    pushBody(hitKind, damage);
    PlayerKilledHand(hitKind, damage);
    reportDeadOnce();
}

// A death without a kill: no push, no kill count and no drop. The report goes out before the
// sequence, so it precedes any win or loss sent by deadHand; in BasicDead it follows.
void EnemyModel::SelfDead() {
    if (m_isDead) return;
    reportDeadOnce();
    basicDeadSequence();
}

void EnemyModel::BasicDead() {
    if (m_isDead) return;
    basicDeadSequence();
    reportDeadOnce();
}

void EnemyModel::basicDeadSequence() {
    // Set before any event is sent, so a handler that calls one of the death methods again returns
    // at once.
    m_isDead = true;
    Stop();
    playDeathVoice();
    inThisLife(0.1f, "GuideFinish", &EnemyModel::sendGuideFinish);
    inThisLife(0.15f, "DelaySendDeadGuide", &EnemyModel::DelaySendDeadGuide);
    setKinematic(false);
    releaseClaimedPoint();
    if (IsType(enemy_type, E_ENEMY_TYPE::UAV)) {
        ShowBody(false);
        if (m_ef_expolsion) {
            // The world pose is kept, so the effect stays where the drone was, and being detached
            // it remains visible although the body is hidden.
            m_ef_expolsion->transform().SetParent(nullptr, true);
            m_ef_expolsion->SetActive(true);
        }
    }
    RemoveSelf();
    // Goes to listeners on this object. The global event of the same type is sent by
    // reportDeadOnce.
    gameObject().Events().send<ev::ENEMYDEAD_Model>(*this);
    deadHand();
    // Nothing stays loaded in a dead hand.
    if (m_rpgGun) m_rpgGun->RemoveProjectile();
    if (m_shrapnelGun) m_shrapnelGun->RemoveProjectile();
}

// What this death means for the mode.
void EnemyModel::deadHand() {
    switch (static_cast<E_ENEMY_TYPE>(enemy_type)) {
        // This type is there to be stopped, so its death wins; the death of a person in the next
        // cases loses.
        case E_ENEMY_TYPE::ESCAPEENMEY: SendGlobalOutcome(*this, true); break;
        case E_ENEMY_TYPE::PEOPLE:
        case E_ENEMY_TYPE::FLEEPEOPLE:
        case E_ENEMY_TYPE::SURRENDERPEOPLE:
            // A dead hostage leaves nothing to count down to.
            if (IsType(enemy_type, E_ENEMY_TYPE::SURRENDERPEOPLE)) CountDownCtrl::Instance().CloseAll();
            SendGlobalOutcome(*this, false);
            break;
        case E_ENEMY_TYPE::KIDNAP:
            // His threat dies with him: the count-down must not end the freed hostage.
            CountDownCtrl::Instance().Close(&gameObject());
            // The kidnapper's tree holds his hostage in "SurrenderGo". If the tree, the hostage or
            // the hostage's own tree is absent, nobody is set free and the death simply goes on.
            if (m_behaviorTree)
                if (GameObject* hostage = m_behaviorTree->variables().GetObject("SurrenderGo"))
                    if (auto* tree = hostage->GetComponentInChildren<BehaviorTree>(true))
                        tree->SetVariable<int>("m_aiState", kHostageFreedState);
            break;
        case E_ENEMY_TYPE::KINGSHIELD:
        case E_ENEMY_TYPE::COWBOY:
        case E_ENEMY_TYPE::BOSSSHOOTER:
            // A boss's death wins the level only in boss mode and outside the infinite mode;
            // elsewhere it just hides the panel.
            if (GlobalData::Instance().m_curModeType != EN_MODETYPE::E_Infinite && CurrentGameMode() == E_MODE::BOSS)
                SendGlobalOutcome(*this, true);
            // Current is used and not Get, which would build a panel merely to hide it.
            if (BossUIMgr* panel = BossUIMgr::Current()) panel->SetVisible(false);
            if (m_behaviorTree) m_behaviorTree->SetVariable<float>("m_TimeCount", 0.0f);
            break;
        default: break;
    }
}

void EnemyModel::pushBody(int hitKind, DamageInfo& damage) {
    if (hitKind == kExplosionHitKind) {
        const Transform* item = damage.AttackItem();
        // With no attacking object the blast is centred on the enemy itself.
        const Vector3 at = item ? item->position() : transform().position();
        for (BodyPoint* part : m_bodys)
            if (auto* body = part->gameObject().GetComponent<Rigidbody>()) body->AddExplosionForce(1000.0f, at, 10.0f, 3.0f);
        return;
    }
    // Kinds above the explosion one give no push, so the body just collapses.
    if (hitKind > kExplosionHitKind) return;
    const Camera* cam = Camera::main();
    const Vector3 from = cam ? cam->transform().position() : Vector3{};
    // The push runs from the camera toward the hit point, or from the world origin when there is
    // no main camera.
    const Vector3 d = (damage.GetHit().hit_pos - from).Normalized();
    float a = 1, b = 1;
    if (auto player = EventBus::Global().ask<ev::GETPLAYERDATA_Data>(); player && *player)
        if ((*player)->GetCurWeapon().wpn_type == 2) a = 1.5f, b = 2.5f;
    float m = 5, u = 2;
    if (hitKind == 2) m = 8, u = 4;
    else if (hitKind == 1) m = 6, u = 3;
    // The vertical part of the direction is dropped for a fixed lift, so a shot from above does
    // not press the body into the ground. With hit kind 2 and weapon type 2, m is 8, u is 4, a is
    // 1.5 and b is 2.5: a direction of (0.6, 0, 0.8) gives (12, 6, 16).
    const Vector3 impulse{d.x * m * b, a * u, d.z * m * b};
    for (BodyPoint* part : m_bodys)
        if (auto* body = part->gameObject().GetComponent<Rigidbody>()) body->AddForce(impulse, ForceMode::Impulse);
}

void EnemyModel::PlayerKilledHand(int, DamageInfo& damage) {
    if (!CountsAsPlayerKill(damage.Type())) return;
    const GameObject* struck = damage.GetHit().HitObject();
    // A player's explosion is shown as a head kill whatever it struck. Otherwise the struck object
    // must carry a HitPoint and lie on the Enemy layer, which rules out persons, whose parts are
    // on the people's layer.
    const bool head = damage.Type() == DamageType::PlayerExplosion ||
                      (struck && struck->GetComponent<HitPoint>() && struck->layer() == Layers::Get().Enemy);
    EventBus& bus = EventBus::Global();
    bus.send<ev::ENEMYDEAD_SHOW>(*this, head ? 1 : 0);
    // Counted before the death is booked: the last death decides the level, and a level is
    // never won without a kill.
    GameStatistics::addKillEnemyCount(1);
    // Books the death now, ahead of the drop events; the call at the end of Dead then does
    // nothing.
    reportDeadOnce();
    bus.send<ev::DROPITEM>(m_eDropItem);
    gameObject().Events().send<ev::DROPITEM>(m_eDropItem);
}

// The spawner books every death through this, whatever the cause: once per life.
void EnemyModel::reportDeadOnce() {
    if (m_deadReported) return;
    m_deadReported = true;
    EventBus::Global().send<ev::ENEMYDEAD_Model>(*this);
}

// An escape loses the level, once per life. It leaves m_isDead alone and books no death.
void EnemyModel::EscapeSucess() {
    if (m_IsEscaped) return;
    m_IsEscaped = true;
    SendGlobalOutcome(*this, false);
}

void EnemyModel::RemoveSelf() { inThisLife(kDisappearDelay, "Disappear", &EnemyModel::Disappear); }

void EnemyModel::Disappear() {
    // Physics is stopped before parking, so the limp body does not go on falling. The pose is
    // mended by the next SetData and the body shown again by Activate.
    setKinematic(true);
    ReuseCache::Park(&gameObject());
    ShowBody(false);
}

// Runs a method after a delay unless the body has begun another life by then. If life 3 schedules
// Disappear and the body is reused before it fires, m_life is 4, the numbers differ and the new
// enemy is not removed.
void EnemyModel::inThisLife(float delay, std::string method, void (EnemyModel::*fn)()) {
    const std::uint32_t life = m_life;
    TimerUtil::In(delay, TimerCall(this, std::move(method), [this, life, fn] {
                      if (m_life == life) (this->*fn)();
                  }));
}

void EnemyModel::sendGuideFinish() { EventBus::Global().send<ev::GUIDE_FINISH>(kGuideFinishStep); }

void EnemyModel::DelaySendDeadGuide() {
    // A "-1" means no tutorial step hangs on this death, and text that is not a number is ignored.
    // The longer delay lets GUIDE_FINISH go out before this GUIDE_START.
    if (m_killed != "-1") {
        if (const auto step = data::ParseInt(m_killed)) EventBus::Global().send<ev::GUIDE_START>(*step);
    }
}

void EnemyModel::playDeathVoice() {
    // No voice while time runs at less than half speed.
    if (Time::timeScale() < 0.5f) return;
    AudioMusicManager* audio = AudioMusicManager::Instance();
    if (!audio) return;
    const bool second = random().Range(0, 2) == 1;
    std::string_view name;
    // The model is tested before the type, so a shield king with model "2" would get a female
    // voice and not the boss's own.
    if (enemy_model == "2")
        name = second ? "player_femaledie2" : "player_femaledie1";
    else if (IsType(enemy_type, E_ENEMY_TYPE::KINGSHIELD))
        name = "BOSS_dw_die";
    else
        name = second ? "player_die2" : "player_die1";
    audio->PlayEffectByID(name, m_Audio);
}

void EnemyModel::releaseClaimedPoint() {
    PointList* claimed = GlobalVariables().Find<PointList>("m_allNextTarget");
    if (!claimed) return;
    // The list is shared by all trees. Removing this enemy's target frees the point for others; if
    // it was not claimed, the list stays as it is.
    const auto it = std::find(claimed->begin(), claimed->end(), m_nextTarget);
    if (it != claimed->end()) claimed->erase(it);
}

void EnemyModel::HitEffect(GameObject* part) {
    if (!part) return;
    const std::string_view name =
        IsType(enemy_type, E_ENEMY_TYPE::UAV) ? EnemyEffects::kDroneSpark : EnemyEffects::kHitSpark;
    if (GameObject* spark = PoolManager::Instance().Pool(EnemyEffects::kPool).Spawn(
            name, part->transform().position(), part->transform().rotation(), part))
        DecalManager::Instance().AddEffect(spark);
    // The struck part vanishes for the rest of this life; SetData switches the renderers on again.
    if (auto* r = part->GetComponent<MeshRenderer>()) r->SetEnabled(false);
}

// ---------------------------------------------------------------------------- hit reaction

bool HitHand::PushHurt(EnemyModel& enemy, int hitKind) {
    // A hit interrupts only these types, and below only a running tree in state 1, 11 or 12; in
    // any other case nothing is written and the result is false.
    if (enemy.enemy_type < 1 || enemy.enemy_type > 6) return false;
    BehaviorTree* tree = enemy.GetBehaviorTree();
    if (!tree || !tree->isRunning()) return false;
    Variables& v = tree->variables();
    const int state = v.Get<int>("m_aiState");
    if (state != 1 && state != 11 && state != 12) return false;
    // The interrupted state is saved before m_aiState is overwritten, so a hit in state 11 leaves
    // 11 in m_lastAiState. The timers are zeroed so the hurt state starts from its beginning.
    v.Set<int>("m_lastAiState", state);
    v.Set<float>("m_aiRandom", 0.0f);
    v.Set<float>("m_aniTime", 0.0f);
    v.Set<float>("m_aiTime", 0.0f);
    v.Set<int>("m_aiState", kHurtState);
    v.Set<int>("m_hit", hitKind);
    return true;
}

void HitHand::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::PLAYERHITENEMY>([this](int hitKind, float damage, Vector3 point) {
        EnemyEffects::ShowDamageNumber(point, damage, hitKind);
        // The number is shown for every hit, whether or not the hurt state is taken up.
        if (auto* enemy = GetComponent<EnemyModel>()) PushHurt(*enemy, hitKind);
    }));
    // A soldier boss's hit points drive the boss bar.
    m_subs.push_back(gameObject().Events().listen<ev::CHANGEENEMYHP>([this](float hp) {
        const auto* enemy = GetComponent<EnemyModel>();
        if (!enemy || !IsSoldierBossType(enemy->enemy_type)) return;
        // Get builds the panel, hidden, if this is the first need for it. The bar stores the value
        // but draws nothing until it has been given a maximum.
        if (BossKingBlood* bar = BossUIMgr::Get()->KingBlood()) bar->SetCur(hp);
    }));
}

void HitHand::OnDestroy() { m_subs.clear(); }

void RegisterEnemyModelComponents() {
    ComponentRegistry::Register<EnemyModel>("EnemyModel");
    ComponentRegistry::Register<HitHand>("HitHand");
    ComponentRegistry::Register<RightHand>("RightHand");
    ComponentRegistry::Register<InviccibleEffect>("InviccibleEffect");
    ComponentRegistry::Register<EffectOnEnemy>("EffectOnEnemy");
    ComponentRegistry::Register<ResoucesLoading>("ResoucesLoading");
    ComponentRegistry::Register<NamePlate>("NamePlate");
    RegisterBossUIComponents();
    // What the hand builds: the launchers and the weapon's sight and flash.
    ComponentRegistry::Register<RPGGun>("RPGGun");
    ComponentRegistry::Register<ShrapnelGun>("ShrapnelGun");
    ComponentRegistry::Register<LaserOwer>("LaserOwer");
    ComponentRegistry::Register<LaserScope>("LaserScope");
    ComponentRegistry::Register<MuzzleFlashOwer>("MuzzleFlashOwer");
    RegisterEnemyRoleComponents();
}

}  // namespace hl
