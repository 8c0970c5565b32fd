#pragma once
// The endless screen of the menu ("mainUI/RankScreen"): the best score and the player's name, the
// week's list of six with the reward of each place, the score-stage panel, and the buttons that
// start a run. Names below the screen's object (written by tools/make_screens.py):
//   root/highestScore/scoreText, root/name/{nameText, randomButton}, root/powerStageButton,
//   root/notice/{grid, firstBattleButton, battleButton, continueButton},
//   root/powerStage/board/{closeButton, scrollrect/grid}, root/popAward/board/{Title, AwardPanel,
//   Weapon/{Icon, Name}, closeButton, getButton}, root/getPowerAward/board/{AwardPanel, closeButton}
// List rows are copies of "mainUI/RankItem", stage rows of "mainUI/PowerStageItem", reward cells
// of "common/AwardItem".
//
// Claims grant and mark in one step (RankManager::Claim*): a stage's rewards are granted when its
// claim button is pressed, and the pop-up that follows shows what was granted.
#include <string>
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "profile/SaveRecords.h"

namespace hl {

class GameObject;

// A reward cell: the icon of the entry's kind and its amount.
class AwardItem : public Component {
public:
    // The sprite a reward entry shows.
    static std::string IconOf(const ObjectInfo& info);
    // What it is: gold, diamonds, energy, the weapon's or the item's name.
    static std::string NameOf(const ObjectInfo& info);
    void UpdateUI(const ObjectInfo& info);
};

// One row of the list.
class RankItem : public Component {
public:
    // Fills the row with an entry at list position `position` (1-6).
    void UpdateUI(const RankData& data, bool isPlayer, int position);
    int rewardIndex() const { return m_reward; }
    const std::string& rankText() const { return m_rankText; }

private:
    int m_reward = 0;
    std::string m_rankText;
};

// One score stage.
class PowerStageItem : public Component {
public:
    static std::string PointText(int point);
    void UpdateUI(const ST_POWERSTAGE& stage);
    // Shows the state's button or text.
    void ShowState(int state);
    int point() const { return m_point; }

private:
    int m_point = 0;
};

class RankUI : public Component {
public:
    static constexpr std::string_view kItemPrefab = "mainUI/RankItem";
    static constexpr std::string_view kStagePrefab = "mainUI/PowerStageItem";
    static constexpr std::string_view kAwardPrefab = "common/AwardItem";
    static constexpr float kRowStep = 70.0f;
    static constexpr float kStageStep = 78.0f;
    static constexpr float kCellStep = 178.0f;

    // "排名{0}名的奖励".
    static std::string AwardTitle(const std::string& rankText);
    // Puts one reward cell per entry under the panel (old cells go); entries of type 3 get none
    // when `weaponsApart`.
    static void FillCells(GameObject& panel, const std::vector<ObjectInfo>& list, bool weaponsApart);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shown again: the start buttons by the best result, then UpdateUI.
    void Refresh();
    void UpdateUI();

    void ShowPopAward(int rewardId, int state, int rank, const std::string& rankText);
    void GetPopAward();
    void ClosePopAward();
    void ShowPowerStage();
    void ClosePowerStage();
    void ShowStageStates();
    // A stage row's claim button: grants the stage and shows what it gave.
    void OnGetStageAward(int point);
    // Closing the pop-up of a claimed stage.
    void GetPowerAward();
    void RandomName();
    void GotoBattle();
    void ContinuBattle();
    void OnBackMain();

    const std::vector<RankItem*>& rows() const { return m_rows; }
    const std::vector<PowerStageItem*>& stageRows() const { return m_stageRows; }

private:
    GameObject* find(std::string_view path);
    void setText(std::string_view path, const std::string& value);
    void build();
    void openRowAward(size_t row);

    std::vector<RankItem*> m_rows;
    std::vector<PowerStageItem*> m_stageRows;
    int m_popRank = 0;
    bool m_built = false;
    Subscription m_back;
    Subscription m_opened;
};

void RegisterRankComponents();

}  // namespace hl
