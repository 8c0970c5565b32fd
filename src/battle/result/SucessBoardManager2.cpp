/*
 * Works out what an endless run has earned, pays it once, and drives the board that shows it.
 * Compute gathers score, coins, diamonds and loot without changing the run; Settle takes the run's
 * settled mark, computes the amounts afresh and then sends the score and the grants. The board
 * calls Compute when it is enabled, to fill its texts, and reaches Settle later through LevelEnd
 * on a timer. The two share no stored result: both read the run, the drop manager and GlobalData
 * at the moment they are called.
 */
#include "battle/result/SucessBoardManager2.h"

#include <algorithm>
#include <string>

#include "arena/AudioMusicManager.h"
#include "arena/SceneLookup.h"
#include "arena/StatsLinks.h"
#include "battle/flow/BattleRoads.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/result/RewardGrant.h"
#include "battle/stats/EndlessCalculation.h"
#include "battle/stats/MissionInfo.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/ui/Widgets.h"
#include "profile/shop/VipManage.h"

namespace hl {

// With startWave 2, infiniteLevelCount 6 and levelCount 4, i runs over 3, 4 and 5 and the rows
// read are 3, 4 and 4. A negative reward_coin counts as 0, and the sum is 0 when startWave + 1 has
// already reached infiniteLevelCount.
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
    // The mark comes before any amount is computed or granted, so a second call stops here and
    // neither the score nor the rewards go out twice.
    if (!run.MarkSettled()) return false;
    const Settlement s = Compute(run);
    EventBus::Global().send<StatsLinks::SubmitScore>(s.score);
    RewardGrant::Gold(s.coins);
    RewardGrant::Diamonds(s.diamonds);
    // Lucky bags are no item: they go to their own counter, as after a campaign battle.
    RewardGrant::Loot(s.loot, false);
    return true;
}

// ---------------------------------------------------------------- the endless result board

std::string EndlessResultBoard::HeadText(int heads) { return "爆头 : " + std::to_string(heads); }
std::string EndlessResultBoard::ComboText(int combo) { return "最多连续击杀 : " + std::to_string(combo); }

void EndlessResultBoard::setText(std::string_view path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(gameObject(), path)) t->text = value;
}

void EndlessResultBoard::buttons(bool on) {
    for (const char* name : {"ok", "repeat"})
        if (Button* b = SceneLookup::GetBelow<Button>(gameObject(), name)) b->SetInteractable(on);
}

void EndlessResultBoard::Awake() {
    SceneLookup::OnClick(gameObject(), "ok", [] { RsetScene::PauseReturnChoose(); });
    SceneLookup::OnClick(gameObject(), "repeat", [] { RsetScene::ReSetScene(); });
}

void EndlessResultBoard::OnEnable() {
    // Both buttons leave the board, so they stay dead until the settling timer has had its turn:
    // settling is due at 1.5 s, the buttons at 1.6 s. Keep kSettleAt below kButtonsAt.
    buttons(false);
    if (GameObject* title = SceneLookup::FindBelow(gameObject(), "Amin")) title->SetActive(false);
    const EndlessCalculation* run = EndlessCalculation::Instance();
    if (run) {
        const SucessBoardManager2::Settlement s = SucessBoardManager2::Compute(*run);
        setText("endCounts/allCount", std::to_string(s.score));
        setText("endCounts/headCount", HeadText(run->HeadCount()));
        setText("endCounts/comboMax", ComboText(run->ComboMax()));
        setText("passImg/goldImg/coin_value", std::to_string(s.coins));
        setText("passImg/diamondImg/diamond_value", std::to_string(s.diamonds));
    }
    const VipManage& vip = VipManage::Instance();
    const std::pair<std::string_view, float> vipTexts[] = {{"passImg/goldImg/goldPercent", vip.GetGoldAdd()},
                                                           {"passImg/diamondImg/dimondPercent", vip.GetDiamondAdd()}};
    for (const auto& [path, bonus] : vipTexts) {
        if (GameObject* go = SceneLookup::FindBelow(gameObject(), path)) go->SetActive(vip.GetIsBuyVip());
        // The bonus is a fraction, so 0.5 becomes 50 before it is formatted, giving "+50%". The
        // text is written even when the VIP object has just been hidden.
        setText(std::string(path) + "/vipValue", "+" + MissionInfo::FormatNumber(bonus * 100.0f) + "%");
    }
    EventBus::Global().send<ev::MUSICSTOP>(true);
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("BG_sucess");
    TimerUtil::In(kTitleAt, TimerCall(this, "ShowTitle", [this] {
                      if (GameObject* title = SceneLookup::FindBelow(gameObject(), "Amin")) title->SetActive(true);
                  }));
    // The result of LevelEnd is ignored on purpose here: false just means that there is no run or
    // that another road settled it first.
    TimerUtil::In(kSettleAt, TimerCall(this, "LevelEnd", [] { SucessBoardManager2::LevelEnd(); }));
    TimerUtil::In(kButtonsAt, TimerCall(this, "ShowButtons", [this] { buttons(true); }));
}

}  // namespace hl
