#pragma once
// The level screen: two tabs (general, difficult) of 40 level buttons shown as 8 pages of 5, and
// the information board of the chosen level with its pre-battle item boards.
//
// Layout names (below the screen's object): the buttons "level_1" ... "level_40" (in holders
// "page_1" ... "page_8" where the layout has them), each with the children "lock" (shown while
// locked) and "star_1" ... "star_3" (in "stars", shown for a won level); the tab buttons "simple"
// and "difficult"; the page arrows "leftButton" and "rightButton"; "BackBtn"; the page picture
// "chapterImage", its title "chapterTitle" and the locked page's panel "chapterLock" with the
// texts "title" and "unlock"; and the information board (a LevelInfoBoard, or the object
// "levelInfoBoard" which then gets one). Choosing a level shows the board.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class ItemChooseManager;
class LevelInfoBoard;

class LevelManager : public Component {
public:
    static constexpr int kButtons = 40;
    static constexpr int kDifficultOffset = 40;
    static constexpr int kDifficultGuide = 47;
    static constexpr std::string_view kInfoBoard = "levelInfoBoard";
    // GUIDE_FINISH codes of the buttons 1-7.
    static constexpr std::array<int, 7> kButtonGuide{3, 15, 16, 17, 18, 19, 20};

    void SetDifficulty(bool general);
    // Button k (1-40) of the shown tab.
    void ChooseLevel(int k);
    // Any level number: its tab and page, then as ChooseLevel.
    void gotoLevel(int level);
    // Page 1-8 of the shown tab.
    void ShowPage(int page);

    bool general() const { return m_offset == 0; }
    int page() const { return m_page; }
    int selectedLevel() const { return m_selected; }
    // Status of a level as this screen shows it (0 locked, 1 open, 2 won).
    int Status(int level) const;

    void Awake() override;

private:
    void readProgress();
    void refreshButtons();
    void selectLevel(int level);
    int firstPage() const;
    GameObject* button(int k) const;
    LevelInfoBoard* infoBoard() const;

    std::array<int, 80> m_states{};
    std::array<int, 80> m_stars{};
    int m_offset = 0;
    int m_page = 1;
    int m_selected = 0;
};

// The information board of the current level (GlobalData's level): title, goals, rewards, the
// conditions still to meet, the energy label and start button "battleStart" (with its label
// "energy"), and the four item boards "itemChooseBoard_1" ... "itemChooseBoard_4" (their grey
// cover "greyShader" while the control lock holds them, their button "buy").
// Texts: "title", "goal_1" ... "goal_3", "coin", "exp", "levelLockPanel/condition_1" ... "_3",
// and per item board "count" and "currency/price". "closeButton" hides the board.
// The level board on its own (over the success board, for the next level): the board copy below
// gets its behaviour, and each opening shows it again for the level chosen.
class NextLevelBoard : public Component {
public:
    static constexpr const char* kBoard = "levelInfoBoard";
    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }

private:
    Subscription m_opened;
};

class LevelInfoBoard : public Component {
public:
    static constexpr const char* kBuffTitle = "获得战斗增益";
    static constexpr const char* kRefusedTitle = "无法购买";
    static constexpr const char* kLockedText = "尚未解锁";
    static constexpr const char* kNotSoldText = "暂不出售";
    static constexpr const char* kNoFightTitle = "关卡无法开始";
    static constexpr int kConditionSlots = 3;

    LevelInfoBoard();
    ~LevelInfoBoard() override;

    // Shows the current level.
    void Refresh();
    // Fills "levelLockPanel"; how many conditions are still to meet.
    int JudgeConditionFinish(int level);

    ItemChooseManager* items() const { return m_items.get(); }

    void Awake() override;
    void OnEnable() override;

private:
    class Covers;
    void setText(std::string_view path, const std::string& text);
    void refreshCovers();
    // A card's buy button: bought, or the reason it was not (an offer when money was short).
    void buy(int slot);
    void start();

    std::unique_ptr<Covers> m_covers;
    std::unique_ptr<ItemChooseManager> m_items;
};

}  // namespace hl
