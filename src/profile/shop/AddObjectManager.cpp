/*
 * Turns a reward entry into a change of the player's data by switching on its type and calling the
 * owner of that type: the profile for gold and diamonds, the weapon data, the items or the energy
 * rules. A refused entry comes back as false, and the list form carries on past it. Timed energy
 * takes another path: a CAN_GET_ENERGY event reaches OnCheckTime, which leaves the window check to
 * EnergyMgr, saves, and then announces the change. Direct grants send no such announcement from
 * here; BuyManager, for one, sends it after its own.
 */
#include "profile/shop/AddObjectManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/GuideLinks.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {
constexpr int kGuideWeapon = 1201;  // the tutorial's sniper rifle

// A gain clamped at the cap still arrived.
bool arrived(MoneyResult r) { return r == MoneyResult::Ok || r == MoneyResult::Capped; }
}  // namespace

AddObjectManager& AddObjectManager::Instance() { return ProcessSingleton<AddObjectManager>::Instance(); }

AddObjectManager::AddObjectManager() {
    // The handler captures this, so the subscription is held as a member and must not outlive the
    // object.
    m_canGetEnergy = EventBus::Global().listen<CanGetEnergy>(
        [this](bool ok, DateTime time, const ObjectInfo& entry) { OnCheckTime(ok, time, entry); });
}

bool AddObjectManager::AddObjectByObjectInfo(const ObjectInfo& info) {
    // Only these three types are checked for amount: gold with 0 is refused and logged, while an
    // item entry of -2 passes on to AddItem.
    const bool takesAmount = info.objectType == EN_ObjectType::ObjectDiamond ||
                             info.objectType == EN_ObjectType::ObjectGold ||
                             info.objectType == EN_ObjectType::ObjectEnergy;
    if (takesAmount && info.objectNum < 1) {
        LogSystem::Logger::Error("AddObjectManager: refused a grant of " + std::to_string(info.objectNum) +
                                 " of type " + std::to_string(ToInt(info.objectType)));
        return false;
    }
    switch (info.objectType) {
        case EN_ObjectType::ObjectDiamond:
            return arrived(PlayerDataManager::GetInstance().DiamondsChange(info.objectNum));
        case EN_ObjectType::ObjectGold:
            return arrived(PlayerDataManager::GetInstance().MoneyChange(info.objectNum));
        case EN_ObjectType::ObjectWeapen:
            if (info.objectId == kGuideWeapon) GuideLinks::SetGuideModeStatus(3);
            WeaponDataManager::Instance().weaponUnLock(info.objectId);
            return true;
        case EN_ObjectType::ObjectItem:
            // Category 0 means the id belongs to no item category, so nothing is added for it.
            if (ItemManager::CategoryOf(info.objectId) == 0) return false;
            ItemManager::Instance().AddItem(info.objectId, info.objectNum);
            return true;
        case EN_ObjectType::ObjectEnergy:
            EnergyMgr::Instance().AddEnergy(info.objectNum);
            EnergyMgr::Instance().SaveEnergyTask();
            return true;
        default:
            return false;
    }
}

void AddObjectManager::AddObjectByObjectInfoList(const std::vector<ObjectInfo>& list) {
    for (const ObjectInfo& info : list) AddObjectByObjectInfo(info);
}

void AddObjectManager::OnCheckTime(bool ok, const DateTime& networkTime, const ObjectInfo& entry) {
    if (!ok) return;
    // The energy rules own the windows and grant each task once a day.
    if (entry.objectType == EN_ObjectType::ObjectEnergy) EnergyMgr::Instance().GrantEnergyTask(networkTime, entry.objectNum);
    EnergyMgr::Instance().SaveEnergyTask();
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
}

}  // namespace hl
