/*
 * Runs the campaign's level selection and the board that describes the chosen level. LevelManager
 * copies states and stars from the save, then draws its buttons and pages from that copy. A
 * selection is stored in LevelFlow, and LevelInfoBoard reads it back from there, so the number
 * must be set before the board refreshes. NextLevelBoard puts the same info board on another
 * screen and refreshes it on opening. From the board, purchases go through ItemChooseManager and
 * the battle begins through StartBattle.
 */
#include "battle/menus/LevelScreen.h"

#include <algorithm>

#include "arena/FlowLinks.h"
#include "arena/SceneLookup.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/FlowServices.h"
#include "battle/flow/LevelFlow.h"
#include "battle/flow/LevelRules.h"
#include "battle/menus/ItemPictures.h"
#include "battle/menus/PopUpBoards.h"
#include "battle/menus/Screens.h"
#include "battle/result/StarAward.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/ItemChooseManager.h"

namespace hl {

namespace {

constexpr int kWon = 2;
constexpr std::string_view kChapterSprite = "chapter/chapter_";

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself replaced: "Ad%B"
    // becomes "A" and "B" on two lines, and the search goes on at index 2. An empty `from` would
    // match forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void setTextBelow(GameObject& root, std::string_view path, const std::string& text) {
    if (GameObject* go = SceneLookup::FindBelow(root, path))
        if (Text* t = go->GetComponentInChildren<Text>(true)) t->text = text;
}

}  // namespace

// ---------------------------------------------------------------- LevelManager

int LevelManager::Status(int level) const {
    // Levels count from 1 and the array from 0. A number outside the campaign reads as 0, the same
    // as a locked level.
    return LevelRules::IsCampaignLevel(level) ? m_states[static_cast<std::size_t>(level - 1)] : 0;
}

GameObject* LevelManager::button(int k) const {
    return SceneLookup::FindBelow(gameObject(), "level_" + std::to_string(k));
}

void LevelManager::readProgress() {
    SaveManager& save = SaveManager::Instance();
    // A value below 2, a missing cell's -1 included, hands out nothing; 3 would write levels 1 to
    // 3 as won each time this runs.
    const int firstWon = data::initial_info::Instance().getIntById(1, "level_no");
    // A build may hand out its first levels as won.
    for (int level = 1; level <= firstWon && level <= LevelRules::kLevelCount && firstWon >= 2; ++level)
        save.saveLevelStatus(level, kWon);
    // Loaded after the writes above so that the handed-out levels are included.
    const std::vector<int> states = save.loadLevelStatus();
    const std::vector<int> stars = save.loadLevelStar();
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        // A save with fewer entries leaves the remaining levels locked and without stars.
        m_states[i] = i < states.size() ? states[i] : 0;
        m_stars[i] = i < stars.size() ? stars[i] : 0;
    }
}

LevelInfoBoard* LevelManager::infoBoard() const {
    // Looked up on each call, so a board that Awake has just added is found without a stored
    // pointer.
    return gameObject().GetComponentInChildren<LevelInfoBoard>(true);
}

void LevelManager::Awake() {
    // Comes first because the buttons and the choice of page below depend on m_states.
    readProgress();
    GameObject& root = gameObject();
    // The board comes with the screen's layout; its behaviour is added here when the layout has none.
    if (!infoBoard())
        if (GameObject* board = SceneLookup::FindBelow(root, kInfoBoard)) board->AddComponent<LevelInfoBoard>();
    // The chapter's star box listens for the page shown below, so it comes first.
    if (PrefabCache::Instance().Fetch(StarAwardManager::kResourcePath) && !root.GetComponentInChildren<StarAwardManager>(true))
        StarAwardManager::CreateOn(root);
    SceneLookup::OnClick(root, "BackBtn", [this] { gameObject().SetActive(false); });
    // Both difficulties share these buttons. The handler keeps the button number, and ChooseLevel
    // adds the offset of the tab that is showing at the time of the click.
    for (int k = 1; k <= kButtons; ++k) SceneLookup::OnClick(root, "level_" + std::to_string(k), [this, k] { ChooseLevel(k); });
    SceneLookup::OnClick(root, "simple", [this] { SetDifficulty(true); });
    SceneLookup::OnClick(root, "difficult", [this] { SetDifficulty(false); });
    SceneLookup::OnClick(root, "leftButton", [this] { ShowPage(m_page - 1); });
    SceneLookup::OnClick(root, "rightButton", [this] { ShowPage(m_page + 1); });

    GlobalData& g = GlobalData::Instance();
    // Coming back from a battle opens the tab of the level just played, whatever difficulty was
    // chosen before.
    if (g.m_isfinishLevel && LevelRules::IsCampaignLevel(g.m_levelNum)) g.m_isSimple = LevelRules::isLevelSimple(g.m_levelNum);
    m_offset = g.m_isSimple ? 0 : kDifficultOffset;
    refreshButtons();
    ShowPage(firstPage());
    // Cleared last because firstPage still reads it. Left set, every later change of difficulty
    // would return to the finished level's page.
    g.m_isfinishLevel = false;
}

