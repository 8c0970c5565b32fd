// Gold and diamonds: the cap, refusals, saving and the announcements.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "data/EventName.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveKeys.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {
namespace {

// Gold and diamonds share one cap and one set of refusals, so each case runs once per currency.
// The value picks the key, the change method and the getter.
enum class Currency { Gold, Diamonds };

// The start balance is put in the store before loading, and the rest describes one change to it.
// The delta has 64 bits so that a case can pass amounts beyond int. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct MoneyCase {
    const char* name;
    int start;
    std::int64_t delta;
    int balance;
    MoneyResult result;
    bool announced;  // saved and PLAYERDATACHANGE sent
};

// The cap is 9999999: 9999990 + 20 would be 10000010 and is cut back. A capped gain is still saved
// and announced, even when the balance was already at the cap, while a refusal does neither.
// INT64_MIN has no positive counterpart, so code that negates the amount before comparing would
// overflow.
const MoneyCase kCases[] = {
    {"GainToExactlyTheCap", 9999990, 9, 9999999, MoneyResult::Ok, true},
    {"GainPastTheCapClamps", 9999990, 20, 9999999, MoneyResult::Capped, true},
    {"GainAtTheCap", 9999999, 1, 9999999, MoneyResult::Capped, true},
    {"HugeGainDoesNotOverflow", 0, INT64_MAX, 9999999, MoneyResult::Capped, true},
    {"SpendMoreThanHeld", 5, -6, 5, MoneyResult::NotEnough, false},
    {"SpendAll", 5, -5, 0, MoneyResult::Ok, true},
    {"HugeSpendDoesNotOverflow", 5, INT64_MIN, 5, MoneyResult::NotEnough, false},
    {"ZeroChangesNothing", 5, 0, 5, MoneyResult::Refused, false},
};

class PlayerMoneyTest : public HeroTablesFixture,
                        public ::testing::WithParamInterface<std::tuple<Currency, MoneyCase>> {};

TEST_P(PlayerMoneyTest, ChangeAppliesCapAndRefusals) {
    const auto [currency, c] = GetParam();
    const bool gold = currency == Currency::Gold;
    const std::string_view key = gold ? SaveKeys::GoldMoney : SaveKeys::Diamonds;
    WriteAllTables();
    prefs().SetInt(key, c.start);
    // LoadPlayerData is called directly, because a first run through StartGame would set the
    // balances to 1000 and 50 in place of the case's start.
    PlayerDataManager& p = profile();
    p.LoadPlayerData();

    int changes = 0, refreshes = 0;
    // The listeners are added after loading, so the counts cover the one change below.
    auto s1 = EventBus::Global().listen<ev::PLAYERDATACHANGE>([&] { ++changes; });
    auto s2 = EventBus::Global().listen<ev::WEAPONUIREFRESH>([&] { ++refreshes; });

    const MoneyResult r = gold ? p.MoneyChange(c.delta) : p.DiamondsChange(c.delta);

    EXPECT_EQ(r, c.result);
    EXPECT_EQ(gold ? p.GoldMoney() : p.Diamonds(), c.balance);
    // The default of -1 tells an absent key from a stored 0, which is what SpendAll leaves behind.
    EXPECT_EQ(prefs().GetInt(key, -1), c.announced ? c.balance : c.start);
    EXPECT_EQ(changes, c.announced ? 1 : 0);
    // WEAPONUIREFRESH goes with gold alone: a diamond change sends PLAYERDATACHANGE without it.
    EXPECT_EQ(refreshes, gold && c.announced ? 1 : 0);
}

// Two currencies times eight cases give sixteen tests. The prefix keeps their names apart, as in
// Gold_SpendAll and Diamonds_SpendAll.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerMoneyTest,
                         ::testing::Combine(::testing::Values(Currency::Gold, Currency::Diamonds),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Currency::Gold ? "Gold_" : "Diamonds_") +
                                    std::get<1>(info.param).name;
                         });

class PlayerMoneyRulesTest : public HeroTablesFixture {};

TEST_F(PlayerMoneyRulesTest, DiamondSpendReportsTheSpentAmountOnly) {
    WriteAllTables();
    prefs().SetInt(SaveKeys::Diamonds, 5);
    profile().LoadPlayerData();
    std::vector<std::pair<int, int>> reports;
    auto sub = EventBus::Global().listen<GameReports::Statistics>([&](int kind, int n) { reports.emplace_back(kind, n); });

    // The balance goes 5, 5, 8, 3. The single report must carry the amount spent as a positive 5,
    // not the remaining 3 or a signed -5.
    profile().DiamondsChange(-6);  // refused
    profile().DiamondsChange(+3);  // a gain
    profile().DiamondsChange(-5);

    // A size mismatch has to end the test here, since reading reports[0] of an empty vector is
    // undefined.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(GameReports::kCostDiamond, 5));
}

TEST_F(PlayerMoneyRulesTest, PricesOfZeroCostNothingAndNegativePricesAreRefused) {
    WriteAllTables();
    prefs().SetInt(SaveKeys::GoldMoney, 100);
    profile().LoadPlayerData();
    int changes = 0;
    auto sub = EventBus::Global().listen<ev::PLAYERDATACHANGE>([&] { ++changes; });

    // A price of 0 succeeds, although a direct change of 0 is refused, and it sends no
    // announcement.
    EXPECT_EQ(profile().TrySpendMoney(0), MoneyResult::Ok);
    // Turned into a change, a price of -40 would add 40 gold, so it is refused before it reaches
    // the balance.
    EXPECT_EQ(profile().TrySpendMoney(-40), MoneyResult::Refused);
    EXPECT_EQ(profile().TrySpendDiamonds(-1), MoneyResult::Refused);
    EXPECT_EQ(profile().GoldMoney(), 100);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(profile().TrySpendMoney(40), MoneyResult::Ok);
    EXPECT_EQ(profile().GoldMoney(), 60);
}

TEST_F(PlayerMoneyRulesTest, StoredBalancesOutsideTheRangeAreBroughtBack) {
    WriteAllTables();
    // Writing straight to the store goes round the cap, so the range has to be enforced while
    // loading.
    prefs().SetInt(SaveKeys::GoldMoney, -50);
    prefs().SetInt(SaveKeys::Diamonds, 20000000);
    profile().LoadPlayerData();
    EXPECT_EQ(profile().GoldMoney(), 0);
    EXPECT_EQ(profile().Diamonds(), 9999999);
    // The loaded balance sits exactly at the cap, so even one more diamond is reported as Capped.
    EXPECT_EQ(profile().DiamondsChange(1), MoneyResult::Capped);
}

}  // namespace
}  // namespace hl::test
