/*
 * Draws the ranking screen and turns its clicks into RankManager calls. Awake wires the buttons
 * and builds the rows once; later refreshes rewrite texts and visibility in those rows.
 * RankManager holds the scores, rewards and states, while the screen keeps just what a later click
 * needs, such as each row's reward index and m_popRank for the open pop-up. A claim goes to
 * RankManager first; the redraw and the PLAYERDATACHANGE event follow, so that both see the new
 * state.
 */
#include "battle/rank/RankUI.h"

#include <algorithm>

#include "arena/SceneLookup.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/FlowServices.h"
#include "battle/flow/LevelFlow.h"
#include "battle/menus/ItemPictures.h"
#include "battle/menus/Screens.h"
#include "battle/rank/RankManager.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/SaveManager.h"

namespace hl {

namespace {

// A path the layout doesn't have is skipped silently, so a misspelt path shows up only as a text
// that never changes.
void setTextBelow(GameObject& root, std::string_view path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(root, path)) t->text = value;
}

void showBelow(GameObject& root, std::string_view path, bool shown) {
    if (GameObject* go = SceneLookup::FindBelow(root, path)) go->SetActive(shown);
}

void placeAt(GameObject& go, float x, float y) {
    if (auto* r = go.GetComponent<RectTransform>()) r->anchoredPosition = Vector2{x, y};
}

// Replaces the first {0} and leaves later ones: "排名{0}名的奖励" with "80" becomes "排名80名的奖励". A
// pattern without the mark comes back unchanged.
std::string replaced(std::string_view pattern, const std::string& value) {
    std::string out(pattern);
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}

Color colourOf(EN_ObjectType type) {
    switch (type) {
        case EN_ObjectType::ObjectDiamond: return {0.36f, 0.75f, 0.92f};
        case EN_ObjectType::ObjectGold: return {0.91f, 0.77f, 0.28f};
        case EN_ObjectType::ObjectWeapen: return {0.88f, 0.45f, 0.2f};
        case EN_ObjectType::ObjectEnergy: return {0.24f, 0.62f, 0.35f};
        default: return {0.88f, 0.63f, 0.19f};
    }
}

}  // namespace

// ---------------------------------------------------------------- AwardItem

std::string AwardItem::IconOf(const ObjectInfo& info) {
    switch (info.objectType) {
        case EN_ObjectType::ObjectDiamond: return "common/icon_diamond";
        case EN_ObjectType::ObjectGold: return "common/icon_gold";
        case EN_ObjectType::ObjectEnergy: return "common/icon_energy";
        case EN_ObjectType::ObjectWeapen:
            return "weapons/" + data::wpnConfig::Instance().getById(info.objectId, "wpn_config").value_or("-1");
        default: return "items/item_" + std::to_string(info.objectId);
    }
}

void AwardItem::UpdateUI(const ObjectInfo& info) {
    if (Image* icon = SceneLookup::GetBelow<Image>(gameObject(), "icon")) {
        icon->sprite = IconOf(info);
        icon->SetColor(colourOf(info.objectType));
        // Items have drawn pictures of their own.
        if (info.objectType == EN_ObjectType::ObjectItem)
            ItemPictures::Show(icon->gameObject(), ItemPictures::PictureOf(info.objectId));
    }
    setTextBelow(gameObject(), "num", NameOf(info) + " x" + std::to_string(info.objectNum));
}

// Currencies have fixed names and weapons use their own table. Everything else is looked up as an
// item, with "-1" for an unknown id.
std::string AwardItem::NameOf(const ObjectInfo& info) {
    switch (info.objectType) {
        case EN_ObjectType::ObjectDiamond: return "钻石";
        case EN_ObjectType::ObjectGold: return "金币";
        case EN_ObjectType::ObjectEnergy: return "体力";
        case EN_ObjectType::ObjectWeapen: return data::wpnConfig::Instance().getById(info.objectId, "wpn_name").value_or("-1");
        default: return data::items::Instance().getById(info.objectId, "items_name").value_or("-1");
    }
}

