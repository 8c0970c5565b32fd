/*
 * Sells the one offer held in m_buyItem: Awake fills it from the tables, and a CreateBuyTips event
 * on this object may replace it. BuyClick either pays and grants at once or queues the purchase in
 * BuyManager and opens the diamond board. Both ways report through SuccessBuy, called directly or
 * by the queue's callback once the diamonds were taken. After a click on a valid offer the
 * component destroys its own object.
 */
#include "profile/shop/BuyItemTips.h"

#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/PlayerDataManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/VipManage.h"

namespace hl {

void BuyItemTips::Awake() {
    initData();
    m_onCreate = gameObject().Events().listen<ev::CreateBuyTips>([this](BuyTipsItem& item) { m_buyItem = item; });
}

void BuyItemTips::OnDestroy() { m_onCreate.reset(); }

void BuyItemTips::initData() {
    const auto& use = data::item_use::Instance();
    m_buyItem.itemId = kItemId;
    m_buyItem.itemNum = use.getIntById(kItemId, "item_nub");
    m_buyItem.price = use.getFloatById(kItemId, "item_price");
    m_buyItem.itemType = use.getIntById(kItemId, "item_type");
    m_buyItem.name = use.getById(kItemId, "item_name").value_or("-1");
    m_buyItem.describe = use.getById(kItemId, "item_describe").value_or("-1");
    m_buyItem.pic = data::items::Instance().getById(kItemId, "items_pic").value_or("-1");
}

void BuyItemTips::SuccessBuy() { EventBus::Global().send<ev::BUYITEMS>(); }

bool BuyItemTips::BuyClick() {
    const BuyTipsItem item = m_buyItem;
    // Written as a negation so a NaN price is refused too; this return comes before Destroy, so a
    // refused offer stays open.
    if (item.itemNum < 1 || !(item.price > 0)) {
        LogSystem::Logger::Error("BuyItemTips: the offer of item " + std::to_string(item.itemId) + " has no price or count");
        return false;
    }
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int cost = VipManage::Instance().DiamondCost(item.price);
    bool bought = false;
    if (!profile.DiamondsEnough(cost)) {
        KindsInfo queued;
        queued.kindId = EN_KindType::e_Skill1;
        queued.goodUnit = EN_UnitType::UnitDiamond;
        // The list price, not cost: BuyReturn applies the VIP discount when it takes the diamonds,
        // and a discounted price here would be reduced twice.
        queued.goodPrice = item.price;
        queued.objList = {{EN_ObjectType::ObjectItem, item.itemId, item.itemNum}};
        BuyManager::GetInstance().ReturnSuccessBuy(queued, [](EN_PAYSTATE state) {
            if (state == EN_PAYSTATE::e_success) SuccessBuy();
        });
        BuyManager::ShowDiamondGift();
    } else if (Paid(profile.TrySpendDiamonds(cost))) {
        AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, item.itemId, item.itemNum});
        SuccessBuy();
        bought = true;
    }
    Destroy(&gameObject());
    return bought;
}

}  // namespace hl
