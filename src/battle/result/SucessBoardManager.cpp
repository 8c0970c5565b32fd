/*
 * Pays out a won level and then plays the result as a timed show. Awake does the deciding work in
 * one pass: it counts finished tasks, computes the reward, pays it and turns the experience into
 * bar stretches. Named timers then chain the title, the stars and the bar, and FixedUpdate
 * animates the stretches that GrantExperience returned. The show reads stored results such as
 * m_missionArray, m_reward and m_segments, so those must be filled before the timers start. A
 * completed video pays the same reward a second time through Grant.
 */
#include "battle/result/SucessBoardManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "arena/AudioMusicManager.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/LevelFlow.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/result/RewardGrant.h"
#include "battle/stats/MissionInfo.h"
#include "battle/menus/ItemPictures.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/PrefabCache.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/shop/VipManage.h"

namespace hl {

namespace {

constexpr std::string_view kLuckBagName = "福袋";
constexpr std::string_view kCellFrame = "frame_4";

// Drops the fraction, so 12.9 gives 12. Negative values and NaN fail the test and give 0. The cap
// is the largest float below 2^31, since converting a larger one to int is undefined.
int truncated(float v) {
    if (!(v > 0)) return 0;
    return v >= 2147483520.0f ? 2147483520 : static_cast<int>(v);
}

// The bonus is a fraction: 0.5 is formatted as 50 with a plus and a percent sign.
std::string vipText(float bonus) { return "+" + MissionInfo::FormatNumber(bonus * 100.0f) + "%"; }

int diamondTotal() {
    return DropItemDataManger::Instance().GetDropItemNumByType(DropItemDataManger::EN_DropItemType::e_diamond);
}

}  // namespace

// ---------------------------------------------------------------- reward arithmetic

SucessBoardManager::Reward SucessBoardManager::ComputeReward(int level) {
    // Works out amounts without paying them. The shown figures leave out the VIP bonus and the
    // paid ones include it: with 100 coins and a gold bonus of 0.5, GetDropCount receives 100 for
    // the label and 150 for the payment.
    const GlobalData& g = GlobalData::Instance();
    const float coin = MissionInfo::GetMissonAward(level, 1);
    Reward r;
    r.coinsShown = g.GetDropCount(truncated(coin));
    r.diamondsShown = g.GetDropCount(diamondTotal());
    r.coins = g.GetDropCount(RewardGrant::WithGoldBonus(coin));
    r.diamonds = g.GetDropCount(RewardGrant::WithDiamondBonus(diamondTotal()));
    r.loot = DropItemDataManger::Instance().GetItems();
    return r;
}

// Needs no board, so the video callback can pay after the board is destroyed. Each call pays in
// full.
void SucessBoardManager::Grant(const Reward& reward) {
    RewardGrant::Gold(reward.coins);
    RewardGrant::Diamonds(reward.diamonds);
    RewardGrant::Loot(reward.loot, true);
}

float SucessBoardManager::ExperienceOf(int level) {
    const float exp = MissionInfo::GetMissonAward(level, 2);
    // A missing or negative award, or NaN, ends as zero experience.
    if (!(exp > 0)) return 0.0f;
    return GlobalData::Instance().GetExpCount(exp * (1.0f + VipManage::Instance().GetExpAdd()));
}

std::vector<SucessBoardManager::ExpSegment> SucessBoardManager::GrantExperience(float gain) {
    std::vector<ExpSegment> out;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    // Whole points only. Example: with 80 of 100 and a gain of 50.7, 50 points count; the first
    // stretch runs from 0.8 to 1 and takes 20, leaving 30. If the next level starts at 0 of 200,
    // the second stretch runs from 0 to 0.15 and the loop ends.
    float extra = std::floor(gain);
    while (extra > 0) {
        // Read again on each pass, because AddExp changes the profile. The level is copied before
        // that call, so level + 1 below means the level being reached.
        const HeroData& hero = profile.m_playerData;
        const int level = hero.hero_cur_level;
        if (level >= kMaxPlayerLevel || hero.IsMaxLevel()) break;
        const float need = hero.hero_MaxEXP;
        const float cur = static_cast<float>(hero.hero_cur_EXP);
        const float room = need - cur;
        ExpSegment seg;
        seg.start = std::clamp(cur / need, 0.0f, 1.0f);
        // An exact fit counts as a full bar: room 20 with 20 points left gives a target of 1 and
        // nothing over.
        if (room <= extra) {
            seg.target = 1.0f;
            // When AddExp reports no new level the rest is set to 0. Otherwise a full bar with no
            // room would take nothing off the gain and the loop would not end.
            const bool levelled = profile.AddExp(room);
            // The last level takes what fills the bar; the rest of the gain is dropped.
            extra = (level + 1 >= kMaxPlayerLevel || !levelled) ? 0.0f : extra - room;
        } else {
            profile.AddExp(extra);
            // The gain is smaller than the room here, so the bar stops short of 1. FixedUpdate
            // relies on that: a target of 1 means a level gained.
            seg.target = seg.start + extra / need;
            extra = 0.0f;
        }
        seg.extraAfter = extra;
        out.push_back(seg);
    }
    return out;
}

// ---------------------------------------------------------------- the board

void SucessBoardManager::Awake() {
    const int level = GlobalData::Instance().m_levelNum;
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    m_audio = GetComponent<AudioSource>();
    for (std::string_view b : {kExitButton, kNextButton, kDoubleButton})
        if (Button* btn = button(b)) btn->SetInteractable(false);
    if (Button* twice = button(kDoubleButton)) twice->onClick.AddListener([this] { nextLevelButton(); });

    // Tasks are numbered from 1 and the arrays from 0. showMission reads these arrays, so they are
    // filled first.
    for (int k = 1; k <= MissionInfo::kTaskCount; ++k) {
        m_awardType[k - 1] = MissionInfo::TaskType(level, k);
        m_awardValue[k - 1] = MissionInfo::TaskValue(level, k);
    }
    const HeroData& hero = profile.m_playerData;
    // Level and fill are taken before GrantExperience changes the profile, so the bar starts from
    // the old state: 30 of 120 gives 0.25. A need of 0 shows a full bar instead of dividing by it.
    m_playerLevel = hero.hero_cur_level;
    m_curExpPercent = hero.hero_MaxEXP > 0 ? static_cast<float>(hero.hero_cur_EXP) / hero.hero_MaxEXP : 1.0f;
    if (Transform* t = transform().Find(kExpBar)) m_bar = t->gameObject().GetComponent<Image>();
    if (Image* bar = m_bar.get()) bar->SetFillAmount(m_curExpPercent);
    setText(kLevelText, std::to_string(m_playerLevel));

    // The order matters: showMission sets the count that WinLevel takes, and showMoney and
    // ShowDropItem read m_reward, so ComputeReward has to come before them.
    showMission(level);
    m_reward = ComputeReward(level);
    showMoney(level);
    ShowDropItem();

    // Decided and paid now; the rest of the board only shows it.
    LevelFlow::WinLevel(level, m_finishMissionCount);
    LevelEndRew();
    // The profile has its experience from here on, while m_segments waits for showProgressEffect.
    // At the top level nothing is added and the list stays empty.
    if (m_playerLevel < kMaxPlayerLevel) m_segments = GrantExperience(ExperienceOf(level));

    // The timer names are also the keys that OnDestroy cancels by; a new timer needs its name in
    // that list too.
    TimerUtil::In(kTitleDelay, Method(this, "showTitleEffect", &SucessBoardManager::showTitleEffect));
    TimerUtil::In(kLevelEndDelay, Method(this, "LevelEnd", &SucessBoardManager::LevelEnd));

    EventBus& bus = EventBus::Global();
    bus.send<ev::MUSICSTOP>(true);
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("BG_sucess", m_audio.get());
    bus.send<ev::NEXT_LEVEL>();
}

void SucessBoardManager::Start() {
    // The flow's roads out, unless the layout bound them to its buttons already.
    if (Button* exit = button(kExitButton)) {
        // Read before the board adds its own listener, which would make the count non-zero.
        // ExitButton runs in both cases, so the tutorial step is reported even when the layout
        // does the leaving.
        const bool bound = exit->onClick.listenerCount() > 0;
        exit->onClick.AddListener([this, bound] {
            ExitButton();
            if (!bound) RsetScene::SucessReturnChoose();
        });
    }
    if (Button* next = button(kNextButton); next && next->onClick.listenerCount() == 0)
        next->onClick.AddListener([] { RsetScene::ShowNextLevelBoard(); });
}

void SucessBoardManager::OnDestroy() {
    for (const char* m : {"showTitleEffect", "LevelEnd", "showMissionEffect", "showMissionParticleEffect",
                          "showProgressEffect"})
        TimerUtil::CancelAll(m);
}

void SucessBoardManager::showMission(int level) {
    // Keeps the numbers of the finished tasks: with tasks 1 and 3 done the array is {1, 3} and the
    // count 2. The text is set for unfinished tasks as well.
    m_missionArray.clear();
    m_finishMissionCount = 0;
    for (int k = 1; k <= MissionInfo::kTaskCount; ++k) {
        if (MissionInfo::isFinishMission(m_awardType[k - 1], m_awardValue[k - 1])) {
            m_missionArray.push_back(k);
            ++m_finishMissionCount;
        }
        setText("award_text_" + std::to_string(k), MissionInfo::GetMissionInfo(level, k));
    }
}

void SucessBoardManager::showMoney(int level) {
    // The experience label leaves out the VIP bonus, which has its own label below, so it can be
    // lower than what ExperienceOf grants.
    const float exp = MissionInfo::GetMissonAward(level, 2);
    setText(kExpText, MissionInfo::FormatNumber(GlobalData::Instance().GetExpCount(exp > 0 ? exp : 0.0f)));
    setText(kCoinText, std::to_string(m_reward.coinsShown));
    setText(kDiamondText, std::to_string(m_reward.diamondsShown));
    const VipManage& vip = VipManage::Instance();
    const bool owned = vip.GetIsBuyVip();
    const std::pair<std::string_view, float> texts[] = {
        {kExpVip, vip.GetExpAdd()}, {kGoldVip, vip.GetGoldAdd()}, {kDiamondVip, vip.GetDiamondAdd()}};
    for (const auto& [path, bonus] : texts) {
        setActive(path, owned);
        if (owned) setText(path, vipText(bonus));
    }
}

void SucessBoardManager::ShowDropItem() {
    // Adds cells and removes none. m_cells runs on between calls, so a second call after a doubled
    // reward places its cells to the right of the first set.
    Transform* list = transform().Find(kDropList);
    if (!list) return;
    const auto& items = data::items::Instance();
    for (const auto& [id, item] : m_reward.loot) {
        GameObject* cell = PrefabCache::Instantiate(kDropCell, &list->gameObject());
        if (!cell) return;
        const std::string key = std::to_string(id);
        const auto set = [cell](std::string_view path, const std::string& text) {
            if (Transform* t = cell->transform().Find(path))
                if (Text* label = t->gameObject().GetComponent<Text>()) label->text = text;
        };
        const auto sprite = [cell](std::string_view path, const std::string& name) {
            if (Transform* t = cell->transform().Find(path))
                if (Image* img = t->gameObject().GetComponent<Image>()) img->sprite = name;
        };
        // An id without a picture in the table falls back to "-1".
        sprite("icon", items.getById(key, "items_pic").value_or("-1"));
        if (Transform* icon = cell->transform().Find("icon")) ItemPictures::Show(icon->gameObject(), ItemPictures::PictureOf(id));
        sprite("iconbg", std::string(kCellFrame));
        set("name", id == DropItem::kLuckBagId ? std::string(kLuckBagName) : items.getById(key, "items_name").value_or("-1"));
        set("num", std::to_string(GlobalData::Instance().GetDropCount(item.itemCount)));
        // Places the cell by the middle of its slot: cells 0, 1 and 2 sit at x 50, 150 and 250.
        if (RectTransform* rt = cell->GetComponent<RectTransform>())
            rt->anchoredPosition.x = kCellWidth * (static_cast<float>(m_cells) + 0.5f);
        ++m_cells;
    }
    // The scroll content grows with the cells, so 3 cells make it 300 wide and a doubled list of 6
    // makes it 600.
    if (RectTransform* content = list->gameObject().GetComponent<RectTransform>())
        content->sizeDelta.x = kCellWidth * static_cast<float>(m_cells);
}

void SucessBoardManager::LevelEndRew() { Grant(m_reward); }

void SucessBoardManager::LevelEnd() {
    for (std::string_view b : {kExitButton, kNextButton})
        if (Button* btn = button(b)) btn->SetInteractable(true);
    // Stays off if a video is still pending or the reward has already been doubled.
    if (Button* twice = button(kDoubleButton)) twice->SetInteractable(!m_doubled && !m_videoPending);
    EventBus::Global().send<ev::SENDPOP>();
}

void SucessBoardManager::ExitButton() { EventBus::Global().send<ev::GUIDE_FINISH>(kExitGuide); }

void SucessBoardManager::nextLevelButton() {
    // One request at a time, and none after a success.
    if (m_doubled || m_videoPending) return;
    m_videoPending = true;
    if (Button* twice = button(kDoubleButton)) twice->SetInteractable(false);
    // The reward as it stands now is what a completed video doubles, even if the board has
    // gone by the time the answer comes; an answer given twice pays once.
    auto paid = std::make_shared<bool>(false);
    const Reward reward = m_reward;
    const Ref<SucessBoardManager> self(this);
    // The flag is shared, so copies of the callback see the same value. It is set before Grant,
    // and a second completed answer returns early, which also keeps onDoubled from adding the
    // cells again.
    Services::Ads().RequestRewardedVideo(std::string(kVideoPlacement), [self, reward, paid](AdOutcome outcome) {
        const bool completed = outcome == AdOutcome::Completed;
        if (completed && !*paid) {
            *paid = true;
            // This is the second payment of the same amounts: 150 coins paid at opening and 150
            // here make 300. Experience is not part of it.
            Grant(reward);
        } else if (completed) {
            return;
        }
        if (SucessBoardManager* board = self.get()) board->onDoubled(completed);
    });
}

void SucessBoardManager::onDoubled(bool completed) {
    m_videoPending = false;
    if (!completed) {
        // After a failed video the button comes back for another try, unless an earlier answer has
        // already doubled the reward.
        if (Button* twice = button(kDoubleButton)) twice->SetInteractable(!m_doubled);
        return;
    }
    m_doubled = true;
    if (Button* twice = button(kDoubleButton)) twice->SetInteractable(false);
    // Doubles the shown amounts, which are without the VIP bonus, to match the labels set by
    // showMoney.
    setText(kCoinText, std::to_string(2 * m_reward.coinsShown));
    setText(kDiamondText, std::to_string(2 * m_reward.diamondsShown));
    ShowDropItem();
}

// ---------------------------------------------------------------- what the board shows over time

void SucessBoardManager::showTitleEffect() {
    setActive(kTitleEffect, true);
    // Two chains start here and overlap. Counted from opening, the title comes at 0.5 s, stars at
    // 1.0, 1.35 and 1.7 s, and their particles at 1.5, 1.85 and 2.2 s. With three stars the bar
    // starts at about 2.4 s.
    TimerUtil::In(kStarDelay, Method(this, "showMissionEffect", &SucessBoardManager::showMissionEffect));
    TimerUtil::In(kParticleDelay, Method(this, "showMissionParticleEffect", &SucessBoardManager::showMissionParticleEffect));
}

void SucessBoardManager::showMissionEffect() {
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID("UI_score");
    // m_missionCount is a position counted from 1, not a task number. For {1, 3} the first call
    // shows awardNode_1, the second awardNode_3, and then the bar is scheduled. With no finished
    // task k is 0, no node is shown and the chain goes straight on to the bar.
    const int k = m_missionCount <= static_cast<int>(m_missionArray.size()) ? m_missionArray[m_missionCount - 1] : 0;
    if (k > 0) setActive("awardNode_" + std::to_string(k), true);
    if (m_missionCount < m_finishMissionCount) {
        ++m_missionCount;
        TimerUtil::In(kStarGap, Method(this, "showMissionEffect", &SucessBoardManager::showMissionEffect));
        return;
    }
    if (m_playerLevel < kMaxPlayerLevel)
        TimerUtil::In(kBarDelay, Method(this, "showProgressEffect", &SucessBoardManager::showProgressEffect));
}

void SucessBoardManager::showMissionParticleEffect() {
    // Has its own counter because it runs later than showMissionEffect. With no finished task it
    // stops here, before the array is indexed.
    if (m_missionEffectCount > static_cast<int>(m_missionArray.size())) return;
    const std::string k = std::to_string(m_missionArray[m_missionEffectCount - 1]);
    setActive("awardNode_" + k + "/award_" + k + "/uief_xingxing_award", true);
    if (m_missionEffectCount < m_finishMissionCount) {
        ++m_missionEffectCount;
        TimerUtil::In(kStarGap, Method(this, "showMissionParticleEffect", &SucessBoardManager::showMissionParticleEffect));
    }
}

void SucessBoardManager::showProgressEffect() {
    m_segment = 0;
    beginSegment();
}

void SucessBoardManager::beginSegment() {
    // Past the last stretch the animation is switched off; this also covers an empty list.
    if (m_segment >= m_segments.size()) {
        m_isStartLv = false;
        m_extraExp = 0;
        return;
    }
    const ExpSegment& seg = m_segments[m_segment];
    m_curExpPercent = seg.start;
    m_wiiExpPercent = seg.target;
    m_extraExp = seg.extraAfter;
    m_lvPercentTime = 0;
    m_isStartLv = true;
}

void SucessBoardManager::FixedUpdate() {
    if (!m_isStartLv) return;
    m_lvPercentTime += Time::deltaTime();
    const float t = std::min(1.0f, m_lvPercentTime / kSegmentTime);
    // m_curExpPercent stays at the start of the stretch and t does the moving: from 0.8 to 1,
    // after 0.4 of 0.8 s, t is 0.5 and the fill 0.9.
    if (Image* bar = m_bar.get()) bar->SetFillAmount(m_curExpPercent + (m_wiiExpPercent - m_curExpPercent) * t);
    if (t < 1.0f) return;
    const bool levelledUp = m_wiiExpPercent >= 1.0f;
    ++m_segment;
    if (!levelledUp) {
        m_isStartLv = false;
        return;
    }
    // This is the level on display; the profile was raised back in Awake.
    ++m_playerLevel;
    setText(kLevelText, std::to_string(m_playerLevel));
    // Must come before the test below, because it loads the next stretch's m_extraExp. With 30 and
    // then 0 left over, the message goes out as the second stretch begins. m_levelUp limits it to
    // one per board.
    beginSegment();
    if (m_extraExp <= 0 && !m_levelUp) {
        m_levelUp = true;
        EventBus::Global().send<ev::LEVELUPMESSAGE>();
    }
}

// ---------------------------------------------------------------- widgets

void SucessBoardManager::setText(std::string_view path, const std::string& text) {
    // A path or label missing from the layout is skipped, so callers need no check of their own.
    if (Transform* t = transform().Find(path))
        if (Text* label = t->gameObject().GetComponent<Text>()) label->text = text;
}

void SucessBoardManager::setActive(std::string_view path, bool active) {
    if (Transform* t = transform().Find(path)) t->gameObject().SetActive(active);
}

Button* SucessBoardManager::button(std::string_view path) const {
    Transform* t = transform().Find(path);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

}  // namespace hl