int LevelManager::firstPage() const {
    const GlobalData& g = GlobalData::Instance();
    if (g.m_isfinishLevel && LevelRules::IsCampaignLevel(g.m_levelNum)) return LevelRules::getLevelPage(g.m_levelNum);
    // Otherwise scans down from the tab's last level to the highest one not locked; if that is
    // level 12, page 3 opens. The offset must already be that of the tab to show.
    for (int level = m_offset + kButtons; level > m_offset; --level)
        if (Status(level) != 0) return LevelRules::getLevelPage(level);
    return 1;
}

void LevelManager::SetDifficulty(bool isGeneral) {
    // Taken before the state changes, so that clicking the difficult tab a second time does not
    // report to the guide again.
    const bool toDifficult = !isGeneral && general();
    GlobalData::Instance().m_isSimple = isGeneral;
    m_offset = isGeneral ? 0 : kDifficultOffset;
    if (toDifficult) EventBus::Global().send<ev::GUIDE_FINISH>(kDifficultGuide);
    refreshButtons();
    ShowPage(firstPage());
}

void LevelManager::refreshButtons() {
    for (int k = 1; k <= kButtons; ++k) {
        GameObject* b = button(k);
        if (!b) continue;
        const int status = Status(m_offset + k);
        if (Button* btn = b->GetComponent<Button>()) btn->SetInteractable(status != 0);
        if (GameObject* lock = SceneLookup::FindBelow(*b, "lock")) lock->SetActive(status == 0);
        // Stars count for won levels alone; an open level shows none whatever the save holds.
        const int stars = status == kWon ? m_stars[static_cast<std::size_t>(m_offset + k - 1)] : 0;
        if (GameObject* row = SceneLookup::FindBelow(*b, "stars")) row->SetActive(status == kWon);
        // With 2 stars, star_1 and star_2 are lit and star_3 is hidden.
        for (int s = 1; s <= LevelRules::kStarsPerLevel; ++s)
            if (GameObject* star = SceneLookup::FindBelow(*b, "star_" + std::to_string(s))) star->SetActive(s <= stars);
    }
}

