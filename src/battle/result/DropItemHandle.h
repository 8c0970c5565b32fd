#pragma once
// One loot counter of the battle interface (its type set in the layout): it counts the
// "DROPITEM" records of its type into the drop store and shows the total. Making the battle
// interface's counters empties the store, so each battle starts its loot at 0.
//
// Fields: "type" (an EN_DropItemType number).
#include <string_view>

#include "battle/result/DropItemDataManger.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class Image;
class Text;

class DropItemHandle : public Component {
public:
    using EN_DropItemType = DropItemDataManger::EN_DropItemType;
    static constexpr std::string_view kIcon = "dropDiamondIcon";
    static constexpr std::string_view kCount = "dropDiamondNum";
    static constexpr std::string_view kItemIcon = "item_icon";

    EN_DropItemType type = EN_DropItemType::e_null;

    void RefreshItem(const DropItem& item);
    static EN_DropItemType GetT(const DropItem& item) { return DropItemDataManger::GetT(item); }

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void showCount();
    void playPickUp();

    Ref<Text> m_count;
    Ref<GameObject> m_icon;
    Ref<GameObject> m_itemIcon;
    Vector3 m_itemIconStart;
    Subscription m_onDrop;
};

}  // namespace hl