// ---------------------------------------------------------------- RankItem

void RankItem::UpdateUI(const RankData& data, bool isPlayer, int position) {
    RankManager& rank = RankManager::Instance();
    GameObject& row = gameObject();
    int r = position;
    m_rankText = std::to_string(position);
    // A player ranked past the five shows the rank and earns the band's reward.
    if (isPlayer && data.m_rank > RankManager::EnemyRankCount) {
        m_rankText = std::to_string(data.m_rank);
        r = rank.GetCsvID(data.m_weekScore);
    }
    // Kept for the click: RankUI::openRowAward reads it to find the reward. It follows the rule of
    // PlayerAwardIndex, so the player's row points at the reward that RefreshListAwards made
    // claimable.
    m_reward = r;
    showBelow(row, "PlayerBg", isPlayer);
    // The medal goes by the reward index, not by the place, so a player past rank 5 gets one if
    // the week score falls in bands 1 to 3.
    const bool medal = r <= 3;
    showBelow(row, "rankText", !medal);
    showBelow(row, "rankIcon", medal);
    if (medal)
        if (Image* icon = SceneLookup::GetBelow<Image>(row, "rankIcon")) {
            icon->sprite = "rank/medal_" + std::to_string(r);
            setTextBelow(row, "rankIcon/Text", std::to_string(r));
            static const Color kMedals[] = {{0.95f, 0.77f, 0.2f}, {0.78f, 0.8f, 0.84f}, {0.8f, 0.5f, 0.25f}};
            // The clamp keeps the array index within 0 to 2 even when r is 0, which GetCsvID gives
            // when no band fits.
            icon->SetColor(kMedals[std::clamp(r, 1, 3) - 1]);
        }
    setTextBelow(row, "rankText", m_rankText);
    setTextBelow(row, "nameText", data.m_nikeName);
    setTextBelow(row, "scoreText", std::to_string(data.m_weekScore));

    // An index without a reward entry counts as e_Null and shows "noImage". The four objects below
    // exclude each other, as each is tied to a different state.
    int state = int(EN_AWARDSTATE::e_Null);
    if (r >= 1 && r <= static_cast<int>(rank.RankAwards.size())) state = rank.RankAwards[static_cast<size_t>(r - 1)].m_state;
    const bool none = state == int(EN_AWARDSTATE::e_Null);
    showBelow(row, "noImage", none);
    showBelow(row, "queryButton", !none && state == int(EN_AWARDSTATE::e_UnComplete));
    showBelow(row, "completeButton", !none && state == int(EN_AWARDSTATE::e_Complete));
    showBelow(row, "gettedText", !none && state == int(EN_AWARDSTATE::e_GetAward));
}

// ---------------------------------------------------------------- PowerStageItem

std::string PowerStageItem::PointText(int point) { return replaced("挑战积分达到 {0}", std::to_string(point)); }

void PowerStageItem::UpdateUI(const ST_POWERSTAGE& stage) {
    // Remembered because the claim button passes the stage's points, not its row number, to
    // RankManager.
    m_point = stage.m_point;
    setTextBelow(gameObject(), "pointText", PointText(stage.m_point));
    if (GameObject* panel = SceneLookup::FindBelow(gameObject(), "AwardPanel"))
        RankUI::FillCells(*panel, RankManager::GetReward(stage.m_rewardID), false);
    ShowState(stage.m_state);
}

// Separate from UpdateUI so that a claim or a new score can switch the button and texts without
// making the reward cells again.
void PowerStageItem::ShowState(int state) {
    showBelow(gameObject(), "getAwardButton", state == int(EN_AWARDSTATE::e_Complete));
    showBelow(gameObject(), "uncompleteText", state == int(EN_AWARDSTATE::e_UnComplete));
    showBelow(gameObject(), "completeText", state == int(EN_AWARDSTATE::e_GetAward));
}

// ---------------------------------------------------------------- RankUI

std::string RankUI::AwardTitle(const std::string& rankText) { return replaced("排名{0}名的奖励", rankText); }