void LevelManager::ShowPage(int page) {
    // The arrow buttons pass the neighbouring page unchecked, so page 0 becomes 1 and page 9
    // becomes 8.
    m_page = std::clamp(page, 1, LevelRules::kPagesPerTab);
    // Page 3 covers buttons 11 to 15.
    const int first = (m_page - 1) * LevelRules::kLevelsPerPage + 1;  // button number
    const int last = first + LevelRules::kLevelsPerPage - 1;
    GameObject& root = gameObject();
    for (int k = 1; k <= kButtons; ++k)
        if (GameObject* b = button(k)) b->SetActive(k >= first && k <= last);
    for (int p = 1; p <= LevelRules::kPagesPerTab; ++p)
        if (GameObject* holder = SceneLookup::FindBelow(root, "page_" + std::to_string(p))) holder->SetActive(p == m_page);

    const auto& levels = data::level::Instance();
    // The picture comes from the row of the page's first level and so stands for the whole
    // chapter.
    if (Image* picture = SceneLookup::GetBelow<Image>(root, "chapterImage"))
        picture->sprite = std::string(kChapterSprite) + levels.getById(m_offset + first, "image").value_or("-1");

    // The furthest level on the page that is not locked is selected in advance; 0 means the whole
    // page is locked.
    int highest = 0;
    for (int k = first; k <= last; ++k)
        if (Status(m_offset + k) != 0) highest = m_offset + k;
    GameObject* lockPanel = SceneLookup::FindBelow(root, "chapterLock");
    // Title rows run through both tabs: page 2 is row 2 in general and row 10 in difficult.
    const int row = m_page + (general() ? 0 : LevelRules::kPagesPerTab);
    const auto& titles = data::level_title::Instance();
    setTextBelow(root, "chapterTitle", titles.getById(row, "level_name").value_or(""));
    if (highest == 0) {
        if (lockPanel) {
            lockPanel->SetActive(true);
            setTextBelow(*lockPanel, "title", titles.getById(row, "level_name").value_or(""));
            // The table writes a line break in this text as "d%".
            setTextBelow(*lockPanel, "unlock", replaceAll(titles.getById(row, "level_unlock").value_or(""), "d%", "\n"));
        }
        // A locked page selects nothing and keeps the earlier level number, so the chapter is
        // announced here. On an open page the announcement comes from the info board's Refresh.
        EventBus::Global().send<ev::CURCHAPTER>(row);
        return;
    }
    if (lockPanel) lockPanel->SetActive(false);
    selectLevel(highest);
}

void LevelManager::selectLevel(int level) {
    m_selected = level;
    // Must precede the refresh, which asks LevelFlow for the number.
    LevelFlow::SetLevelNum(level);
    if (LevelInfoBoard* board = infoBoard()) board->Refresh();
}

void LevelManager::ChooseLevel(int k) {
    if (k < 1 || k > kButtons) return;
    FlowServices::PlayButtonSound();
    // Selected before the board is shown, because showing a hidden board runs its OnEnable, which
    // reads the stored level.
    selectLevel(m_offset + k);
    if (LevelInfoBoard* board = infoBoard()) board->gameObject().SetActive(true);
    // Guide codes belong to buttons, not levels, so both tabs send the same ones; buttons past the
    // end of the list send none.
    if (k <= static_cast<int>(kButtonGuide.size()))
        EventBus::Global().send<ev::GUIDE_FINISH>(kButtonGuide[static_cast<std::size_t>(k - 1)]);
}

void LevelManager::gotoLevel(int level) {
    if (!LevelRules::IsCampaignLevel(level)) return;
    const bool isGeneral = LevelRules::isLevelSimple(level);
    // The tab has to change first, as level - m_offset gives the right button only within the
    // level's own tab.
    if (isGeneral != general()) SetDifficulty(isGeneral);
    ShowPage(LevelRules::getLevelPage(level));
    // ShowPage has selected the page's highest unlocked level, if it has one; this replaces it
    // with the level asked for.
    ChooseLevel(level - m_offset);
}

// ---------------------------------------------------------------- NextLevelBoard

void NextLevelBoard::Awake() {
    GameObject* board = SceneLookup::FindBelow(gameObject(), kBoard);
    if (board && !board->GetComponent<LevelInfoBoard>()) board->AddComponent<LevelInfoBoard>();
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string&) {
        GameObject* b = SceneLookup::FindBelow(gameObject(), kBoard);
        if (!b) return;
        b->SetActive(true);
        // An active board gets no OnEnable from SetActive, so it is refreshed explicitly to pick
        // up the current level.
        if (LevelInfoBoard* info = b->GetComponent<LevelInfoBoard>()) info->Refresh();
    });
}

// ---------------------------------------------------------------- LevelInfoBoard

class LevelInfoBoard::Covers : public ItemChooseView {
public:
    // Passes the item manager's redraw requests on to the board. It holds a plain reference, so it
    // must not outlive the board that owns it.
    explicit Covers(LevelInfoBoard& board) : m_board(board) {}
    void Refresh() override { m_board.refreshCovers(); }

private:
    LevelInfoBoard& m_board;
};

// Constructor and destructor are defined here because Covers is a complete type only in this file,
// and destroying m_covers needs that.
LevelInfoBoard::LevelInfoBoard() = default;
LevelInfoBoard::~LevelInfoBoard() = default;

