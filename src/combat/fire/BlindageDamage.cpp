/*
 * Gives cover barriers their hit points and takes bullet damage off them until they break. The
 * group component reads one value from the settings row of the current level and pushes it into
 * the barriers below it, on waking and again on each new level. A barrier listens for damage on
 * its own object's event bus, drops attack types that do not count against it, and has BattleUtil
 * work out the loss. A broken barrier is hidden rather than destroyed, so the group can find it
 * and show it again.
 */
#include "combat/fire/BlindageDamage.h"

#include <algorithm>
#include <string>

#include "arena/AudioMusicManager.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderData.h"

namespace hl {

namespace {
// The random bonus is a whole number from 0 to 4: an attack of 20 without multipliers takes 20 to
// 24 points.
constexpr int kBarrierBonusBelow = 5;
constexpr std::string_view kHitSounds[] = {"hit_cover1", "hit_cover2"};

// The current level's settings row: endless_level in the endless mode, level otherwise.
float levelRowValue(std::string_view column) {
    const GlobalData& global = GlobalData::Instance();
    if (global.m_curModeType == EN_MODETYPE::E_Infinite)
        return data::endless_level::Instance().getFloatById(std::to_string(global.InfiniteLevelCount), column);
    return data::level::Instance().getFloatById(std::to_string(global.m_levelNum), column);
}
}  // namespace

// ---------------------------------------------------------------- BlindageHP

void BlindageHP::Awake() {
    m_hp = ReadHp();
    m_onNewLevel = EventBus::Global().listen<ev::NEWLEVEL>([this] {
        m_hp = ReadHp();
        Restore();
    });
    // Inactive barriers are included. A barrier that woke before the group has only taken the
    // default, and this call corrects it.
    for (BlindageDamage* b : gameObject().GetComponentsInChildren<BlindageDamage>(true)) b->SetMaxHp(m_hp);
}

void BlindageHP::OnDestroy() { m_onNewLevel.reset(); }

float BlindageHP::ReadHp() const {
    const std::string_view name = gameObject().name();
    std::string_view column;
    if (name.starts_with(kEnemyGroup)) column = "enemy_blindageHP";
    else if (name.starts_with(kPlayerGroup)) column = "player_blindageHP";
    else return kDefaultHp;
    const float v = levelRowValue(column);
    return v > 0.0f ? v : kDefaultHp;
}

void BlindageHP::Restore() {
    // The search must include inactive objects, because a broken barrier is one. Hit points are
    // refilled before the barrier is shown.
    for (BlindageDamage* b : gameObject().GetComponentsInChildren<BlindageDamage>(true)) {
        b->SetMaxHp(m_hp);
        b->gameObject().SetActive(true);
    }
}

// ---------------------------------------------------------------- BlindageDamage

void BlindageDamage::Awake() {
    // If the group has not woken yet, this reads its default, and the group's own Awake later
    // pushes the real value.
    if (BlindageHP* group = gameObject().GetComponentInParent<BlindageHP>(true)) SetMaxHp(group->hp());
    m_subs.push_back(gameObject().Events().listen<ev::DAMAGE>([this](DamageInfo& d) { Damage(d); }));
    ColliderCache& cache = ColliderCache::Instance();
    // Colliders on child objects are registered with the barrier as owner, since the damage
    // listener sits here.
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) cache.Add(*c, &gameObject());
}

void BlindageDamage::OnDestroy() { m_subs.clear(); }

void BlindageDamage::SetMaxHp(float hp) {
    m_maxHp = hp > 0.0f ? hp : BlindageHP::kDefaultHp;
    m_currentHp = m_maxHp;
    m_broken = false;
}

bool BlindageDamage::Counts(DamageType type) const {
    const Transform* parent = transform().parent();
    const bool stone = parent && parent->gameObject().name() == kStoneParent;
    if (stone) return type == DamageType::EnemyBullet;
    return type == DamageType::PlayerBullet || type == DamageType::PartnerBullet;
}

void BlindageDamage::GetDamage(DamageInfo& damage, AttackStu& stu) {
    BattleUtil& util = BattleUtil::Instance();
    util.GetAttackStu(damage, stu);
    damage.m_damageF = util.FinalDamage(stu, 0.0f, kBarrierBonusBelow);
}

void BlindageDamage::Damage(DamageInfo& damage) {
    // The broken flag stops further hits from playing the break sound and sending the guide step
    // again before SetMaxHp clears it.
    if (m_broken || !Counts(damage.m_type)) return;
    AttackStu stu;
    GetDamage(damage, stu);
    if (damage.m_damageF > 0.0f) m_currentHp = std::max(m_currentHp - damage.m_damageF, 0.0f);
    AudioMusicManager* audio = AudioMusicManager::Instance();
    AudioSource* source = gameObject().GetComponentInParent<AudioSource>();
    if (m_currentHp > 0.0f) {
        if (audio) {
            const int pick = Random::Global().Range(0, 2);
            audio->PlayEffectByID(kHitSounds[pick], source, kHitSoundDelay);
        }
        return;
    }
    m_broken = true;
    if (audio) audio->PlayEffectByID(kBreakSound, source);
    // Listeners of the guide event may destroy this barrier, so it is checked before its members
    // are touched again.
    const Ref<GameObject> self(&gameObject());
    EventBus::Global().send<ev::GUIDE_START>(kBreakGuideStep);
    if (!self) return;
    // The break effect hangs under the parent, so hiding the barrier does not hide the effect.
    if (Transform* parent = transform().parent()) {
        if (Transform* boom = parent->Find("ef_yanti_posui")) {
            if (auto* fx = boom->gameObject().GetComponent<ParticleEffect>()) fx->Play();
        }
    }
    gameObject().SetActive(false);
    Broken();
}

}  // namespace hl
