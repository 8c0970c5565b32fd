// The whole economy over the shipped tables: start the game, play with money, items, energy,
// weapons and experience, quit, start again over the same store and find everything as it was.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ProfileFixture.h"
#include "data/tables/Tables.h"
#include "platform/Resources.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/BuyManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl::test {
namespace {

struct EconomySnapshot {
    int gold = 0, diamonds = 0, energy = 0, heroLevel = 0, heroExp = 0;
    std::map<int, int> items;
    std::vector<int> ownedWeapons;
    bool operator==(const EconomySnapshot&) const = default;
};

class EconomyRestartTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    }

    // The title screen's start-up order: weapons, items, profile, energy.
    static bool StartGame() {
        WeaponDataManager::Instance().weaponDataInitLocal();
        ItemManager::Instance().initItems();
        AddObjectManager::Instance();
        auto& profile = PlayerDataManager::GetInstance();
        const bool firstRun = profile.LoadOrCreate();
        profile.Init();
        profile.SavePlayerData();
        EnergyMgr::Instance().Init();
        return firstRun;
    }

    static EconomySnapshot Take() {
        EconomySnapshot s;
        auto& p = PlayerDataManager::GetInstance();
        s.gold = p.GoldMoney();
        s.diamonds = p.Diamonds();
        s.energy = EnergyMgr::Instance().CurEnergy();
        s.heroLevel = p.m_playerData.hero_cur_level;
        s.heroExp = p.m_playerData.hero_cur_EXP;
        for (int id : {401, 402, 403, 901}) s.items[id] = ItemManager::Instance().getItemNumById(id);
        for (int id : WeaponDataManager::PlayerWeaponIds())
            if (!WeaponDataManager::Instance().IsNoHaveGunById(id)) s.ownedWeapons.push_back(id);
        return s;
    }
};

TEST_F(EconomyRestartTest, EverythingEarnedAndSpentSurvivesARestart) {
    ASSERT_TRUE(StartGame()) << "a fresh store is a first run";
    const EconomySnapshot start = Take();
    ASSERT_EQ(start.ownedWeapons, std::vector<int>{1101}) << "the first rifle is owned at the start";
    ASSERT_GT(start.energy, 10);

    // A diamond-priced gold pack, a grant of grenades, a new rifle, a level's energy and experience.
    auto& p = PlayerDataManager::GetInstance();
    ASSERT_EQ(p.DiamondsChange(500), MoneyResult::Ok);
    ASSERT_EQ(BuyManager::GetInstance().GoodBuy(EN_KindType::e_SmallGold), EN_BuyResult::e_Granted);
    ASSERT_TRUE(AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, 401, 5}));
    ASSERT_TRUE(AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectWeapen, 1201, 1}));
    ASSERT_TRUE(EnergyMgr::Instance().UseEnergy(5));
    p.AddExp(450.0f);

    const EconomySnapshot played = Take();
    EXPECT_GT(played.gold, start.gold);
    EXPECT_LT(played.diamonds, start.diamonds + 500);
    EXPECT_EQ(played.items.at(401), start.items.at(401) + 5);
    EXPECT_EQ(played.energy, start.energy - 5);
    EXPECT_EQ(played.ownedWeapons, (std::vector<int>{1101, 1201}));
    EXPECT_GT(played.heroLevel, start.heroLevel) << "450 experience passes the first levels";

    Restart();
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    ASSERT_FALSE(StartGame()) << "the second start loads the saved game";
    EXPECT_EQ(Take(), played);
}

// The starting grenades, rockets and medical kits of a new profile are in the item store the
// battle buttons count from, and stay there after a restart.
TEST_F(EconomyRestartTest, ANewPlayersStartingItemsCanBeUsed) {
    ASSERT_TRUE(StartGame());
    const auto& table = data::initial_info::Instance();
    const std::string first(table.DataList().front()->Find("ID").value_or("1"));
    for (int k = 1; k <= 3; ++k) {
        const int id = table.getIntById(first, "item_ID" + std::to_string(k));
        const int count = table.getIntById(first, "item_nub" + std::to_string(k));
        ASSERT_GT(count, 0) << "the shipped profile starts with some of item " << id;
        EXPECT_EQ(ItemManager::Instance().getItemNumById(id), count) << "item " << id;
    }
    const EconomySnapshot start = Take();
    Restart();
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    ASSERT_FALSE(StartGame());
    EXPECT_EQ(Take().items, start.items) << "granted once, not again at the next start";
}

}  // namespace
}  // namespace hl::test
