/*
 * Turns zombie attacks into damage, screen flashes and timed effects, mostly started by events. A
 * blow is cast forward from the attacker and sent as damage to what it meets. A burning patch
 * starts in CreateBomb, which takes a pooled object and sends it a record; ZombieBomb then blasts
 * at intervals until its time is spent and hands the object back. DebufDamage times poison on its
 * own object in the same way, both counting physics steps through stepPulse.
 */
#include "enemies/roles/ZombieParts.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "arena/BattlePool.h"
#include "arena/ColliderCache.h"
#include "arena/EnemyTypes.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "data/tables/Tables.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/model/ResoucesLoading.h"
#include "enemies/targeting/WaringEffect.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace hl {

// Columns are read in order, so with "-1" in skill_1 and matching skills in both others, the id
// from skill_2 is returned. Empty and "-1" cells are passed over before boss_skill is asked.
std::string ZombieSkillOfType(std::string_view enemyAiId, int skillType) {
    for (const char* column : {"skill_1", "skill_2", "skill_3"}) {
        const auto id = data::enemyAI::Instance().getById(enemyAiId, column);
        if (!id || id->empty() || *id == "-1") continue;
        if (data::boss_skill::Instance().getIntById(*id, "skill_type") == skillType) return *id;
    }
    return "-1";
}

// ---------------------------------------------------------------------------- melee

void HandAttack::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::HAND_ATTACK>([this](GameObject* attacker) { Strike(attacker); }));
}

bool HandAttack::Strike(GameObject* attacker) {
    m_attacker = attacker;
    if (!attacker) return false;
    const Transform& from = attacker->transform();
    // The cast starts from the attacker, not from this component's own object, and has the Players
    // layer as its mask; with a radius of 0.01 it is nearly a line.
    const auto hit = Physics::SphereCast(from.position() + Vector3{0, kHeight, 0}, kRadius, from.forward(), kReach,
                                         Layers::Get().Players);
    if (!hit || !hit->gameObject) return false;
    GameObject* receiver = ColliderCache::Instance().GetRootDamages(hit->gameObject.get());
    if (!receiver) return false;
    DamageInfo damage(attacker, DamageType::EnemyHand, &transform(), 0.0f);
    damage.GetHit().hit = hit->collider;
    damage.GetHit().hit_pos = hit->point;
    receiver->Events().send<ev::DAMAGE>(damage);
    // Says that the damage was sent, not how much the receiver took.
    return true;
}

// ---------------------------------------------------------------------------- screen flash

ZombiAttackEffect::Flash ZombiAttackEffect::For(int enemyType, int side) {
    // A side other than 1 counts as right: ZOMBIE_NM1 with side 2 gives rightImage and
    // Zombie_Male_Attack02.
    const bool left = side == kLeftSide;
    if (enemyType == static_cast<int>(E_ENEMY_TYPE::ZOMBIE_NM1))
        return {left ? "leftImage" : "rightImage", left ? "Zombie_Male_Attack01" : "Zombie_Male_Attack02"};
    if (enemyType == static_cast<int>(E_ENEMY_TYPE::ZOMBIE_NF1))
        return {left ? "leftImage" : "rightImage", left ? "Zombie_Female_Attack01" : "Zombie_Female_Attack02"};
    return {left ? "leftImageBig" : "rightImageBig", ""};
}

Image* ZombiAttackEffect::ImageNamed(std::string_view name) const {
    if (name == "leftImage") return m_image_left;
    if (name == "rightImage") return m_image_right;
    if (name == "leftImageBig") return m_image_leftBig;
    if (name == "rightImageBig") return m_image_rightBig;
    return nullptr;
}

void ZombiAttackEffect::Awake() {
    const auto find = [this](const char* name) -> Image* {
        Transform* t = transform().Find(name);
        Image* image = t ? t->gameObject().GetComponent<Image>() : nullptr;
        if (image) image->SetAlpha(0.0f);
        return image;
    };
    m_image_left = find("leftImage");
    m_image_right = find("rightImage");
    m_image_leftBig = find("leftImageBig");
    m_image_rightBig = find("rightImageBig");
    m_subs.push_back(EventBus::Global().listen<ev::SHOW_ZOMBIE_ATTACK>([this](EnemyModel& e, int side) { Show(e, side); }));
}

void ZombiAttackEffect::Show(EnemyModel& enemy, int side) {
    const Flash f = For(enemy.enemy_type, side);
    if (!f.sound.empty())
        if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID(f.sound, enemy.m_Audio);
    flash(ImageNamed(f.image));
}

void ZombiAttackEffect::flash(Image* image) {
    if (image) ShowAndFade(*image, kFlashAlpha, m_hitHideMaxTime);
}

// ---------------------------------------------------------------------------- burning ground

namespace {
enum class Pulse { Due, Wait, Ended };

// One physics step of a burning or a poison: a pulse every `gap` seconds until `total` runs out.
Pulse stepPulse(float& total, float& check, float gap, float dt) {
    // Tested before the time is lowered, so the step that uses up the total still pulses or waits,
    // and the next one reports the end. The caller must then stop by itself, since a spent total
    // gives Ended again on each later step.
    if (total <= 0) return Pulse::Ended;
    total -= dt;
    // A check that starts at 0 pulses on the first step. The pulsing step does not lower the new
    // gap: with a gap of 0.5 and a dt of 0.125, four waits separate two pulses.
    if (check <= 0) {
        check = gap;
        return Pulse::Due;
    }
    check -= dt;
    return Pulse::Wait;
}
}  // namespace