// Replaces the panel's cells with one per reward. With weaponsApart set, weapons are left out
// because the pop-up shows them in an area of their own.
void RankUI::FillCells(GameObject& panel, const std::vector<ObjectInfo>& list, bool weaponsApart) {
    for (Transform* child : panel.transform().children()) Destroy(&child->gameObject());
    int k = 0;
    for (const ObjectInfo& info : list) {
        if (weaponsApart && info.objectType == EN_ObjectType::ObjectWeapen) continue;
        GameObject* cell = PrefabCache::Instantiate(kAwardPrefab, &panel);
        if (!cell) return;
        // k counts placed cells, not list entries, so a skipped weapon leaves no gap: gold,
        // weapon, diamond puts the diamond at 1 x kCellStep.
        placeAt(*cell, kCellStep * static_cast<float>(k++), 0);
        AwardItem* item = cell->GetComponent<AwardItem>();
        // The component is added when the prefab doesn't carry one, so the cell can be filled
        // either way.
        if (!item) item = cell->AddComponent<AwardItem>();
        item->UpdateUI(info);
    }
}

GameObject* RankUI::find(std::string_view path) { return SceneLookup::FindBelow(gameObject(), path); }
void RankUI::setText(std::string_view path, const std::string& value) { setTextBelow(gameObject(), path, value); }

void RankUI::Awake() {
    GameObject& root = gameObject();
    SceneLookup::OnClick(root, "root/name/randomButton", [this] { RandomName(); });
    SceneLookup::OnClick(root, "root/popAward/board/closeButton", [this] { ClosePopAward(); });
    SceneLookup::OnClick(root, "root/popAward/board/getButton", [this] { GetPopAward(); });
    SceneLookup::OnClick(root, "root/powerStageButton", [this] { ShowPowerStage(); });
    SceneLookup::OnClick(root, "root/powerStage/board/closeButton", [this] { ClosePowerStage(); });
    SceneLookup::OnClick(root, "root/notice/battleButton", [this] { GotoBattle(); });
    SceneLookup::OnClick(root, "root/notice/firstBattleButton", [this] { GotoBattle(); });
    SceneLookup::OnClick(root, "root/notice/continueButton", [this] { ContinuBattle(); });
    SceneLookup::OnClick(root, "root/getPowerAward/board/closeButton", [this] { GetPowerAward(); });
    // The screen refreshes on Opened as well as in OnEnable, so its scores and reward states are
    // read again when it is opened.
    m_opened = root.Events().listen<Screens::Opened>([this](const std::string&) { Refresh(); });
    build();
}

void RankUI::OnEnable() {
    // Listens only while enabled. OnDisable drops the subscription, so a hidden ranking screen
    // doesn't react to the back event.
    m_back = gameObject().Events().listen<ev::MAINMENUBACK>([this] { OnBackMain(); });
    Refresh();
}

void RankUI::OnDisable() { m_back.reset(); }

// One row per entry of the list and one per stage, made once.
void RankUI::build() {
    // Guards against a second set of rows, which would also wire the clicks twice.
    if (m_built) return;
    m_built = true;
    RankManager& rank = RankManager::Instance();
    // The stage rows are counted from PowerStages, which is filled by Init, so the ranking has to
    // be set up before the loops below.
    if (!rank.initialised()) rank.Init();
    if (GameObject* grid = find("root/notice/grid"))
        for (int i = 0; i < RankManager::kListSize; ++i)
            if (GameObject* row = PrefabCache::Instantiate(kItemPrefab, grid)) {
                placeAt(*row, 0, kRowStep * static_cast<float>(i));
                RankItem* item = row->GetComponent<RankItem>();
                // Rows are stored in list order, and UpdateUI later pairs m_rows[i] with entry i
                // of the sorted list. The click handlers capture the same i, so this order must
                // not change.
                m_rows.push_back(item ? item : row->AddComponent<RankItem>());
                // Both open the reward pop-up of the row's place.
                for (const char* b : {"queryButton", "completeButton"})
                    SceneLookup::OnClick(*row, b, [this, i] { openRowAward(static_cast<size_t>(i)); });
            }
    if (GameObject* grid = find("root/powerStage/board/scrollrect/grid"))
        for (size_t i = 0; i < rank.PowerStages.size(); ++i)
            if (GameObject* row = PrefabCache::Instantiate(kStagePrefab, grid)) {
                placeAt(*row, 0, kStageStep * static_cast<float>(i));
                PowerStageItem* item = row->GetComponent<PowerStageItem>();
                if (!item) item = row->AddComponent<PowerStageItem>();
                item->UpdateUI(rank.PowerStages[i]);
                m_stageRows.push_back(item);
                // Captures the item and reads point() at the click, so the claim uses the value
                // the row holds at that moment.
                SceneLookup::OnClick(*row, "getAwardButton", [this, item] { OnGetStageAward(item->point()); });
            }
}