void LevelInfoBoard::setText(std::string_view path, const std::string& text) { setTextBelow(gameObject(), path, text); }

void LevelInfoBoard::Awake() {
    // Created before the manager, which is given its pointer.
    m_covers = std::make_unique<Covers>(*this);
    m_items = std::make_unique<ItemChooseManager>(m_covers.get());
    GameObject& root = gameObject();
    SceneLookup::OnClick(root, "battleStart", [this] { start(); });
    SceneLookup::OnClick(root, "closeButton", [this] { gameObject().SetActive(false); });
    for (int k = 1; k <= ItemChooseManager::kSlotCount; ++k) {
        SceneLookup::OnClick(root, "itemChooseBoard_" + std::to_string(k) + "/buy", [this, k] { buy(k); });
    }
}

void LevelInfoBoard::OnEnable() {
    // Uses m_items without a test, so Awake must have run.
    m_items->Start();
    Refresh();
}

void LevelInfoBoard::Refresh() {
    const int level = LevelFlow::levelNum();
    if (!LevelRules::IsCampaignLevel(level)) return;  // nothing chosen yet
    const auto& levels = data::level::Instance();
    setText("title", levels.getById(level, "name").value_or(""));
    EventBus& bus = EventBus::Global();
    // The chapter number counts through both tabs, matching the title rows: level 43 sends 9.
    bus.send<ev::CURCHAPTER>(LevelRules::getLevelPageEx(level));
    for (int k = 1; k <= 3; ++k)
        setText("goal_" + std::to_string(k), bus.ask<FlowLinks::MissionText>(level, k).value_or(""));
    // A missing reward of -1 shows as 0, and fractions are cut off, so 12.9 shows 12.
    setText("coin", std::to_string(static_cast<int>(std::max(0.0f, levels.getFloatById(level, "reward_coin")))));
    setText("exp", std::to_string(static_cast<int>(std::max(0.0f, levels.getFloatById(level, "reward_exp")))));
    JudgeConditionFinish(level);
    GameObject* label = SceneLookup::FindBelow(gameObject(), "battleStart/energy");
    StartBattle::ShowNeedEnergy(label ? label->GetComponentInChildren<Text>(true) : nullptr, label);
    // The locks may have moved on since the board opened; the covers follow.
    if (m_items) m_items->RefreshPrice();
}

int LevelInfoBoard::JudgeConditionFinish(int level) {
    // Lines and panel are reset first, so nothing from the previously shown level remains when
    // this one has fewer conditions or none.
    for (int n = 1; n <= kConditionSlots; ++n) setText("levelLockPanel/condition_" + std::to_string(n), "");
    GameObject* panel = SceneLookup::FindBelow(gameObject(), "levelLockPanel");
    if (panel) panel->SetActive(false);

    const auto& levels = data::level::Instance();
    SaveManager& save = SaveManager::Instance();
    int shown = 0;
    // Reads condition_2 to condition_4 in order. The first type of -1 ends the list, so anything
    // after a gap is not read.
    for (int k = 2; k <= 4 && shown < kConditionSlots; ++k) {
        const std::string c = "condition_" + std::to_string(k);
        const int type = levels.getIntById(level, c + "_type");
        if (type == -1) break;
        const int p = levels.getIntById(level, c + "_param");
        // Numbered by lines shown, not by table column: if condition_2 is met and condition_3 is
        // not, the latter appears as "1." in the first line.
        const std::string n = std::to_string(shown + 1);
        std::string text;
        if (type == 1 && save.loadLevelStatusForLevel(p) != kWon)
            text = n + ".Mission Completed " + LevelRules::GetLevel(p) + " Unlock";
        else if (type == 2 && PlayerDataManager::GetInstance().GetPlayerLevel() < static_cast<float>(p))
            text = n + ".Role Level Reached " + std::to_string(p) + " LV";
        else if (type == 3 && save.GetAllStarCount() < p)
            text = n + ".Get the total number of stars to reach " + std::to_string(p);
        // A condition that is met, or whose type is not handled above, has left the text empty and
        // takes up no line.
        if (text.empty()) continue;
        ++shown;
        setText("levelLockPanel/condition_" + n, text);
        if (panel) panel->SetActive(true);
    }
    return shown;
}

