#include "battle/result/SucessBoardManager2.h"

#include <algorithm>
#include <string>

#include "arena/StatsLinks.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/result/RewardGrant.h"
#include "battle/stats/EndlessCalculation.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"

namespace hl {

float SucessBoardManager2::GetCoin(int infiniteLevelCount, int levelCount, int startWave) {
    const auto& table = data::endless_level::Instance();
    float sum = 0;
    for (int i = std::max(1, startWave + 1); i < infiniteLevelCount; ++i)
        sum += std::max(0.0f, table.getFloatById(std::to_string(std::min(i, levelCount)), "reward_coin"));
    return sum;
}

int SucessBoardManager2::CurrentLevelCount() {
    const auto answer = EventBus::Global().ask<StatsLinks::EndlessLevelCount>();
    return answer ? *answer : data::endless_level::Instance().num();
}

SucessBoardManager2::Settlement SucessBoardManager2::Compute(const EndlessCalculation& run) {
    Settlement s;
    const DropItemDataManger& drops = DropItemDataManger::Instance();
    s.score = run.FinalScore();
    s.coinSum = GetCoin(GlobalData::Instance().InfiniteLevelCount, CurrentLevelCount(), run.StartWave());
    s.coins = RewardGrant::WithGoldBonus(s.coinSum);
    s.diamonds = RewardGrant::WithDiamondBonus(drops.GetDropItemNumByType(DropItemDataManger::EN_DropItemType::e_diamond));
    s.loot = drops.GetItems();
    return s;
}

bool SucessBoardManager2::LevelEnd() {
    EndlessCalculation* run = EndlessCalculation::Instance();
    return run && Settle(*run);
}

bool SucessBoardManager2::Settle(EndlessCalculation& run) {
    if (!run.MarkSettled()) return false;
    const Settlement s = Compute(run);
    EventBus::Global().send<StatsLinks::SubmitScore>(s.score);
    RewardGrant::Gold(s.coins);
    RewardGrant::Diamonds(s.diamonds);
    // Lucky bags are no item: they go to their own counter, as after a campaign battle.
    RewardGrant::Loot(s.loot, false);
    return true;
}

}  // namespace hl
