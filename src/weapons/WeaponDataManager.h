#pragma once
// The player's weapon collection: which of the 18 weapons are owned, which one the weapon screen
// shows, the level of every part of every weapon, and the part upgrades.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EventBus.h"
#include "profile/SaveRecords.h"
#include "weapons/parts/WeaponPartRecords.h"

namespace hl {

class Random;
enum class EN_KindType : std::int32_t;
enum class EN_PAYSTATE : std::int32_t;

class CL_WEAPONINFO {
public:
    int m_id = 0;
    bool m_isLock = true;  // true: not owned
    int m_star = 0;
    int m_partsNum = 0;
    int m_obtainState = 0;  // 0 never obtained, 1 obtained and not yet viewed, 2 viewed
    std::vector<int> m_weaponParts;
};

class WeaponDataManager {
public:
    static WeaponDataManager& Instance();
    static WeaponDataManager& GetInstance() { return Instance(); }

    static constexpr int WEAPONALLNUM = 18;
    static constexpr int WEAPON_TYPE_NUM = 4;
    static constexpr int WEAPONMAXLEVEL = 40;
    static constexpr int WEAPONCOMPARELEVEL = 0;
    static constexpr int WEAPONCOMPAREMAX = 1;
    static constexpr int WEAPONPARTALLNUM = 7;
    static constexpr int kCategoryCount = 3;
    // First weapon id of each category: assault rifles, sniper rifles, machine guns.
    static constexpr std::array<int, kCategoryCount> kCategoryBase{1101, 1201, 1301};

    const int WEAPON_TUJI_NUM = 6;
    const int WEAPON_SNIPER_NUM = 6;
    const int WEAPON_MACHINE_NUM = 6;
    const std::string KeyTujiGun = "tujiGun";
    const std::string KeySniperGun = "sniperGun";
    const std::string KeyMachineGun = "machineGun";
    // Weapons per page; the paging sets it to the shown category's count.
    int WEAPONNUM = 4;

    // ---- collection ----
    // Start-up: loads part levels and ownership, then stores both so defaults become values.
    void weaponDataInitLocal();
    void loadWeaponData();
    void saveWeaponData();
    void loadDiction(std::map<int, CL_WEAPONINFO>& map, const std::string& key, int num);
    void saveDiction(const std::map<int, CL_WEAPONINFO>& map, const std::string& key, int num);
    // Writes the part levels of every weapon.
    void saveWeaponLevel();

    // The category map of a weapon id (id / 100 of 11, 12, 13); nullptr for any other id.
    std::map<int, CL_WEAPONINFO>* CategoryMap(int weaponId);
    const std::map<int, CL_WEAPONINFO>* CategoryMap(int weaponId) const;
    // The entry of one of the 18 weapons; nullptr for an id outside the lists.
    CL_WEAPONINFO* FindWeapon(int weaponId);
    const CL_WEAPONINFO* FindWeapon(int weaponId) const;
    // The 18 weapon ids in category order.
    static std::vector<int> PlayerWeaponIds();

    // ---- weapon screen ----
    void weponChangeType(int type);
    void weaponGotoIndex(int index);
    void weponChange(int step);
    void weaponChangeCompareMode(int model);
    bool weaponIsLocked() const;
    bool weponCanEquip() const { return true; }
    int getCurrentWeaponLevel() const { return 1; }
    // Puts the shown weapon into the package slot of its category; false when it is not owned
    // or already carried.
    bool weponEquip();
    // Grants a weapon. An id outside the 18 weapons changes nothing.
    void weaponUnLock(int id);
    int getWeaponId() const;
    int getCurrentWeaponWithLevelId() const { return getWeaponId() * 1000 + 1; }
    static int getWeaponLevel(int allID) { return allID % 1000; }
    static int getWeaponStarLevel(int id);
    int getWeaponHaveNum() const;
    bool IsHaveFourStarTJGun() const;
    bool IsHaveFourStarJJGun() const;
    bool IsHaveFiveStarGun() const { return m_haveFiveStarGun; }
    // True for an id that is not one of the weapons, or is not owned.
    bool IsNoHaveGunById(int id) const;
    bool IsHaveNewWeaponByType(int type) const;

    // ---- part levels and stats ----
    int GetPartID(int weaponID, int partIndex) const;
    int GetPartConfigID(int weaponID, int part) const { return GetPartID(weaponID, part - 1); }
    int GetPartTrueID(int part) const;
    int GetPartMaxLevel(int part) const;
    // Raises the stored part by `add` levels, never past the top; `add` of 0 or less is ignored.
    void AddPartLevel(int weaponID, int partIndex, int add);
    void SetCurWeaponPartLevel(int partIndex, int add) { AddPartLevel(getWeaponId(), partIndex, add); }
    float GetPartCurAttachAttr(int weaponID, int weaponIndex, int part) const;
    float GetPartAttachByLevel(int weaponID, int part, int level) const;
    float GetPartMaxAttachAttr(int weaponID, int part) const { return GetPartAttachByLevel(weaponID, part, WEAPONMAXLEVEL); }
    int GetWeaponCurAttack(int weaponID, int weaponIndex = 0) const;
    int GetWeaponAttackByLevel(int weaponID, int level) const;
    int GetWeaponMaxAttack(int weaponID) const { return GetWeaponAttackByLevel(weaponID, WEAPONMAXLEVEL); }
    // Sum of wpn_combat_add over the seven stored parts.
    int GetWeaponCurCombat(int weaponID) const;
    static int PartLevelOf(int partConfigId) { return partConfigId % 100; }
    // Raises every part of the carried weapons by the starting levels of their slots (first-run
    // defaults): slot s gets levels[s] - 1 more levels, up to the first empty slot (-1); then
    // part levels and ownership are saved.
    void ApplyInitialPartLevels(const std::array<int, 3>& weaponAllIds, const std::array<int, 3>& levels);