void RankUI::Refresh() {
    RankManager& rank = RankManager::Instance();
    if (!rank.initialised()) rank.Init();
    // With no endless wave stored there is nothing to continue, so the first-battle button takes
    // the place of the other two.
    const bool first = SaveManager::Instance().GetMaxInfinite() == 0;
    showBelow(gameObject(), "root/notice/firstBattleButton", first);
    showBelow(gameObject(), "root/notice/battleButton", !first);
    showBelow(gameObject(), "root/notice/continueButton", !first);
    UpdateUI();
    ShowStageStates();
}

void RankUI::UpdateUI() {
    RankManager& rank = RankManager::Instance();
    setText("root/highestScore/scoreText", std::to_string(rank.PlayerRankData.m_recodeScore));
    setText("root/name/nameText", rank.PlayerRankData.m_nikeName);
    // Has to come before the rows are filled: RankItem::UpdateUI reads the states from RankAwards,
    // and this call decides which reward is claimable at the player's current place.
    rank.RefreshListAwards();
    const auto list = rank.SortedList();
    // Stops at the shorter of the two, so rows that couldn't be made are passed over.
    for (size_t i = 0; i < list.size() && i < m_rows.size(); ++i)
        m_rows[i]->UpdateUI(list[i].data, list[i].isPlayer, static_cast<int>(i) + 1);
}

void RankUI::openRowAward(size_t row) {
    // Uses the index from the row's last update. at() throws for a row that doesn't exist, and an
    // index without a reward entry opens nothing.
    const int index = m_rows.at(row)->rewardIndex();
    const auto& awards = RankManager::Instance().RankAwards;
    if (index < 1 || index > static_cast<int>(awards.size())) return;
    const ST_RANKAWARD& a = awards[static_cast<size_t>(index - 1)];
    ShowPopAward(a.m_rewardID, a.m_state, index, m_rows[row]->rankText());
}

void RankUI::ShowPopAward(int rewardId, int state, int rank, const std::string& rankText) {
    FlowServices::PlayButtonSound();
    // The claim button has no argument of its own; GetPopAward claims whatever index was stored
    // here last.
    m_popRank = rank;
    const auto list = RankManager::GetReward(rewardId);
    setText("root/popAward/board/Title", AwardTitle(rankText));
    if (GameObject* panel = find("root/popAward/board/AwardPanel")) FillCells(*panel, list, true);
    const ObjectInfo* weapon = nullptr;
    // Only one weapon fits the separate area, so with several the last one in the list is shown.
    // The pointer refers into `list`, which lives until the end of this method.
    for (const ObjectInfo& info : list)
        if (info.objectType == EN_ObjectType::ObjectWeapen) weapon = &info;
    showBelow(gameObject(), "root/popAward/board/Weapon", weapon != nullptr);
    if (weapon) {
        const auto& table = data::wpnConfig::Instance();
        setText("root/popAward/board/Weapon/Name", table.getById(weapon->objectId, "wpn_name").value_or("-1"));
        if (Image* icon = SceneLookup::GetBelow<Image>(gameObject(), "root/popAward/board/Weapon/Icon"))
            icon->sprite = "weapons/" + table.getById(weapon->objectId, "wpn_config").value_or("-1");
    }
    // An unreached reward can only be closed and a claimable one only collected, so a claimable
    // reward leaves the pop-up through GetPopAward.
    showBelow(gameObject(), "root/popAward/board/closeButton", state == int(EN_AWARDSTATE::e_UnComplete));
    showBelow(gameObject(), "root/popAward/board/getButton", state == int(EN_AWARDSTATE::e_Complete));
    showBelow(gameObject(), "root/popAward", true);
}

