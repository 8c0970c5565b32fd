#pragma once
// Gun turrets. A Cannon scans for the nearest target, takes it only inside its firing fan (a
// triangle pair of `atk_angle` degrees and `item_range` units along its barrel, seen from above),
// turns its barrel on it and fires its gun. The player's turrets (layer Police) shoot at the
// active enemies with partner bullets; an enemy turret (one carrying an EnemyModel) shoots at the
// player with the enemy's gun.
//
// CannonsManager (on the player) shows and arms the scene's turrets each level lists in
// `cannon_points` with the level's `cannon_ID`; the others stay hidden. CannonDamage is a piece
// of a breakable barrier that takes its paired piece down with it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "combat/cover/CoversManager.h"
#include "combat/fire/AttackSources.h"
#include "combat/fire/BlindageDamage.h"
#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Vector3.h"
#include "profile/items/ItemUseData.h"
#include "weapons/WeaponData.h"

namespace hl {

class Shooter;
class Transform;

// A turret object under the scene's "cannons", by its id. Fields: "m_id".
class SceneCannon final : public Component {
public:
    void Deserialize(const nlohmann::json& fields) override;
    int m_id = 0;
};

class Cannon final : public Component, public ICannonSource {
public:
    static constexpr std::string_view DEFAULT_ITEMID = "801";
    static constexpr std::string_view kTurret = "m010_cannon/up";

    Transform* m_transform = nullptr;
    Transform* m_CannonTransform = nullptr;
    Transform* m_Turrettransform = nullptr;
    Ref<GameObject> m_Targettransform;
    Ref<GameObject> m_scanTarget;
    CannonState m_state = CannonState::S_None;
    float m_atkAngle = 0;
    float m_atkDis = 0;
    Shooter* m_shooter = nullptr;
    WeaponData m_weaponData;
    bool m_loaded = false;
    GameObject* m_rhand = nullptr;
    std::vector<GameObject*> m_AllTargets;
    ItemUseData m_itemData;
    int m_cannonType = 0;

    void Awake() override;

    WeaponData& GetWeaponData() override { return m_weaponData; }
    const ItemUseData& ItemData() const { return m_itemData; }
    bool Loaded() const { return m_loaded; }
    void SetLoaded(bool on) { m_loaded = on; }
    int CannonType() const { return m_cannonType; }
    // An enemy's turret: it fires the enemy's gun at the player.
    bool EnemySide() const;

    void CreateWeapon();
    void SetNewWeapon(std::string_view itemId);
    void ChangeCannonState(CannonState state);
    // The nearest candidate when it lies inside the fan; none otherwise.
    GameObject* UpdateTurret();
    // The nearest candidate, inside the fan or not.
    GameObject* GetScanTarget();
    void AimToTarget(const Vector3& point);
    // The barrel's direction: the turret's local -y axis in the world.
    Vector3 Barrel() const;
    static bool CheckTargetInTriangleArea(const Vector3& turret, const Vector3& barrel, const Vector3& point,
                                          float angle, float distance);
    // Strictly inside, on the ground plane (x, z): a point on an edge is outside.
    static bool CheckPointInTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
    static float triangleArea(float v0x, float v0y, float v1x, float v1y, float v2x, float v2y);
    bool GetCheckResoult() const { return !m_AllTargets.empty(); }
    // The cannon item's item_use cell as a whole number (0 when it is not one).
    int getValueByName(std::string_view column) const;

private:
    void readItem();
    void armGun();
};

class CannonsManager final : public Component {
public:
    static CannonsManager* Instance();

    int m_RoleID = 11;
    std::map<std::string, Ref<GameObject>> m_barriers;
    std::vector<CoverPointEntry> m_endPosList;
    int curIndex = 0;
    int runDir = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    int RunDir() const { return runDir; }

    // Hides every scene turret, then shows and arms those the level row lists.
    void AddSceneCannons();
    void AddSceneCannon(int index, GameObject* cannon);

private:
    std::vector<Subscription> m_subs;
};

// A barrier piece "break_N": breaking an odd piece takes the even one after it down too.
class CannonDamage final : public BlindageDamage {
public:
    // The name of the piece that goes with `name` ("break_1" -> "break_2"); "" for none.
    static std::string PairOf(std::string_view name);

protected:
    void Broken() override;
};

void RegisterCannonComponents();

}  // namespace hl