    // ---- part upgrades ----
    ST_WEAPONPART SetPartData(int partConfigId) const;
    void ChosePartByWeapon(int partConfigId);
    void ChoosePart(EN_WEAPONPART part) { CurPartIndex = part; }
    // At the top: level 40, or the table holds no row for the next level.
    bool IsWeaponPartMax(int part) const { return IsPartMax(getWeaponId(), part); }
    bool IsWeaponPartAllMax() const;
    bool IsPartMax(int weaponID, int part) const;
    bool CheckMater() const;
    void CostMater();
    // Spend the selected part's price when the balance allows; false (nothing spent) otherwise.
    bool TrySpendGold();
    bool TrySpendDiamonds();
    bool IsShowQuickUpgrade() const { return m_curPartData.m_needDiamond >= 0; }
    bool CanSuccess();
    bool GoldEnough(int amount) const;

    EN_PartUpgradeResult WeaponPartUpgrade(int part);
    EN_PartUpgradeResult QuickPartUpgrade(int part);
    // Raises a part of the shown weapon to the top; the levels added.
    int OnceUpgradeMax(int part);
    // All seven parts of the shown weapon (or of weaponID); the levels added.
    int OnceUpgradeAllMax();
    int OnceUpgradeAllMaxOf(int weaponID);

    // Purchases to the top, completed by their own paid answer ("SDKPAYHANDLE"). The target is
    // fixed when the purchase starts, so the answer raises what was bought even if the screen
    // has moved on. False when refused before asking (at the top, a purchase of the kind
    // already waiting, or the shop said no).
    bool BuyOncePartMax(int part);
    bool BuyAllPartsMax();
    bool IsOncePartMaxWaiting() const { return m_oncePurchase.has_value(); }
    bool IsAllPartsMaxWaiting() const { return m_allMaxPurchase.has_value(); }
    // Sent with the weapon id when a purchase has raised its parts.
    using PartsRaised = Event<"WeaponPartsRaised", void(int)>;
    // The activity statistic of part upgrades and what each way of upgrading reports.
    static constexpr int kUpgradeWeaponPart = 1;
    static constexpr int kGuideWeaponUpgrade = 1;

    int GetPartCanUpCount(int weaponID, int part) const;
    int GetWeaponCanUpCount(int weaponID) const;
    // The levels still open over the 18 weapons.
    int GetAllWeaponUpCount() const;
    bool IsPartUp(int weaponID, int part) const;
    bool IsWeaponUp(int weaponID) const;
    bool IsWeaponTypeUp(int category) const;
    // The picture name of a part of the shown weapon (wpnConfig column "wpn_parts_" + part).
    std::string GetPartIcon(int part) const;

    // Draws the success rolls from this generator (the global one by default).
    void SetRandom(Random* random) { m_random = random; }

    // ---- state ----
    std::map<int, CL_WEAPONINFO> m_dicWeaponTuji;
    std::map<int, CL_WEAPONINFO> m_dicWeaponSniper;
    std::map<int, CL_WEAPONINFO> m_dicWeaponMachine;
    std::map<int, CL_WEAPONINFO> m_dicWeaponShot;

    // The shown weapon's entry; nullptr until the lists are loaded.
    CL_WEAPONINFO* m_curUiWeapon = nullptr;
    int m_currentUiWeapon = 0;
    int m_currentWeaponType = 0;
    int m_currentDataIndex = 0;
    bool m_showAllWeapon = false;
    int m_compareModel = WEAPONCOMPARELEVEL;
    bool m_haveFiveStarGun = false;

    std::vector<ST_SAVEPARTS> m_parts;
    ST_WEAPONPART m_curPartData;
    ST_WEAPONPART m_nextPartData;
    EN_WEAPONPART CurPartIndex = EN_WEAPONPART::Barrel;

private:
    int categoryCount(int type) const;
    const std::string* categoryKey(int type) const;
    std::map<int, CL_WEAPONINFO>* categoryMapByType(int type);
    void showWeapon(int type, int index);
    ST_SAVEPARTS* partsOf(int weaponID);
    const ST_SAVEPARTS* partsOf(int weaponID) const;
    void repairPartLevels();
    void countUpgrade(int steps);
    bool hasMaterials(const ST_WEAPONPART& part) const;
    void refreshSelectedPart(int part);

    int raiseToTop(int weaponID, int part);
    EN_PartUpgradeResult raiseOneLevel(int part);
    void onPayAnswer(EN_KindType kind, EN_PAYSTATE state);
    void followPayments();

    Random* m_random = nullptr;
    std::optional<std::pair<int, int>> m_oncePurchase;  // weapon, part
    std::optional<int> m_allMaxPurchase;                 // weapon
    Subscription m_onPay;
};

}  // namespace hl