void RankUI::GetPopAward() {
    FlowServices::PlayButtonSound();
    // RankManager checks the state again, so nothing is granted twice if the reward is no longer
    // claimable. The rows are redrawn and the pop-up closes whatever the claim returned.
    RankManager::Instance().ClaimRankAward(m_popRank);
    UpdateUI();
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    showBelow(gameObject(), "root/popAward", false);
}

void RankUI::ClosePopAward() {
    FlowServices::PlayButtonSound();
    showBelow(gameObject(), "root/popAward", false);
}

void RankUI::ShowPowerStage() {
    FlowServices::PlayButtonSound();
    showBelow(gameObject(), "root/powerStage", true);
    // The first stage at the top.
    if (GameObject* grid = find("root/powerStage/board/scrollrect/grid")) placeAt(*grid, 0, 0);
    ShowStageStates();
}

void RankUI::ClosePowerStage() {
    FlowServices::PlayButtonSound();
    showBelow(gameObject(), "root/powerStage", false);
}

// Pairs rows and stages by index, which holds because build made the rows in PowerStages order.
void RankUI::ShowStageStates() {
    const auto& stages = RankManager::Instance().PowerStages;
    for (size_t i = 0; i < m_stageRows.size() && i < stages.size(); ++i) m_stageRows[i]->ShowState(stages[i].m_state);
}

void RankUI::OnGetStageAward(int point) {
    FlowServices::PlayButtonSound();
    const auto granted = RankManager::Instance().ClaimPowerStage(point);
    // Nothing claimable means no pop-up and no event. Otherwise the pop-up lists what was actually
    // granted, with weapons among the other cells because this board has no separate area for
    // them.
    if (granted.empty()) return;
    if (GameObject* panel = find("root/getPowerAward/board/AwardPanel")) FillCells(*panel, granted, false);
    showBelow(gameObject(), "root/getPowerAward", true);
    ShowStageStates();
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
}

// Only closes the pop-up and refreshes. The reward was already granted and saved in
// OnGetStageAward, so leaving the screen without pressing this loses nothing.
void RankUI::GetPowerAward() {
    FlowServices::PlayButtonSound();
    showBelow(gameObject(), "root/getPowerAward", false);
    ShowStageStates();
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
}

void RankUI::RandomName() {
    FlowServices::PlayButtonSound();
    // The new name is saved inside this call. UpdateUI then shows it both in the name field and in
    // the player's row.
    RankManager::Instance().RandomPlayerName();
    UpdateUI();
}

void RankUI::GotoBattle() { StartBattle::StartEndless(0); }

// Passes the wave that LevelFlow works out from the stored maximum, where GotoBattle passes 0.
void RankUI::ContinuBattle() { StartBattle::StartEndless(LevelFlow::ContinueWave(SaveManager::Instance().GetMaxInfinite())); }

void RankUI::OnBackMain() { Screens::Close(gameObject()); }

// Connects the type names to the classes for ComponentRegistry. The strings are the lookup keys,
// so renaming a class has to leave them unchanged wherever layouts refer to them.
void RegisterRankComponents() {
    ComponentRegistry::Register<RankUI>("RankUI");
    ComponentRegistry::Register<RankItem>("RankItem");
    ComponentRegistry::Register<PowerStageItem>("PowerStageItem");
    ComponentRegistry::Register<AwardItem>("AwardItem");
}

}  // namespace hl
