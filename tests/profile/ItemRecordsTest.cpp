// The item records read from the tables: battle-item use data, special clips, drops, lucky bags.
#include <gtest/gtest.h>

#include "ItemShopFixture.h"
#include "platform/Log.h"
#include "profile/items/DropItem.h"
#include "profile/items/ItemUseData.h"
#include "profile/items/LuckBagManager.h"
#include "profile/items/SpecialBulletItem.h"

namespace hl::test {
namespace {

class ItemRecordsTest : public ItemShopFixture {
protected:
    void SetUp() override {
        ItemShopFixture::SetUp();
        WriteShopTables();
    }
    void WriteClips(std::initializer_list<std::string_view> rows) {
        WriteTable("item_special_bullet",
                   "item_ID,item_type,wpn_ID,item_name,item_word,items_pic,fixed_damage,Percent_damage,item_number,"
                   "item_price",
                   rows);
    }
};

TEST_F(ItemRecordsTest, UseDataReadsTheRowAndMinusOneKeepsIt) {
    ItemUseData d;
    d.LoadDataById(401);
    d.SetAddFactor(1.5f);
    d.LoadDataById("-1");
    EXPECT_EQ(d.item_ID, "401");
    EXPECT_EQ(d.AddFactor(), 1.5f);

    d.LoadDataById(401);  // a real load starts the factor afresh
    EXPECT_EQ(d.AddFactor(), 1.0f);
    EXPECT_EQ(d.Item_type(), 1);
    EXPECT_EQ(d.Item_range(), 6.0f);
    EXPECT_EQ(d.Item_damage_lower(), 300.0f);
    EXPECT_EQ(d.Item_damage_upper(), 400.0f);
    EXPECT_EQ(d.item_cool, 3.0f);
    EXPECT_EQ(d.m_shot_gap, 0.5f);
    EXPECT_EQ(d.m_shot_time, 1.5f);
}

TEST_F(ItemRecordsTest, SpecialClipOfAWeapon) {
    WriteClips({"4101,4,1101,clip AR,more damage,clip_1101,6,0.3,3,500", "4201,4,1201,clip SR,more,clip_1201,9,0.5,2,800",
                "4102,4,1101,second clip,x,x,1,1,1,1"});
    LogSystem::ScopedLogCapture log;
    SpecialBulletItem clip;
    clip.LoadDataById(1101001);  // a stored weapon value: weapon 1101
    EXPECT_EQ(clip.item_ID, 4101);
    EXPECT_EQ(clip.wpn_ID, 1101);
    EXPECT_EQ(clip.item_name, "clip AR");
    EXPECT_EQ(clip.fixed_damage, 6);
    EXPECT_FLOAT_EQ(clip.Percent_damage, 0.3f);
    EXPECT_EQ(clip.item_number, 3);
    EXPECT_FLOAT_EQ(clip.item_price, 500.0f);
    EXPECT_EQ(clip.m_IDDictory.at(1201), 4201);
    EXPECT_EQ(clip.m_IDDictory.at(1101), 4101);  // the repeated weapon keeps its first row
    EXPECT_TRUE(log.contains("SpecialBulletItem: weapon 1101 has more than one clip row; the first is used"));

    clip.LoadDataById(1301);  // no clip: the record is emptied, not left as the last weapon's
    EXPECT_EQ(clip.item_ID, 0);
    EXPECT_EQ(clip.fixed_damage, 0);
    EXPECT_EQ(clip.item_name, "");
}

TEST_F(ItemRecordsTest, DropTextAndLuckBags) {
    EXPECT_EQ(DropItem(5001, 1).ToString(), "5001 1");
    LuckBagManager::setNumber(2);
    LuckBagManager::AddNumber(3);
    EXPECT_EQ(LuckBagManager::getNumber(), 5);
    Restart();
    EXPECT_EQ(LuckBagManager::getNumber(), 0);  // a new process reads it from the store again
}

}  // namespace
}  // namespace hl::test
