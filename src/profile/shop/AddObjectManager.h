#pragma once
// The single reward grant: every reward entry of the game (results, missions, sign-in,
// activities, ranking, goods, redeemed codes) goes through here to its owner.
#include <vector>

#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"

namespace hl {

class AddObjectManager {
public:
    // The energy reward checked against the network clock: (time obtained, network time, entry).
    using CanGetEnergy = Event<EventName::CAN_GET_ENERGY, void(bool, DateTime, const ObjectInfo&)>;

    static AddObjectManager& Instance();
    AddObjectManager();

    // Grants one entry; false when it granted nothing. Gold, diamonds and energy are only ever
    // added here (an amount below 1 is refused: prices are taken by the purchase rules); an item
    // entry may be negative, which takes items back (materials, battle use).
    bool AddObjectByObjectInfo(const ObjectInfo& info);
    // Grants the entries in list order.
    void AddObjectByObjectInfoList(const std::vector<ObjectInfo>& list);
    // The CAN_GET_ENERGY handler: grants the entry's energy when the network time lies in the
    // window of an energy task not yet taken that day.
    void OnCheckTime(bool ok, const DateTime& networkTime, const ObjectInfo& entry);

private:
    Subscription m_canGetEnergy;
};

}  // namespace hl
