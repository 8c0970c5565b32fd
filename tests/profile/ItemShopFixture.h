#pragma once
// The item and shop tests' world: the profile fixture's hero and weapon tables, small item,
// buff, item-board and goods tables, a started profile and counters of what the shop announces.
#include <string>
#include <vector>

#include "data/EventName.h"
#include "platform/EventBus.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/GuideLinks.h"
#include "profile/shop/PopUpRequests.h"
#include "profile/shop/VipManage.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {

class ItemShopFixture : public HeroTablesFixture {
protected:
    static constexpr const char* kGoodsHeader =
        "goods_ID,show_type,rebuy,pre_name,describe,word_describe,unit,price,object_type_1,object_ID_1,"
        "object_nub_1,object_type_2,object_ID_2,object_nub_2,object_type_3,object_ID_3,object_nub_3,"
        "object_type_4,object_ID_4,object_nub_4,object_type_5,object_ID_5,object_nub_5";

    void SetUp() override {
        HeroTablesFixture::SetUp();
        popUps_ = std::make_shared<PopUpLog>();
        PopUpRequests::Install(popUps_);
    }

    // Items of every category (777 has none), buffs 601..608, the board and the goods.
    void WriteShopTables(int sdk = 0) {
        WriteAllTables();
        WriteTable("BUILD_CONFIG", "ID,gameversion,isGuide,sdk", {"1,1.0.0,1," + std::to_string(sdk)});
        WriteTable("items",
                   "items_ID,items_type,items_name,items_describe,items_pic,items_value,items_use,items_buy,items_sell,"
                   "items_get,items_get_word",
                   {"401,1,grenade,d,pic401,1,1,5,50,2|4|7,w", "402,1,rocket,d,pic402,1,1,7,80,5|x|8,w",
                    "403,1,cure,d,pic403,1,1,7,30,-1,w", "501,2,part,d,pic501,1,0,0,10,3,w",
                    "601,3,medal,d,pic601,1,0,0,none,-1,w", "4101,4,clip,d,pic4101,1,1,0,20,-1,w",
                    "901,9,bomb,d,pic_bomb,1,1,0,0,-1,w", "777,5,odd,d,pic777,1,0,0,5,-1,w"});
        std::vector<std::string> use = {"401,1,grenade,boom,3,15,6,300,400,0,3,0,0.5,1.5,-1",
                                        "901,9,bomb,drops bombs,2,99,10,500,600,0,0,0,0,0,-1"};
        for (int buff = 601; buff <= 608; ++buff) {
            // 605 is fixed at 0.25 so its texts are exact; the others span 0.1 .. 0.3.
            const bool fixed = buff == 605;
            use.push_back(std::to_string(buff) + ",4,buff" + std::to_string(buff) + " +D% now,x,1,0,0," +
                          (fixed ? "0.25,0.25" : "0.1,0.3") + ",0,0,0,0,0,-1");
        }
        WriteRows("item_use",
                  "item_ID,item_type,item_name,item_describe,item_nub,item_price,item_range,item_damage_lower,"
                  "item_damage_upper,atk_angle,item_cool,item_HP,shot_gap,shot_time,shot_wpn",
                  use);
        WriteTable("item_shop", "ID,item_ID,item_name,item_describe,item_number,out_price,out_unit,unlock_word",
                   {"1,402,rocket,d,3,99,2,unlock rockets", "2,401,grenade,d,3,15,2,unlock grenades",
                    "3,403,cure,d,2,500,3,unlock cures", "4,-1,buff,d,1,30,2,unlock buffs"});
        WriteTable("guide", "ID,BUFF", {"1,605", "2,2", "3,4", "4,-1", "5,1"});
        WriteTable("goods", kGoodsHeader,
                   {
                       "1,1,1,gold,gold pack,1000 gold,2,99,2,0,1000",
                       "4,1,1,dia,diamond pack,60 diamonds,1,6,1,0,60",
                       "7,2,0,awp,AWP,a rifle,1,12,3,1203,1",
                       "12,4,0,newbie,newcomer pack,,1,1,4,401,5,2,0,1000",
                       "13,4,0,best,weapon bundle,,1,30,4,401,2,3,1102,1,3,1301,1",
                       "14,4,0,vip,VIP pack,,1,30,1,0,200",
                       "18,4,1,reborn,revive pack,,1,2,4,403,2",
                       "24,1,1,rockets,rocket box,,3,2000,4,402,3",
                       "25,1,1,dias,diamond box,,2,100,1,0,300,4,401,1",
                       "30,4,1,once,part to top,,1,6",
                       "32,4,0,cheap,cheap gift,,1,1,4,401,1",
                       "33,4,1,cheapreborn,cheap revive,,1,0,4,403,2",  // paid for with a video
                       "40,2,0,rpk,RPK,,1,18,3,1301,1,,,,,,,,,,,,",
                   });
    }

    // Tables written, the weapons loaded, the profile started with the given balances.
    PlayerDataManager& StartShop(int gold, int diamonds, int sdk = 0) {
        WriteShopTables(sdk);
        PlayerDataManager& p = StartGame();
        ItemManager::Instance().initItems();
        // The shop's cases count from an empty item store, not from a new player's starting items.
        for (const P_ItemData& start : p.P_itemData)
            if (const int n = ItemManager::Instance().getItemNumById(start.m_itemID); n > 0)
                ItemManager::Instance().AddItem(start.m_itemID, -n);
        SetBalances(gold, diamonds);
        return p;
    }

    void SetBalances(int gold, int diamonds) {
        PlayerDataManager& p = profile();
        if (gold != p.GoldMoney()) p.MoneyChange(static_cast<std::int64_t>(gold) - p.GoldMoney());
        if (diamonds != p.Diamonds()) p.DiamondsChange(static_cast<std::int64_t>(diamonds) - p.Diamonds());
        ASSERT_EQ(p.GoldMoney(), gold);
        ASSERT_EQ(p.Diamonds(), diamonds);
    }

    // Quits, wipes the store and starts again: for tables of cases that each need a new game.
    void NewGame() {
        Restart();
        prefs().DeleteAll();
        popUps_ = std::make_shared<PopUpLog>();
        PopUpRequests::Install(popUps_);
    }

    // The tutorial is on step `step` (a guide row).
    void GuideOnStep(int step) {
        guide_ = EventBus::Global().listen<GuideLinks::CurrentStep>([step] { return step; });
    }

    ItemManager& items() { return ItemManager::Instance(); }
    BuyManager& shop() { return BuyManager::GetInstance(); }
    PopUpLog& popUps() { return *popUps_; }

private:
    std::shared_ptr<PopUpLog> popUps_;
    Subscription guide_;
};

// Counts the sends of one event on the global bus while alive.
template <class E>
class EventCount {
public:
    EventCount() : sub_(EventBus::Global().listen<E>([this](auto&&...) { ++count; })) {}
    int count = 0;

private:
    Subscription sub_;
};

}  // namespace hl::test