void ZombieBomb::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::ZOMBIEEXPLOSION_CREATE>(
        [this](Vector3 point, DamageType type, ItemUseData& record) { Begin(point, type, record); }));
}

void ZombieBomb::Begin(const Vector3& point, DamageType type, const ItemUseData& record) {
    // Numbers this use of the pooled object. The first use is 1, which keeps it apart from the
    // starting 0 of m_returnedUse, when nothing has been handed back yet.
    ++m_use;
    transform().SetPosition(point);
    m_itemData = record;
    m_damageType = type;
    m_totaltime = record.m_shot_time;
    // A full gap, not 0, because the blast() below already gives the first pulse.
    m_checktime = record.m_shot_gap;
    m_burning = true;
    blast();
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) {
        const std::string sound = std::string("Zombie_Bomb_Dead") + (Random::Global().Range(0, 2) == 0 ? "1" : "2");
        audio->PlayEffectByID(sound, gameObject().GetComponent<AudioSource>());
    }
    // A patch handed back meanwhile (its handle gone stale) or still burning (it goes back when the
    // burning ends) is left alone.
    const std::uint32_t use = m_use;
    const Ref<ZombieBomb> self(this);
    TimerUtil::In(kCleanUp, TimerCall("ZombieBombCleanUp", [self, use] {
                      if (ZombieBomb* bomb = self.get(); bomb && !bomb->m_burning) bomb->giveBack(use);
                  }));
}

void ZombieBomb::blast() {
    // A copy goes out, so a listener that writes to the record cannot change the later blasts.
    ItemUseData record = m_itemData;
    gameObject().Events().send<ev::EXPLOSION_CREATE>(m_damageType, record);
}

void ZombieBomb::giveBack(std::uint32_t use) {
    // A timer from use 3 is ignored once the object serves use 4, and a second return of the same
    // use is ignored too, so one use cannot put the object in the pool twice.
    if (use != m_use || m_returnedUse == use) return;
    m_returnedUse = use;
    ++m_returns;
    BattlePool::Despawn(&gameObject());
}

void ZombieBomb::FixedUpdate() {
    if (!m_burning) return;
    switch (stepPulse(m_totaltime, m_checktime, m_itemData.m_shot_gap, Time::fixedDeltaTime())) {
        case Pulse::Due: blast(); break;
        case Pulse::Ended:
            m_totaltime = m_itemData.m_shot_time;
            m_burning = false;
            giveBack(m_use);
            break;
        case Pulse::Wait: break;
    }
}

GameObject* CreateZombieBomb::CreateBomb(const BombRecord& record) {
    GameObject* bomb = BattlePool::Spawn(ZombieBomb::kPoolName, record.point, Quaternion::identity());
    if (!bomb) return nullptr;
    ItemUseData item;
    // Names the thrower's skill; DebufDamage looks up its pulse by the item_ID of the record it
    // gets.
    item.item_ID = ZombieSkillOfType(record.enemyAiId, 14);
    item.m_shot_gap = 0.5f;
    // Longer than the 3.5 s of kCleanUp, so the timer finds the patch still burning and the end of
    // the burning returns it.
    item.m_shot_time = 5.0f;
    item.item_range = 100.0f;
    item.item_damage_lower = item.item_damage_upper = 0.0f;
    item.item_type = 10;
    bomb->Events().send<ev::ZOMBIEEXPLOSION_CREATE>(record.point, DamageType::ZombieExplosion, item);
    return bomb;
}

// ---------------------------------------------------------------------------- poison

void DebufDamage::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::DEBUFF_CREATE_DamageItem>(
        [this](DamageInfo& damage, ItemUseData& record) { Begin(damage, record); }));
}

void DebufDamage::Begin(const DamageInfo& damage, const ItemUseData& record) {
    // Other damage types leave a running poison as it was.
    if (damage.Type() != DamageType::ZombieExplosion) return;
    m_itemData = record;
    const float pulse = EnemyModel::GetSkillFloatValue(record.item_ID, "param_3");
    // Equal bounds make the random draw below give this one value.
    m_itemData.item_damage_lower = m_itemData.item_damage_upper = pulse;
    m_damage = damage;
    m_damage.SetDamageF(Random::Global().Range(m_itemData.item_damage_lower, m_itemData.item_damage_upper));
    m_totaltime = record.m_shot_time;
    // A new poison replaces the running one and does not add to it; with 0 here, its first pulse
    // falls on the next physics step.
    m_checktime = 0;
    m_active = true;
}

void DebufDamage::FixedUpdate() {
    if (!m_active) return;
    switch (stepPulse(m_totaltime, m_checktime, m_itemData.m_shot_gap, Time::fixedDeltaTime())) {
        case Pulse::Due: {
            // Each pulse sends a fresh copy, so changes made by a receiver do not build up from
            // pulse to pulse.
            DamageInfo pulse = m_damage;
            gameObject().Events().send<ev::DAMAGE>(pulse);
            break;
        }
        case Pulse::Ended:
            // The poisoned player or enemy stays where it is: only the poison stops.
            m_totaltime = m_itemData.m_shot_time;
            m_active = false;
            break;
        case Pulse::Wait: break;
    }
}

void RegisterZombieComponents() {
    ComponentRegistry::Register<HandAttack>("HandAttack");
    ComponentRegistry::Register<ZombiAttackEffect>("ZombiAttackEffect");
    ComponentRegistry::Register<ZombieBomb>("ZombieBomb");
    ComponentRegistry::Register<CreateZombieBomb>("CreateZombieBomb");
    ComponentRegistry::Register<DebufDamage>("DebufDamage");
}

}  // namespace hl
