// The special roles' tasks: kidnappers and their hostages, the bomb carrier, the bomb zombie and
// the venom thrower, and the gun turrets.
#include <string>

#include "arena/BattlePool.h"
#include "battle/flow/GameModeManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "data/EventName.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/model/ResoucesLoading.h"
#include "enemies/roles/BombModel.h"
#include "enemies/roles/Cannon.h"
#include "enemies/roles/CountDown.h"
#include "enemies/roles/ZombieParts.h"
#include "enemies/targeting/PathHandle.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/bt/BehaviorTree.h"

namespace hl::ai {
namespace {

// Supplies the tree tasks of the special roles. The kidnap tasks look the hostage up through the
// wave table on each run and steer him by writing variables into his own tree, so kidnapInit has
// to store KidnapGO before SurrenderInit starts. The zombie tasks take an object from BattlePool
// and set it going with an event that carries its data. The turret tasks build on CannonTask,
// which finds the Cannon once and hands it to each Update, so they work without an EnemyModel.
constexpr int kTakenState = 1;
// Both states go into the hostage's m_aiState: 1 when kidnapInit links the pair, 2 when DelayKill
// starts the threat.
constexpr int kThreatenedState = 2;
constexpr float kVenomSpeed = 30.0f;
constexpr std::string_view kVenomPool = "SprayVenom";
constexpr int kExplosionSkill = 13;

// ---------------------------------------------------------------------------- kidnap

// The person the wave table gives the kidnapper as hostage; null for none (an id of 0 or less).
EnemyModel* hostageOf(const EnemyModel& kidnapper) {
    // Nothing is cached, so each task that calls this has to handle null again, even after
    // kidnapInit has succeeded.
    const int id = GameModeManager::GetKidnapId(kidnapper.ID);
    if (id <= 0) return nullptr;
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    // The spawner is asked with text, so an id of 12 is looked up as "12". A missing spawner
    // counts as no hostage.
    return spawner ? spawner->GetPeople(std::to_string(id)) : nullptr;
}

// Writes into the given person's tree, not the tree of the running task. A person without a tree
// is passed over.
void setState(EnemyModel& person, int state) {
    if (BehaviorTree* tree = person.GetBehaviorTree()) tree->SetVariable<int>("m_aiState", state);
}

// Links the pair in both directions: the hostage's tree gets the kidnapper as KidnapGO, and the
// kidnapper's own tree gets the hostage as SurrenderGo.
class kidnapInit final : public EnemyAction {
public:
    static void Describe(TaskFields<kidnapInit>& f) { f.Uses<Ref<GameObject>>("SurrenderGo"); }
    TaskStatus Update() override {
        // Both checks come before the first write, so a failed run leaves the two trees unchanged
        // and can simply be repeated.
        if (!enemy()->Loaded()) return TaskStatus::Failure;
        EnemyModel* hostage = hostageOf(*enemy());
        if (!hostage) return TaskStatus::Failure;
        setState(*hostage, kTakenState);
        if (BehaviorTree* tree = hostage->GetBehaviorTree()) tree->variables().SetObject("KidnapGO", &enemy()->gameObject());
        vars().SetObject("SurrenderGo", &hostage->gameObject());
        return TaskStatus::Success;
    }
};

class KidnapPeople final : public EnemyAction {
public:
    static void Describe(TaskFields<KidnapPeople>& f) { f.Uses<Vector3>("m_nextTarget").Uses<Vector3>("m_lastTarget"); }
    TaskStatus Update() override {
        EnemyModel* hostage = hostageOf(*enemy());
        if (!hostage) return TaskStatus::Failure;
        const Transform& t = hostage->transform();
        // One unit behind the hostage, following the way he faces: at (5, 0, 5) with no rotation
        // the point is (5, 0, 4).
        const Vector3 behind = t.position() + t.rotation() * Vector3{0, 0, -1};
        setNextTarget(vars(), behind);
        // The same point is stored as next and last, so IsLastPoint holds for the kidnapper at
        // once.
        vars().Set<Vector3>("m_lastTarget", behind);
        return TaskStatus::Success;
    }
};

// The kidnapper's threat: a count-down of his item_power seconds over the hostage's head. When it
// runs out the hostage is killed; his own death closes it first.
class DelayKill final : public EnemyAction {
public:
    TaskStatus Update() override {
        EnemyModel* hostage = hostageOf(*enemy());
        if (!hostage) return TaskStatus::Failure;
        enemy()->transform().LookAt(hostage->transform().position());
        setState(*hostage, kThreatenedState);
        // Falls back to the hostage's own transform when he has no hit point. The count-down is
        // then placed half a unit above that.
        const Transform& head = hostage->m_hitPoint ? hostage->m_hitPoint->transform() : hostage->transform();
        CountDownView* view = CountDownCtrl::Instance().Create(enemy()->Item_power(), head.position() + Vector3{0, 0.5f, 0},
                                                               &enemy()->gameObject());
        // Without a view there is no count-down and nobody is killed by this task, but the tree
        // still goes on.
        if (!view) return TaskStatus::Success;
        // The callback runs seconds later, when the hostage or the view may be gone, so it gets
        // Refs to ask again instead of raw pointers.
        const Ref<EnemyModel> victim(hostage);
        const Ref<CountDownView> shown(view);
        view->m_onTimeover.push_back([victim, shown] {
            if (CountDownView* v = shown.get()) v->m_onTimeover.clear();
            EnemyModel* h = victim.get();
            // The death tells the hostage's object ("EnemyDead"), and the mode the level is lost.
            if (h && !h->IsDead()) h->BasicDead();
        });
        return TaskStatus::Success;
    }
};

// The hostage's side of the link. KidnapGO is read only in OnStart, so a kidnapper stored later is
// not noticed until the task starts again.
class SurrenderInit final : public EnemyAction {
public:
    static void Describe(TaskFields<SurrenderInit>& f) { f.Uses<Ref<GameObject>>("KidnapGO"); }
    void OnStart() override { m_kidnapper = Ref<GameObject>(variables().GetObject("KidnapGO")); }
    TaskStatus Update() override { return TaskStatus::Success; }
    GameObject* kidnapper() const { return m_kidnapper.get(); }

private:
    Ref<GameObject> m_kidnapper;
};

class PlantBomb final : public EnemyAction {
public:
    TaskStatus Update() override {
        BombModel::Plant(*enemy());
        return TaskStatus::Success;
    }
};

// ---------------------------------------------------------------------------- zombies

// Runs once when entered: the bomb zombie blows up with its skill of type 13 and goes; without one
// it dies like any other enemy, so a wave with it can still be won.
class AcZombieExplosion final : public EnemyAction {
public:
    // All the work is done here and Update only reports success, so repeated Updates cannot spawn
    // a second bomb. The IsDead check covers a task entered again after the death.
    void OnStart() override {
        EnemyModel* e = enemy();
        if (!e || e->IsDead()) return;
        const std::string skill = ZombieSkillOfType(e->enemyAI_ID, kExplosionSkill);
        const auto id = data::ParseInt(skill);
        // Text that is no number, zero and negative ids all count as having no such skill.
        if (!id || *id <= 0) {
            e->BasicDead();
            e->m_loaded = false;
            return;
        }
        // Taken while the zombie is still in place, because its position decides where the bomb
        // appears. That is why SelfDead and Disappear come last.
        GameObject* bomb = BattlePool::Spawn(ZombieBomb::kPoolName, e->transform().position(), Quaternion::identity());
        // When the pool gives nothing, the zombie still dies and disappears, only without an
        // explosion.
        if (bomb) {
            // The skill's values travel in an item record, the form in which the event takes them.
            ItemUseData record;
            record.item_ID = skill;
            record.m_shot_gap = EnemyModel::GetSkillFloatValue(skill, "param_5");
            record.m_shot_time = EnemyModel::GetSkillFloatValue(skill, "param_4");
            record.item_range = EnemyModel::GetSkillFloatValue(skill, "param_1");
            // Both bounds get the same value, so the damage has no spread: a param_2 of 80 gives
            // the range 80 to 80.
            record.item_damage_lower = record.item_damage_upper = EnemyModel::GetSkillFloatValue(skill, "param_2");
            record.item_type = 10;
            bomb->Events().send<ev::ZOMBIEEXPLOSION_CREATE>(bomb->transform().position(), DamageType::ZombieExplosion,
                                                            record);
        }
        e->SelfDead();
        e->Disappear();
        e->m_loaded = false;
    }
    TaskStatus Update() override { return TaskStatus::Success; }
};

// Spits from the zombie's hit point, or from its transform without one, at the place where the aim
// target is now.
class AcSprayVenom final : public EnemyAction {
public:
    static void Describe(TaskFields<AcSprayVenom>& f) { f.Uses<Ref<GameObject>>("m_aimTarget"); }
    TaskStatus Update() override {
        GameObject* target = vars().GetObject("m_aimTarget");
        if (!target) return TaskStatus::Failure;
        const Transform& head = enemy()->m_hitPoint ? enemy()->m_hitPoint->transform() : enemy()->transform();
        GameObject* venom = BattlePool::Spawn(kVenomPool, head.position(), head.rotation());
        // An empty pool counts as success, so the tree goes on without a shot.
        if (!venom) return TaskStatus::Success;
        // The target's position is fixed at launch, so the venom does not follow a target that
        // walks away.
        PathHandleinfo info{target->transform().position(), kVenomSpeed};
        // Holds the zombie's id and the landing point by value, because the bomb is made at
        // landing, when the zombie may no longer exist.
        const CreateZombieBomb::BombRecord record{enemy()->enemyAI_ID, info.m_target};
        const PathCallback land = [record](GameObject*) { CreateZombieBomb::CreateBomb(record); };
        venom->Events().send<ev::DOPATHHANDLE>(info, land, nullptr);
        return TaskStatus::Success;
    }
};

// ---------------------------------------------------------------------------- turrets

// A turret's task: the Cannon on the tree's object (a scene turret has no EnemyModel).
template <class Base>
class CannonTask : public Base {
public:
    // Looked up once, when the task awakes. The explicit this-> is needed because Base is a
    // template parameter.
    void OnAwake() final { m_cannon = this->gameObject().template GetComponentInParent<Cannon>(true); }
    // Handles the missing Cannon in one place, so subclasses get a reference and need no check.
    // Being final, it leaves them only Update(Cannon&) to fill in.
    TaskStatus OnUpdate() final { return m_cannon ? Update(*m_cannon) : TaskStatus::Failure; }

protected:
    virtual TaskStatus Update(Cannon& cannon) = 0;
    Variables& vars() const { return this->variables(); }
    // A timer variable's begin: fails while it runs.
    TaskStatus Begin(std::string_view var, float seconds) {
        // Tests only for a value above zero and does not compare with Task::Now(). A deadline that
        // has passed still blocks a new begin until the variable is set back to zero or less.
        if (vars().template Get<float>(var) > 0) return TaskStatus::Failure;
        // Stores a point in time, not the number of seconds.
        vars().template Set<float>(var, DeadlineIn(Task::Now(), seconds));
        return TaskStatus::Success;
    }

private:
    Cannon* m_cannon = nullptr;
};

// Holds the tree back until the turret has loaded.
class AICannonInit final : public CannonTask<ConditionalTask> {
public:
    bool m_IsShowGun = false;
    static void Describe(TaskFields<AICannonInit>& f) { f.Field("m_IsShowGun", &AICannonInit::m_IsShowGun); }
    TaskStatus Update(Cannon& c) override { return c.Loaded() ? TaskStatus::Success : TaskStatus::Failure; }
};

// A condition that also acts: with a target in scan it switches the turret to S_Scan, and without
// one it leaves the state alone.
class AcScan final : public CannonTask<ConditionalTask> {
public:
    TaskStatus Update(Cannon& c) override {
        if (!c.GetScanTarget()) return TaskStatus::Failure;
        c.ChangeCannonState(CannonState::S_Scan);
        return TaskStatus::Success;
    }
};

// The state is fixed at compile time, so each state needs a registration of its own. AcCannonAct
// takes it from a field instead.
template <CannonState State>
class CannonStateTask final : public CannonTask<ActionTask> {
public:
    TaskStatus Update(Cannon& c) override {
        c.ChangeCannonState(State);
        return TaskStatus::Success;
    }
};

class AcCannonAct final : public CannonTask<ActionTask> {
public:
    CannonState m_actType = CannonState::S_None;
    static void Describe(TaskFields<AcCannonAct>& f) { f.Field("m_actType", &AcCannonAct::m_actType); }
    TaskStatus Update(Cannon& c) override {
        c.ChangeCannonState(m_actType);
        return TaskStatus::Success;
    }
};

// Succeeds on any turret. It can fail only through CannonTask, when there is no Cannon.
class IsCheckedTarget final : public CannonTask<ConditionalTask> {
public:
    TaskStatus Update(Cannon&) override { return TaskStatus::Success; }
};

class SetCannonAiTimeBegin final : public CannonTask<ActionTask> {
public:
    // Shares its name with the tree variable but is separate from it: this is a configured length
    // in seconds, while the variable holds the running deadline.
    float m_aiTime = 0;
    std::string m_lowtime, m_uppertime;
    static void Describe(TaskFields<SetCannonAiTimeBegin>& f) {
        f.Field("m_aiTime", &SetCannonAiTimeBegin::m_aiTime)
            .Field("m_lowtime", &SetCannonAiTimeBegin::m_lowtime)
            .Field("m_uppertime", &SetCannonAiTimeBegin::m_uppertime)
            .Uses<float>("m_aiTime");
    }
    TaskStatus Update(Cannon& c) override {
        return Begin("m_aiTime", m_lowtime.empty() ? m_aiTime : static_cast<float>(c.getValueByName(m_uppertime)));
    }
};

// The pause between shots, worked out from the weapon's fire rate. The rate is read at each begin,
// so a change takes effect with the next shot.
class SetCannonAttackTimeBegin final : public CannonTask<ActionTask> {
public:
    static void Describe(TaskFields<SetCannonAttackTimeBegin>& f) { f.Uses<float>("m_aniTime"); }
    TaskStatus Update(Cannon& c) override { return Begin("m_aniTime", ShotInterval(c.GetWeaponData().Weapon_fire_rate())); }
};

// The cool-down length comes from the turret's shot_gap value, read afresh at each begin.
class SetCannonCdTimeBegin final : public CannonTask<ActionTask> {
public:
    static void Describe(TaskFields<SetCannonCdTimeBegin>& f) { f.Uses<float>("m_cdTime"); }
    TaskStatus Update(Cannon& c) override { return Begin("m_cdTime", static_cast<float>(c.getValueByName("shot_gap"))); }
};

}  // namespace

// The string is the key a task is registered under. CannonStateTask appears twice, as AcCannonAim
// and AcCannonFire.
void RegisterRoleTasks() {
    TaskRegistry::Register<kidnapInit>("kidnapInit");
    TaskRegistry::Register<KidnapPeople>("KidnapPeople");
    TaskRegistry::Register<DelayKill>("DelayKill");
    TaskRegistry::Register<SurrenderInit>("SurrenderInit");
    TaskRegistry::Register<PlantBomb>("PlantBomb");
    TaskRegistry::Register<AcZombieExplosion>("AcZombieExplosion");
    TaskRegistry::Register<AcSprayVenom>("AcSprayVenom");
    TaskRegistry::Register<AICannonInit>("AICannonInit");
    TaskRegistry::Register<AcScan>("AcScan");
    TaskRegistry::Register<CannonStateTask<CannonState::S_Aim>>("AcCannonAim");
    TaskRegistry::Register<CannonStateTask<CannonState::S_Fire>>("AcCannonFire");
    TaskRegistry::Register<AcCannonAct>("AcCannonAct");
    TaskRegistry::Register<IsCheckedTarget>("IsCheckedTarget");
    TaskRegistry::Register<SetCannonAiTimeBegin>("SetCannonAiTimeBegin");
    TaskRegistry::Register<SetCannonAttackTimeBegin>("SetCannonAttackTimeBegin");
    TaskRegistry::Register<SetCannonCdTimeBegin>("SetCannonCdTimeBegin");
}

}  // namespace hl::ai
