#pragma once
// The seven weapon parts and the records of one part row and its upgrade price.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

enum class EN_WEAPONPART : std::int32_t {
    Barrel = 1,
    Magazine = 2,
    GunBody = 3,
    GunStock = 4,
    GunSight = 5,
    GunTrigger = 6,
    Grip = 7,
};

// The single stat a part raises (its wpn_parts column) and the texts of the part screen.
struct WeaponPartInfo {
    EN_WEAPONPART part;
    std::string_view column;
    std::string_view label;
    std::string_view statLabel;
};

// nullptr for a number outside 1..7.
const WeaponPartInfo* FindWeaponPartInfo(int part);

// One material an upgrade takes from the inventory.
struct ST_WEAPONREQUESTINFO {
    int m_id = 0;
    int m_count = 0;
    bool operator==(const ST_WEAPONREQUESTINFO&) const = default;
};

// One wpn_parts row with the materials of its cost row.
struct ST_WEAPONPART {
    int m_id = 0;     // the part, 1..7
    int m_level = 0;  // 1..40
    int m_combat = 0;
    int m_attack = 0;
    float m_penetrate = 0.0f;
    float m_crit = 0.0f;
    float m_rateSpeed = 0.0f;
    float m_size = 0.0f;
    float m_reloadSpeed = 0.0f;
    float m_accuracy = 0.0f;
    float m_recoil = 0.0f;
    int m_needGold = 0;
    int m_needDiamond = -1;  // -1: no quick upgrade offered
    int m_reqestCount = 0;
    std::vector<ST_WEAPONREQUESTINFO> m_requestMaters;
    float m_success = 0.0f;  // chance of a gold upgrade, 0..1
    std::string m_costID;
};

// What one attempt to raise a part came to. Refusals charge nothing; a failed roll keeps the
// gold and materials spent.
enum class EN_PartUpgradeResult : std::int32_t {
    e_Upgraded = 0,
    e_FailedRoll = 1,
    e_NoGold = 2,
    e_NoDiamonds = 3,
    e_NoMaterials = 4,
    e_AtTop = 5,
    e_NotOffered = 6,  // the row has no price for this kind of upgrade
    e_NoPart = 7,      // not a part number 1..7
};

}  // namespace hl