void LevelInfoBoard::refreshCovers() {
    // A redraw requested while Awake is still constructing the manager arrives before m_items is
    // set.
    if (!m_items) return;
    for (int k = 1; k <= ItemChooseManager::kSlotCount; ++k) {
        const std::string board = "itemChooseBoard_" + std::to_string(k);
        const ItemChooseSlot& slot = m_items->Slot(k);
        if (GameObject* cover = SceneLookup::FindBelow(gameObject(), board + "/greyShader")) cover->SetActive(slot.locked);
        setText(board + "/currency/price", slot.priceText);
        const bool buff = k == ItemChooseManager::kBuffSlot;
        // The buff card shows what was drawn once something was.
        setText(board + "/count", buff ? (m_items->m_randBuffType != 0 ? m_items->m_randBuffText : "") : "x" + std::to_string(slot.count));
        // The buff is named by its row in the shop table, the other cards by their item's own row.
        setText(board + "/name", buff ? data::item_shop::Instance().getById(std::to_string(k), "item_name").value_or("")
                                      : data::items::Instance().getById(std::to_string(slot.itemId), "items_name").value_or(""));
        if (GameObject* icon = SceneLookup::FindBelow(gameObject(), board + "/icon"))
            ItemPictures::Show(*icon, buff ? std::string(ItemPictures::kBuff) : ItemPictures::PictureOf(slot.itemId));
        if (Image* currency = SceneLookup::GetBelow<Image>(gameObject(), board + "/currency"))
            currency->SetColor(slot.unit == EN_UnitType::UnitGold ? Color{0.91f, 0.77f, 0.28f, 1} : Color{0.36f, 0.75f, 0.92f, 1});
    }
}

void LevelInfoBoard::buy(int k) {
    // A copy, because the purchase may change the slot's price or free flag, and the refusal below
    // is judged by what was asked before it.
    const ItemChooseSlot before = m_items->Slot(k);
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const bool affordable = before.free || (before.unit == EN_UnitType::UnitGold ? profile.MoneyEnough(before.cost)
                                                                                 : profile.DiamondsEnough(before.cost));
    const bool bought = k == ItemChooseManager::kBuffSlot ? m_items->buyBuff() : m_items->addItemNum(k);
    // Done before any return, so the cards are redrawn whether or not the purchase went through.
    refreshCovers();
    PopUpBoards* boards = PopUpBoards::Create();
    if (bought) {
        // The buff is drawn by the purchase itself, so its result is announced.
        if (k == ItemChooseManager::kBuffSlot)
            boards->Ask(PopUpPaths::kMessage, PopUpBoards::MessageArg(kBuffTitle, m_items->m_randBuffText));
        return;
    }
    // Not enough money has opened its offer already; every other refusal says why here.
    if (!m_items->Slot(k).locked && !affordable) return;
    const ItemChooseSlot& slot = m_items->Slot(k);
    // An unlock word of "-1" means the table gives none, and the general locked text stands in.
    const std::string why = slot.locked ? (slot.unlockWord == "-1" ? std::string(kLockedText) : slot.unlockWord)
                                        : std::string(kNotSoldText);
    boards->Ask(PopUpPaths::kMessage, PopUpBoards::MessageArg(kRefusedTitle, why));
}

// The buff is applied before StartLoading so that it is in place when loading begins. Results
// other than NoEnemies get no message from this method.
void LevelInfoBoard::start() {
    // The buff drawn on this board goes into the coming battle.
    if (m_items && m_items->m_randBuffType != 0) m_items->setPlayerBuffStatus();
    // A level without enemies takes no energy and says why instead of starting.
    if (StartBattle::StartLoading() == StartResult::NoEnemies)
        PopUpBoards::Create()->Ask(PopUpPaths::kMessage,
                                   PopUpBoards::MessageArg(kNoFightTitle, "这一关还没有敌人：" +
                                                                              LevelRules::WaveProblem(LevelFlow::levelNum())));
}

}  // namespace hl
