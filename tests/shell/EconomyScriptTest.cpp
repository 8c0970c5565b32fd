// The shop played by an input script, as `holdline --input` plays it: the sandbox card's cancel
// buys nothing, its confirm buys once; the newcomer pack sells once, also after a restart.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "platform/GameObject.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"

using namespace hl;

namespace {

using EconomyScript = hl::test::ScriptGame;

TEST_F(EconomyScript, ADiamondPackCancelledThenConfirmed) {
    ASSERT_TRUE(Play("tap startButton\nwait 30\ntap Imagefuc3\ntap diamondTab\ntap buyGood_1\ntap purchaseCancel\nwait 5"));
    const int diamonds = PlayerDataManager::GetInstance().Diamonds();
    EXPECT_EQ(SaveManager::Instance().LoadSGoodById(4).m_count, 0);
    ASSERT_TRUE(Play("tap buyGood_1\ntap purchaseConfirm\nwait 5\ntap okButton\nwait 60"));
    EXPECT_EQ(PlayerDataManager::GetInstance().Diamonds(), diamonds + 60);
    EXPECT_EQ(SaveManager::Instance().LoadSGoodById(4).m_count, 1);

    Restart();
    ASSERT_TRUE(Play("tap startButton\nwait 30"));
    EXPECT_EQ(PlayerDataManager::GetInstance().Diamonds(), diamonds + 60);
}

TEST_F(EconomyScript, TheNewcomerPackTwiceIsRefused) {
    ASSERT_TRUE(Play("tap startButton\nwait 30\ntap Icon2\ntap buyGood_1\ntap purchaseConfirm\nwait 5\ntap okButton"));
    const int grenades = ItemManager::Instance().getItemNumById(401);
    ASSERT_TRUE(Play("tap buyGood_1\nwait 5"));
    EXPECT_EQ(GameObject::Find("purchaseConfirm"), nullptr) << "the second press asked for no payment";
    EXPECT_EQ(ItemManager::Instance().getItemNumById(401), grenades);
    EXPECT_EQ(SaveManager::Instance().LoadSGoodById(12).m_count, 1);
}

}  // namespace
