#pragma once
// What zombies leave behind them: the melee blow (HandAttack) and its flash at the screen's side
// (ZombiAttackEffect), the burning ground of a bomb zombie's blast or a thrower's venom
// (ZombieBomb, made where the venom lands by CreateZombieBomb) and the poison it leaves on whoever
// stood in it (DebufDamage).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"

namespace hl {

class EnemyModel;
class Image;

// The first skill of the enemyAI row, among "skill_1".."skill_3", whose boss_skill "skill_type"
// is `skillType`; "-1" when none is.
std::string ZombieSkillOfType(std::string_view enemyAiId, int skillType);

// On every enemy: "HandAttack" (the attacker) strikes what stands up to 3 units in front of it.
class HandAttack final : public Component {
public:
    static constexpr float kReach = 3.0f;
    static constexpr float kRadius = 0.01f;
    // The blow is cast at chest height: from the feet it would pass under a crouching player.
    static constexpr float kHeight = 1.0f;

    GameObject* m_attacker = nullptr;

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }
    // True when it struck something that takes damage.
    bool Strike(GameObject* attacker);

private:
    std::vector<Subscription> m_subs;
};

// The battle screen's overlay: a blow by a zombie flashes its side's image (with the zombie's
// cry), any other melee blow the big image of that side.
class ZombiAttackEffect final : public Component {
public:
    static constexpr int kLeftSide = 1;
    // The images are plain panels of their own colour: a flash keeps that colour and shows it
    // this strongly, so the buttons under a side stay readable.
    static constexpr float kFlashAlpha = 0.6f;
    float m_hitHideMaxTime = 2.0f;
    Image* m_image_left = nullptr;
    Image* m_image_right = nullptr;
    Image* m_image_leftBig = nullptr;
    Image* m_image_rightBig = nullptr;

    // The image a blow of this enemy type from this side flashes, and the sound it plays ("" for
    // none).
    struct Flash {
        std::string_view image;
        std::string_view sound;
    };
    static Flash For(int enemyType, int side);

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }
    void Show(EnemyModel& enemy, int side);
    Image* ImageNamed(std::string_view name) const;

private:
    void flash(Image* image);
    std::vector<Subscription> m_subs;
};

// A patch of burning ground from the pool: "ZOMBIEEXPLOSION_CREATE" (point, type, record) blasts
// at once and again every Shot_gap for Shot_time seconds, then the patch goes back to the pool.
// It goes back exactly once per use, even when the burning outlasts the 3.5 s clean-up.
class ZombieBomb final : public Component {
public:
    static constexpr std::string_view kPoolName = "ZombieBomb";
    static constexpr float kCleanUp = 3.5f;

    ItemUseData m_itemData;
    DamageType m_damageType = DamageType::ZombieExplosion;
    float m_totaltime = 0;
    float m_checktime = 0;
    bool m_burning = false;

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }
    void FixedUpdate() override;
    void Begin(const Vector3& point, DamageType type, const ItemUseData& record);
    // How many times this object went back to the pool.
    int returns() const { return m_returns; }

private:
    void blast();
    void giveBack(std::uint32_t use);
    std::uint32_t m_use = 0;
    std::uint32_t m_returnedUse = 0;
    int m_returns = 0;
    std::vector<Subscription> m_subs;
};

// On the venom blob: where it lands it lays a burning patch of the thrower's venom skill.
class CreateZombieBomb final : public Component {
public:
    struct BombRecord {
        std::string enemyAiId;
        Vector3 point;
    };
    // The patch made, or null when the pool has none.
    static GameObject* CreateBomb(const BombRecord& record);
};

// Poison on whoever stood in a zombie's burning patch: a pulse of the skill's "param_3" every
// Shot_gap for Shot_time seconds, sent to its own object as "DAMAGE".
class DebufDamage final : public Component {
public:
    ItemUseData m_itemData;
    DamageInfo m_damage;
    bool m_active = false;
    float m_totaltime = 0;
    float m_checktime = 0;

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }
    void FixedUpdate() override;
    void Begin(const DamageInfo& damage, const ItemUseData& record);

private:
    std::vector<Subscription> m_subs;
};

void RegisterZombieComponents();

}  // namespace hl
