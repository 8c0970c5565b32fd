/*
 * Turns an EXPLOSION_CREATE event on its own object into one area strike. Create copies the
 * record, rolls the damage, spawns the pooled effect and passes the damage, radius and layer mask
 * to AttackMulti, whose result it returns. The static lookups for mask, effect and level
 * multiplier read nothing from the object. The type, record, radius and damage of the latest blast
 * stay in the fields.
 */
#include "combat/items/Explosion.h"

#include "arena/AudioMusicManager.h"
#include "arena/BattlePool.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/fire/BattleUtil.h"
#include "data/CSVReader.h"
#include "data/EventName.h"
#include "data/GameDefine.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/pool/ObjectPool.h"

namespace hl {

namespace {
constexpr float kEffectLife = 5.0f;
}

void Explosion::Awake() {
    m_subs.push_back(gameObject().Events().listen<ev::EXPLOSION_CREATE>(
        [this](DamageType type, ItemUseData& record) { Create(type, &record); }));
}

std::uint32_t Explosion::MaskFor(DamageType type) {
    const Layers& l = Layers::Get();
    switch (type) {
        case DamageType::EnemyExplosion: return l.EnemyBlockers;
        case DamageType::PlayerExplosion: return l.PlayerBlockers;
        case DamageType::OilExplosion: return Layers::Mask({l.Enemy});
        case DamageType::MineExplosion: return l.BulletBlockers;
        case DamageType::AllExplosion: return Layers::Mask({l.People, l.Enemy, l.Police});
        case DamageType::ZombieExplosion: return Layers::Mask({l.Police, l.People});
        default: return l.BulletBlockers;
    }
}

std::string_view Explosion::EffectFor(int itemType) {
    switch (itemType) {
        case 1:
        case 5: return "ef_Youqitong_baozha";
        case 8:
        // An empty name means no effect object, and therefore no sound either, because Create
        // plays the sound on the effect's AudioSource.
        case 10: return {};
        case 9: return "ef_quanpingbaozha";
        default: return "ef_huojiantong_baozha";
    }
}

float Explosion::LevelItemsMultiply() {
    const EnemyBornManager* spawner = EnemyBornManager::Instance();
    const data::CSVReader* level = spawner ? spawner->GetLevelData() : nullptr;
    // With no spawner or no level data the blast keeps its rolled damage.
    if (!level) return 1.0f;
    const float v = level->getFloatById(spawner->GetLevelId(), "items_multiply");
    // An empty cell reads as -1 or 0; neither should cancel or invert the blast.
    return v > 0.0f ? v : 1.0f;
}

std::vector<GameObject*> Explosion::Create(DamageType type, const ItemUseData* record) {
    m_ExplosionType = type;
    // The event handler passes the address of a reference, so this test serves direct callers.
    // With a null record only the type is stored and nothing is struck.
    if (!record) return {};
    m_itemData = *record;
    m_Radius = m_itemData.Item_range();
    // One draw per blast: the single rolled value goes into the DamageInfo used for the whole
    // strike.
    m_damageF = BattleUtil::Instance().random().Range(m_itemData.Item_damage_lower(), m_itemData.Item_damage_upper()) *
                m_itemData.AddFactor();

    GameObject* effect = nullptr;
    if (const std::string_view name = EffectFor(m_itemData.Item_type()); !name.empty()) {
        effect = BattlePool::Spawn(name, transform().position(), transform().rotation());
        if (effect) {
            effect->transform().SetLocalEulerAngles(m_rotation);
            // The return is timed 5 s ahead, so the effect can still be used for the sound further
            // down.
            BattlePool::Pool().Despawn(effect, kEffectLife);
        }
    }

    // Has to come before the DamageInfo is built from m_damageF. A roll of 100 with items_multiply
    // 1.5 strikes with 150; other explosion types stay at 100.
    if (type == DamageType::PlayerExplosion) m_damageF *= LevelItemsMultiply();
    const DamageInfo damage(&gameObject(), type, &transform(), m_damageF);
    auto struck = BattleUtil::Instance().AttackMulti(damage, m_Radius, MaskFor(type), &m_itemData);

    if (effect) {
        if (AudioMusicManager* audio = AudioMusicManager::Instance())
            if (auto* source = effect->GetComponent<AudioSource>()) audio->PlayEffectByID(GameDefine::fight_bomb, source);
    }
    return struck;
}

}  // namespace hl
