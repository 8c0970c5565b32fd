/*
 * Draws the mission, sign-in, activity and reward boards and keeps the main menu's progression
 * badges current. Screens bind their buttons in Awake and rebuild what they display in Show, which
 * reads the managers afresh, so a handler changes the tab, page or selection, or makes a claim,
 * and then calls Show. Opening a screen sends Screens::Opened, which resets its selection before
 * the redraw. A granted claim opens the reward board, whose entries travel as one string through
 * RewardArg and ParseRewardArg. Claims that depend on network time finish in a callback guarded by
 * a weak token. RegisterProgressionScreens has to run before the menu starts, because it also
 * installs the listener that adds MenuProgression.
 */
#include "progression/screens/ProgressionScreens.h"

#include <algorithm>
#include <cstdio>

#include "arena/LevelLockManager.h"
#include "arena/SceneLookup.h"
#include "battle/flow/FlowServices.h"
#include "battle/flow/ModeDataOps.h"
#include "battle/menus/MainMenu.h"
#include "battle/menus/PopUpBoards.h"
#include "battle/menus/Screens.h"
#include "data/tables/Tables.h"
#include "platform/ComponentRegistry.h"
#include "progression/guide/GuideEffects.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"
#include "platform/render/Color.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "progression/ActivityService.h"
#include "progression/MissionManager.h"
#include "progression/UDActMgr.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {

// A path that leads to no Text is skipped silently, so a misspelt path shows up as text that does
// not change, not as an error.
void SetText(GameObject& root, const std::string& path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(root, path)) t->text = value;
}

void SetShown(GameObject& root, const std::string& path, bool shown) {
    if (GameObject* go = SceneLookup::FindBelow(root, path)) go->SetActive(shown);
}

// A hex string that does not parse leaves the image's present colour in place.
void SetColor(GameObject& root, const std::string& path, const char* hex) {
    Color c;
    if (!Color::FromHex(hex, c)) return;
    if (Image* img = SceneLookup::GetBelow<Image>(root, path)) img->SetColor(c);
}

void SetInteractable(GameObject& root, const std::string& path, bool on) {
    if (Button* b = SceneLookup::GetBelow<Button>(root, path)) b->SetInteractable(on);
}

// Tint for a reward's icon by its kind. Items and kinds not listed share the grey-blue default.
const char* KindColor(EN_ObjectType t) {
    switch (t) {
        case EN_ObjectType::ObjectDiamond: return "#5BC0EB";
        case EN_ObjectType::ObjectGold: return "#E8C547";
        case EN_ObjectType::ObjectWeapen: return "#C0502E";
        case EN_ObjectType::ObjectEnergy: return "#3E9E5A";
        case EN_ObjectType::ObjectVip: return "#9B7BD4";
        default: return "#8AA0B8";
    }
}

// An amount of -1 or a kind of 0 or below marks an unused reward slot. An amount of 0 with a real
// kind still counts as shown.
bool Shown(const ObjectInfo& e) { return e.objectNum != -1 && static_cast<int>(e.objectType) > 0; }

// Fills a reward slot (icon, name, amount) or hides it.
void ShowEntry(GameObject& root, const std::string& path, const ObjectInfo* e) {
    // A null entry hides the slot and returns early; its old icon, name and amount stay underneath
    // until the next real entry overwrites them.
    SetShown(root, path, e != nullptr);
    if (!e) return;
    SetColor(root, path + "/icon", KindColor(e->objectType));
    SetText(root, path + "/name", RewardName(*e));
    SetText(root, path + "/amount", "x" + std::to_string(e->objectNum));
}

// Joins the shown rewards into one label. The separator goes in only once something has been
// written, so skipped slots leave no gap: 50 diamonds, an unused slot and 200 gold give "钻石x50
// 金币x200". A null list, as for a reward that does not exist, gives an empty string.
std::string EntriesText(const std::vector<ObjectInfo>* list, const char* between = " ") {
    if (!list) return {};
    std::string s;
    for (const ObjectInfo& e : *list) {
        if (!Shown(e)) continue;
        if (!s.empty()) s += between;
        s += RewardName(e) + "x" + std::to_string(e.objectNum);
    }
    return s;
}

void Message(const std::string& title, const std::string& text) {
    Screens::Open(PopUpPaths::kMessage, PopUpBoards::MessageArg(title, text));
}

// Unused slots are dropped before encoding because the reward board fills its places by position;
// left in, they would take up one of its three places.
void OpenReward(const std::vector<ObjectInfo>& list) {
    std::vector<ObjectInfo> shown;
    for (const ObjectInfo& e : list)
        if (Shown(e)) shown.push_back(e);
    Screens::Open(ProgressionPaths::kReward, RewardArg(shown));
}

std::string Day(const DateTime& t) {
    // Four-digit years need 10 characters and the terminator, so 16 bytes are enough; snprintf
    // would cut a longer result instead of overrunning the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- rewards

std::string RewardArg(const std::vector<ObjectInfo>& entries) {
    // Writes kind:id:amount for an entry and "|" between entries, for example "2:0:50|5:1304:1".
    // ParseRewardArg reads the same order, so the two have to change together.
    std::string s;
    for (const ObjectInfo& e : entries) {
        if (!s.empty()) s += "|";
        s += std::to_string(static_cast<int>(e.objectType)) + ":" + std::to_string(e.objectId) + ":" +
             std::to_string(e.objectNum);
    }
    return s;
}

// Turns the string back into entries. A piece without three leading integers is dropped and the
// rest still count: "2:0:50|bad|5:7:1" gives two entries. An empty string gives an empty list.
std::vector<ObjectInfo> ParseRewardArg(const std::string& arg) {
    std::vector<ObjectInfo> list;
    size_t at = 0;
    while (at < arg.size()) {
        size_t end = arg.find('|', at);
        // The last piece has no bar after it, so it ends at the string's end; the step to end + 1
        // then passes the size and stops the loop.
        if (end == std::string::npos) end = arg.size();
        int t = 0, id = 0, n = 0;
        if (std::sscanf(arg.substr(at, end - at).c_str(), "%d:%d:%d", &t, &id, &n) == 3)
            list.push_back(ObjectInfo{static_cast<EN_ObjectType>(t), id, n});
        at = end + 1;
    }
    return list;
}

// Weapons and items take their name from the tables. A missing row or a stored "-1" falls back to
// the general word for weapon or item, so a label does not show "-1". Kinds without a case give an
// empty name.
std::string RewardName(const ObjectInfo& e) {
    switch (e.objectType) {
        case EN_ObjectType::ObjectDiamond: return "钻石";
        case EN_ObjectType::ObjectGold: return "金币";
        case EN_ObjectType::ObjectEnergy: return "体力";
        case EN_ObjectType::ObjectVip: return "VIP";
        case EN_ObjectType::ObjectWeapen: {
            const std::string name = data::wpnConfig::Instance().getById(e.objectId, "wpn_name").value_or("-1");
            return name == "-1" ? "武器" : name;
        }
        case EN_ObjectType::ObjectItem: {
            const std::string name = data::items::Instance().getById(e.objectId, "items_name").value_or("-1");
            return name == "-1" ? "道具" : name;
        }
        default: return "";
    }
}

void RewardBoard::Awake() {
    // The slots are filled when the board is opened, from the argument that came with the opening.
    // Places beyond the list get a null entry and are hidden; a fourth entry and later ones are
    // not displayed. The pointers lead into the local list, so ShowEntry must not keep them.
    m_opened = gameObject().Events().listen<Screens::Opened>([this](const std::string& arg) {
        const std::vector<ObjectInfo> list = ParseRewardArg(arg);
        for (int k = 1; k <= 3; ++k)
            ShowEntry(gameObject(), "board/entry_" + std::to_string(k), k <= static_cast<int>(list.size()) ? &list[k - 1] : nullptr);
    });
}

// ---------------------------------------------------------------- missions

void MissionScreen::Awake() {
    GameObject& root = gameObject();
    // Switching tabs goes back to page 0, since the page number of one list means nothing in the
    // other.
    SceneLookup::OnClick(root, "dailyTab", [this] {
        FlowServices::PlayButtonSound();
        m_tab = 1;
        m_page = 0;
        Show();
    });
    SceneLookup::OnClick(root, "mainTab", [this] {
        FlowServices::PlayButtonSound();
        m_tab = 2;
        m_page = 0;
        Show();
    });
    SceneLookup::OnClick(root, "prevPage", [this] {
        m_page = std::max(0, m_page - 1);
        Show();
    });
    SceneLookup::OnClick(root, "nextPage", [this] {
        // No upper limit is needed here: Show clamps the page to the current list before using it.
        ++m_page;
        Show();
    });
    // The handler captures the row and not a mission id. It reads m_rowIds at the moment of the
    // click, so it claims whatever mission Show last placed in that row.
    for (int k = 0; k < kRows; ++k)
        SceneLookup::OnClick(root, "row_" + std::to_string(k + 1) + "/claimButton", [this, k] { claim(m_rowIds[k]); });
    // Each opening starts on the first page of the daily tab, whatever was left selected before.
    m_opened = root.Events().listen<Screens::Opened>([this](const std::string&) {
        m_tab = 1;
        m_page = 0;
        Show();
    });
    Show();
}

void MissionScreen::Show() {
    GameObject& root = gameObject();
    MissionManager& missions = MissionManager::Instance();
    // The refresh comes before the lists and badges are read, so the rows show current states.
    missions.RefreshCurrentMission(0);
    const std::vector<STR_MissionContent>& list = m_tab == 1 ? missions.DailyList() : missions.MainList();
    // Division rounded up: were kRows 4, 9 missions would give (9 + 3) / 4 = 3 pages. An empty
    // list still counts as one page, which keeps the clamp range below valid and the text at
    // "1/1".
    const int pages = std::max(1, (static_cast<int>(list.size()) + kRows - 1) / kRows);
    m_page = std::clamp(m_page, 0, pages - 1);
    SetColor(root, "dailyTab", m_tab == 1 ? "#3A6EA5" : "#6B7480");
    SetColor(root, "mainTab", m_tab == 2 ? "#3A6EA5" : "#6B7480");
    SetShown(root, "dailyTab/badge", missions.IsAnyMissionCompleteNotGetByType(1));
    SetShown(root, "mainTab/badge", missions.IsAnyMissionCompleteNotGetByType(2));
    SetText(root, "pageText", std::to_string(m_page + 1) + "/" + std::to_string(pages));
    SetInteractable(root, "prevPage", m_page > 0);
    SetInteractable(root, "nextPage", m_page + 1 < pages);
    for (int k = 0; k < kRows; ++k) {
        const std::string row = "row_" + std::to_string(k + 1);
        const size_t i = static_cast<size_t>(m_page * kRows + k);
        SetShown(root, row, i < list.size());
        // Rows past the end of the list are hidden and get id 0, so they do not keep the id of a
        // mission from an earlier page.
        m_rowIds[k] = i < list.size() ? list[i].id : 0;
        if (i >= list.size()) continue;
        const STR_MissionContent& m = list[i];
        SetText(root, row + "/describe", m.describe);
        // Used rewards are gathered first, so they fill the places from the left even when an
        // unused slot lies between them. The pointers lead into the mission's own list and are
        // needed only for this pass.
        std::vector<const ObjectInfo*> shown;
        for (const ObjectInfo& e : m.objList)
            if (Shown(e)) shown.push_back(&e);
        for (size_t r = 0; r < 3; ++r)
            ShowEntry(root, row + "/reward_" + std::to_string(r + 1), r < shown.size() ? shown[r] : nullptr);
        // The claim button, the undone mark and the taken mark exclude each other, because they
        // test the same state for different values.
        SetShown(root, row + "/claimButton", m.state == EN_missionState::e_completeUnGet);
        SetShown(root, row + "/undone", m.state == EN_missionState::e_unComplete);
        SetShown(root, row + "/taken", m.state == EN_missionState::e_alreadyGet);
        const std::string progress = m.ProgressText();
        SetText(root, row + "/undone/progress", progress.empty() ? "未完成" : progress);
    }
}

// The rows are redrawn before the reward board opens, so the screen behind it already shows the
// claim as taken.
void MissionScreen::granted(const std::vector<ObjectInfo>& list) {
    Show();
    OpenReward(list);
}

void MissionScreen::claim(int missionId) {
    // Looked up by id at the click, because the list may have changed since the row was drawn; an
    // id that is no longer found ends the claim quietly.
    const STR_MissionContent* m = MissionManager::Instance().FindMission(missionId);
    if (!m) return;
    FlowServices::PlayButtonSound();
    // A mission that does not depend on network time is settled at once. If the claim is refused,
    // the redraw brings the row back in line with the mission's real state.
    if (!m->NeedsNetworkTime()) {
        if (MissionManager::Instance().ReceiveAward(*m) == MissionClaim::Granted) granted(m->objList);
        else Show();
        return;
    }
    // The VIP and energy-task rewards are checked against the time service's answer first.
    std::weak_ptr<char> alive = m_alive;
    // The answer can come after this screen is gone. The lambda therefore checks the weak token
    // before it touches any member, and finds the mission again by id instead of holding a pointer
    // across the wait.
    Services::NetworkTime().RequestTime([this, alive, missionId](const NetTimeAnswer& answer) {
        if (alive.expired()) return;
        const STR_MissionContent* mission = MissionManager::Instance().FindMission(missionId);
        if (!mission) return;
        const MissionClaim r = MissionManager::Instance().ReceiveAwardAt(*mission, true, answer.time);
        // A grant opens the reward board and a wrong time explains itself in a message. Other
        // refusals show nothing but the redraw below.
        if (r == MissionClaim::Granted) granted(mission->objList);
        else if (r == MissionClaim::WrongTime) Message("提示", MissionManager::kNetTimeMessage);
        Show();
    });
}

// ---------------------------------------------------------------- sign-in

void AttendanceBoard::Awake() {
    GameObject& root = gameObject();
    SceneLookup::OnClick(root, "board/month/signButton", [this] { sign(); });
    for (int a = 1; a <= AttendanceAdd::kAwardCount; ++a)
        SceneLookup::OnClick(root, "board/total/addAward_" + std::to_string(a), [this, a] { select(a); });
    SceneLookup::OnClick(root, "board/total/prevAwards", [this] {
        m_awardPage = std::max(0, m_awardPage - 1);
        Show();
    });
    SceneLookup::OnClick(root, "board/total/nextAwards", [this] {
        // Pages count from 0, so 12 awards at 4 a page would end at 12 / 4 - 1 = 2. The division
        // drops a remainder: the award count has to be a whole multiple of the page size, or the
        // last awards could not be paged to.
        m_awardPage = std::min(AttendanceAdd::kAwardCount / kAwardsPerPage - 1, m_awardPage + 1);
        Show();
    });
    SceneLookup::OnClick(root, "board/total/detail/takeButton", [this] {
        FlowServices::PlayButtonSound();
        // The reward board opens on a grant alone; the redraw follows either way, so the take
        // button matches the stored award status.
        if (AttendanceAdd::GetAward(m_awardID) == AwardClaim::Granted) OpenReward(AttendanceAdd::Award(m_awardID).entries);
        Show();
    });
    m_opened = root.Events().listen<Screens::Opened>([this](const std::string&) {
        AttendanceManager::Instance().MarkShown();
        const int first = AttendanceAdd::FirstOpenAward();
        // An answer of 0 is no valid award number, so the board then selects the last award.
        select(first == 0 ? AttendanceAdd::kAwardCount : first);
        // The month starts empty on each opening, so signing does not rely on a time fetched
        // during an earlier one. The board is drawn once in this state and again when the answer
        // arrives.
        m_month = AttendanceMonth{};
        m_asked = true;
        std::weak_ptr<char> alive = m_alive;
        Services::NetworkTime().RequestTime([this, alive](const NetTimeAnswer& answer) {
            // Same guard as in MissionScreen::claim: an expired token means there is no board left
            // to update.
            if (alive.expired()) return;
            m_month.GetNetTime(true, answer.time);
            Show();
        });
        Show();
    });
    Show();
}

// Selects an award and turns to the page that holds it. Award numbers start at 1 and pages at 0:
// at 4 a page, award 5 gives (5 - 1) / 4 = 1, the second page.
void AttendanceBoard::select(int awardId) {
    m_awardID = std::clamp(awardId, 1, AttendanceAdd::kAwardCount);
    m_awardPage = (m_awardID - 1) / kAwardsPerPage;
    Show();
}

void AttendanceBoard::Update() {
    // -1 means no check text is waiting to be hidden. The limit is a frame number, so how long the
    // text stays depends on the frame rate.
    if (m_checkUntil >= 0 && Time::frameCount() >= m_checkUntil) {
        SetShown(gameObject(), "board/month/checkText", false);
        m_checkUntil = -1;
    }
}

void AttendanceBoard::sign() {
    FlowServices::PlayButtonSound();
    // Sign fills this only when there is something to hand out, so a successful sign-in without a
    // reward shows the check text and opens no board.
    std::optional<ObjectInfo> granted;
    switch (m_month.Sign(&granted)) {
        case SignInResult::Signed:
            SetShown(gameObject(), "board/month/checkText", true);
            // Keeps the check text up for 90 frames; Update hides it. Show does not touch that
            // text, so the redraw below leaves it visible.
            m_checkUntil = Time::frameCount() + 90;
            if (granted) OpenReward({*granted});
            break;
        case SignInResult::AlreadySigned: Message("签到", "今天已经签到过了"); break;
        case SignInResult::NoNetworkTime: Message("网络异常", "请检查网络"); break;
    }
    Show();
}

void AttendanceBoard::Show() {
    GameObject& root = gameObject();
    const std::string month = "board/month/";
    // Until the network time is in, the month name stays blank and the count reads 0, even if
    // sign-ins are stored.
    const bool known = m_month.HasTime();
    SetText(root, month + "monthText", known ? std::to_string(m_month.m_month) + "月" : "");
    SetText(root, month + "countText", "本月已签到 " + std::to_string(known ? AttendanceMonth::MonthCount() : 0) + " 天");
    const int days = m_month.GetMonthDays();
    const int signedDays = known ? AttendanceMonth::MonthCount() : 0;
    // The board has 31 fixed slots, and those past the month's length are hidden: in a month of 30
    // days slot 31 disappears.
    for (int n = 1; n <= 31; ++n) {
        const std::string slot = month + "scroll/attItem_" + std::to_string(n);
        SetShown(root, slot, n <= days);
        if (n > days) continue;
        // Slots fill in order of sign-ins and not by calendar date: with 3 sign-ins this month,
        // slots 1 to 3 are marked done on whatever days they were made.
        const AttendanceSlot s = m_month.Slot(n);
        // A slot signed shows only its mark: texts draw above images, so nothing may sit under it.
        const bool done = n <= signedDays;
        SetText(root, slot + "/amount", Shown(s.entry) ? RewardName(s.entry) + "x" + std::to_string(s.entry.objectNum) : "");
        SetShown(root, slot + "/amount", !done);
        SetShown(root, slot + "/day", !done);
        SetShown(root, slot + "/vip", s.vipDouble && !done);
        SetShown(root, slot + "/done", done);
        SetShown(root, slot + "/icon", Shown(s.entry) && !done);
        SetColor(root, slot + "/icon", KindColor(s.entry.objectType));
    }
    const bool canSign = m_month.GetIsDifferentDay();
    SetInteractable(root, month + "signButton", canSign);
    // The unknown time is tested first; otherwise a board still waiting for its answer could read
    // as already signed.
    SetText(root, month + "signButton/Text", !known ? "连接中..." : canSign ? "签到" : "已签到");

    const std::string total = "board/total/";
    SetText(root, total + "totalText", "累计签到 " + std::to_string(AttendanceAdd::GetAttendanceAddDay()) + " 天");
    for (int a = 1; a <= AttendanceAdd::kAwardCount; ++a) {
        const std::string b = total + "addAward_" + std::to_string(a);
        SetShown(root, b, (a - 1) / kAwardsPerPage == m_awardPage);
        SetText(root, b + "/day", std::to_string(AttendanceAdd::Award(a).day) + "天");
        SetShown(root, b + "/finished", AttendanceAdd::GetAwardStatus(a));
        SetColor(root, b, a == m_awardID ? "#E0A030" : "#3A6EA5");
    }
    SetText(root, total + "awardPage",
            std::to_string(m_awardPage + 1) + "/" + std::to_string(AttendanceAdd::kAwardCount / kAwardsPerPage));
    const AttendanceAward award = AttendanceAdd::Award(m_awardID);
    const std::string detail = total + "detail/";
    SetText(root, detail + "title", "累计签到" + std::to_string(award.day) + "天奖励");
    for (int k = 1; k <= 3; ++k) {
        const std::string e = detail + "entry_" + std::to_string(k);
        // Limited both by the award's own shown count and by the entries it really has. The names
        // are read with the same index, so there must be at least as many names as places shown.
        const bool shown = k <= award.shown && k <= static_cast<int>(award.entries.size());
        SetShown(root, e, shown);
        if (!shown) continue;
        const ObjectInfo& entry = award.entries[k - 1];
        SetColor(root, e + "/icon", KindColor(entry.objectType));
        // A name given by the award itself wins; an empty one falls back to the general reward
        // name.
        SetText(root, e + "/name", award.names[k - 1].empty() ? RewardName(entry) : award.names[k - 1]);
        SetText(root, e + "/amount", "x" + std::to_string(entry.objectNum));
    }
    // Taken is tested before reached, so exactly one of the button and the two marks is visible.
    // With 5 sign-ins and an award at day 7, the not-reached mark shows and asks for 7 - 5 = 2
    // more days.
    const bool taken = AttendanceAdd::GetAwardStatus(m_awardID);
    const bool reached = AttendanceAdd::GetAttendanceAddDay() >= award.day;
    SetShown(root, detail + "takeButton", !taken && reached);
    SetShown(root, detail + "takenMark", taken);
    SetShown(root, detail + "notReachedMark", !taken && !reached);
    SetText(root, detail + "notReachedMark", "还需签到" + std::to_string(std::max(0, award.day - AttendanceAdd::GetAttendanceAddDay())) + "天");
}

// ---------------------------------------------------------------- activities

void ActivityScreen::Awake() {
    GameObject& root = gameObject();
    for (int k = 0; k < 8; ++k)
        SceneLookup::OnClick(root, "act_" + std::to_string(k + 1), [this, k] {
            FlowServices::PlayButtonSound();
            m_selected = k;
            Show();
        });
    for (int c = 1; c <= 5; ++c)
        SceneLookup::OnClick(root, "page/chapterPage/chapter_" + std::to_string(c) + "/claim", [this, c] {
            // The open list may have become shorter since the tabs were drawn, so the selection is
            // checked again before it is used as an index.
            const auto& acts = UDActMgr::Instance().OpenActs();
            if (m_selected >= static_cast<int>(acts.size())) return;
            // A copy, not a reference: its id and rewards must stay readable after the claim,
            // whatever that does to the open list.
            const UDAct act = acts[m_selected];
            FlowServices::PlayButtonSound();
            if (UDActMgr::Instance().ClaimChapter(act.m_id, c) == ActClaim::Granted && act.RewardFor(c))
                OpenReward(*act.RewardFor(c));
            Show();
        });
    for (int k = 0; k < 6; ++k)
        SceneLookup::OnClick(root, "page/taskPage/task_" + std::to_string(k + 1) + "/claim", [this, k] {
            const auto& acts = UDActMgr::Instance().OpenActs();
            if (m_selected >= static_cast<int>(acts.size())) return;
            const UDAct act = acts[m_selected];
            FlowServices::PlayButtonSound();
            // Tasks count from 0 but rewards from 1, so the third button claims task 2 and shows
            // reward 3.
            if (UDActMgr::Instance().ClaimTask(act.m_id, static_cast<size_t>(k)) == ActClaim::Granted && act.RewardFor(k + 1))
                OpenReward(*act.RewardFor(k + 1));
            Show();
        });
    SceneLookup::OnClick(root, "page/picturePage/GetButton", [this] {
        const auto& acts = UDActMgr::Instance().OpenActs();
        if (m_selected >= static_cast<int>(acts.size())) return;
        const UDAct act = acts[m_selected];
        FlowServices::PlayButtonSound();
        // A picture activity has one task to claim, index 0, and its reward is number 1.
        if (UDActMgr::Instance().ClaimTask(act.m_id, 0) == ActClaim::Granted && act.RewardFor(1)) OpenReward(*act.RewardFor(1));
        Show();
    });
    SceneLookup::OnClick(root, "page/picturePage/GotoButton", [this] {
        const auto& acts = UDActMgr::Instance().OpenActs();
        // Activities of mode 3 open the shop at kind 37; the rest, and a selection that no longer
        // exists, use 23.
        const int kind = m_selected < static_cast<int>(acts.size()) && acts[m_selected].m_mode == 3 ? 37 : 23;
        FlowServices::PlayButtonSound();
        // The shop on its weapon goods; the activities close behind it.
        if (Screens::Open("mainUI/ShopScreen", std::to_string(kind))) Screens::Close(gameObject());
        else Message("商店", "商店暂未开放");
    });
    // The activities are loaded before their task states are refreshed, and both happen before the
    // first tab is drawn.
    m_opened = root.Events().listen<Screens::Opened>([this](const std::string&) {
        ActivityService::LoadActivities();
        UDActMgr::Instance().RefreshTaskState();
        m_selected = 0;
        Show();
    });
    Show();
}

void ActivityScreen::Show() {
    GameObject& root = gameObject();
    const std::vector<UDAct>& acts = UDActMgr::Instance().OpenActs();
    // With no activities the inner max turns -1 into 0, because std::clamp needs an upper bound
    // that is not below the lower one.
    m_selected = std::clamp(m_selected, 0, std::max(0, static_cast<int>(acts.size()) - 1));
    // There are eight tabs, so an activity after the eighth cannot be selected here.
    for (int k = 0; k < 8; ++k) {
        const std::string tab = "act_" + std::to_string(k + 1);
        SetShown(root, tab, k < static_cast<int>(acts.size()));
        if (k >= static_cast<int>(acts.size())) continue;
        SetText(root, tab + "/Text", acts[k].m_name);
        SetShown(root, tab + "/badge", UDActMgr::CheckActTask(acts[k].m_mode, acts[k]));
        SetColor(root, tab, k == m_selected ? "#3A6EA5" : "#243447");
    }
    // All four pages are hidden first, so the switch below only has to show the one it needs and
    // nothing from the previous tab remains.
    for (const char* page : {"chapterPage", "taskPage", "picturePage", "textPage"})
        SetShown(root, std::string("page/") + page, false);
    SetShown(root, "page/empty", acts.empty());
    // The texts are cleared so that an earlier activity does not linger, and the return keeps the
    // code below from indexing an empty list.
    if (acts.empty()) {
        SetText(root, "page/title", "");
        SetText(root, "page/window", "");
        SetText(root, "page/desc", "");
        SetText(root, "page/empty", "请检查网络");
        return;
    }
    const UDAct& act = acts[m_selected];
    SetText(root, "page/title", act.m_title);
    SetText(root, "page/window", Day(act.m_beginTime) + " - " + Day(act.m_endTime));
    SetText(root, "page/desc", act.m_description);
    // The mode picks the page. Modes without a case of their own, 4 among them, use the plain task
    // page.
    switch (act.m_mode) {
        case 1: showChapters(m_selected); break;
        case 2:
        case 3: showPicture(m_selected); break;
        case 5:
            SetShown(root, "page/textPage", true);
            SetText(root, "page/textPage/text", act.m_tips);
            break;
        default: showTasks(m_selected); break;
    }
}

// Shows five chapters of up to two tasks. The state and count arrays run parallel to m_tasks and
// are read with the same index, so they must be at least as long.
void ActivityScreen::showChapters(int index) {
    GameObject& root = gameObject();
    const UDAct& act = UDActMgr::Instance().OpenActs()[index];
    const UDActMission& m = act.m_mission;
    SetShown(root, "page/chapterPage", true);
    for (int c = 1; c <= 5; ++c) {
        const std::string row = "page/chapterPage/chapter_" + std::to_string(c) + "/";
        SetText(root, row + "title", "Chapter " + std::to_string(c));
        int line = 0, done = 0, taken = 0, started = 0;
        // Tasks are picked out by chapter number wherever they stand in the list, and the search
        // stops at the second match.
        for (size_t k = 0; k < m.m_tasks.size() && line < 2; ++k) {
            if (m.m_tasks[k].m_chapter != c) continue;
            ++line;
            const int s = m.m_tasksStates[k];
            // State 2 counts as ready to claim and 3 as taken; started counts both of these and
            // state 1 as well.
            done += s == 2;
            taken += s == 3;
            started += s >= 1;
            // Progress is capped at the target, so 7 kills towards a goal of 5 would read "5/5".
            SetText(root, row + "task_" + std::to_string(line),
                    "Mission " + std::to_string(line) + ": " + m.m_tasks[k].m_Desciption + "  " +
                        std::to_string(std::min(m.m_taskCount[k], m.m_tasks[k].m_cdtCount)) + "/" +
                        std::to_string(m.m_tasks[k].m_cdtCount));
        }
        // Both tasks have to be in state 2. One in state 2 beside one in state 1 or 3 gives done
        // == 1 and no claim button.
        const bool claimable = done == 2;
        SetText(root, row + "reward", EntriesText(act.RewardFor(c), "\n"));
        SetShown(root, row + "claim", claimable);
        std::string msg;
        // The first match wins: taken, then a chapter beyond the current one, then the current
        // chapter with no task started. A chapter in progress gets no message, and a claimable one
        // hides it in favour of the button.
        if (taken == 2) msg = "已领取";
        else if (c > m.m_chapterIndex) msg = "Please complete the previous chapters";
        else if (c == m.m_chapterIndex && started == 0) msg = "Chapter " + std::to_string(c) + " will open at zero";
        SetShown(root, row + "msg", !claimable && !msg.empty());
        SetText(root, row + "msg", msg);
    }
}

void ActivityScreen::showTasks(int index) {
    GameObject& root = gameObject();
    const UDAct& act = UDActMgr::Instance().OpenActs()[index];
    const UDActMission& m = act.m_mission;
    SetShown(root, "page/taskPage", true);
    for (size_t k = 0; k < 6; ++k) {
        const std::string row = "page/taskPage/task_" + std::to_string(k + 1) + "/";
        const bool shown = k < m.m_tasks.size();
        // The row path ends in "/" for its children, so the last character is cut off to reach the
        // row itself: "page/taskPage/task_1/" becomes "page/taskPage/task_1".
        SetShown(root, row.substr(0, row.size() - 1), shown);
        if (!shown) continue;
        const ST_ACTTASK& t = m.m_tasks[k];
        const int s = m.m_tasksStates[k];
        SetText(root, row + "text", t.m_Desciption);
        SetText(root, row + "progress", std::to_string(std::min(m.m_taskCount[k], t.m_cdtCount)) + "/" + std::to_string(t.m_cdtCount));
        SetText(root, row + "reward", EntriesText(act.RewardFor(static_cast<int>(k) + 1)));
        SetShown(root, row + "claim", s == 2);
        SetShown(root, row + "taken", s == 3);
    }
}

void ActivityScreen::showPicture(int index) {
    GameObject& root = gameObject();
    const UDAct& act = UDActMgr::Instance().OpenActs()[index];
    // Show sends only modes 2 and 3 here, so the second weapon id belongs to mode 3.
    const int weapon = act.m_mode == 2 ? 1304 : 1205;
    const bool owned = !WeaponDataManager::Instance().IsNoHaveGunById(weapon);
    const int state = static_cast<int>(act.TaskState(0));
    SetShown(root, "page/picturePage", true);
    SetText(root, "page/picturePage/picture/Text", RewardName(ObjectInfo{EN_ObjectType::ObjectWeapen, weapon, 1}));
    SetText(root, "page/picturePage/reward", "奖励: " + EntriesText(act.RewardFor(1)));
    // Without the weapon only the shop button shows, whatever the task state is. With it, state 2
    // offers the claim and state 3 the taken mark; another state shows no button.
    SetShown(root, "page/picturePage/GotoButton", !owned);
    SetShown(root, "page/picturePage/GetButton", owned && state == 2);
    SetShown(root, "page/picturePage/GotButton", owned && state == 3);
}

// ---------------------------------------------------------------- the menu

void MenuProgression::Start() {
    GameObject& menu = gameObject();
    SceneLookup::OnClick(menu, "Imagefuc4", [] {
        FlowServices::PlayButtonSound();
        Screens::Open(ProgressionPaths::kMissions);
    });
    SceneLookup::OnClick(menu, "Imagefuc5", [] {
        FlowServices::PlayButtonSound();
        Screens::Open(ProgressionPaths::kAttendance);
    });
    SceneLookup::OnClick(menu, "Icon1", [] {
        FlowServices::PlayButtonSound();
        Screens::Open(ProgressionPaths::kActivities);
    });
    // Loaded before the badges are refreshed, since the activity badge depends on what there is to
    // claim.
    ActivityService::LoadActivities();
    // A new player meets the first battle before any pop-up: until level 1 is won (or while the
    // guide holds the menu) the board waits.
    const auto& modes = SaveManager::Instance().ModeGroup();
    // An empty mode group counts as the first battle not done, so the sign-in board is held back
    // and modes[0] is not read.
    const bool firstBattleDone = !modes.empty() && ModeDataOps::GetlevelIsUnlock(modes[0], 1);
    const bool blocked = !firstBattleDone || LevelLockManager::Instance().GetInterfaceIsLock(kGuideLock);
    if (AttendanceManager::Instance().createAttendance(true, blocked)) Screens::Open(ProgressionPaths::kAttendance);
    RefreshBadges();
}

void MenuProgression::Update() {
    // Badges are refreshed once in 20 frames and not in each one, as a refresh goes through
    // missions, stored values and activities.
    if (Time::frameCount() < m_nextCheck) return;
    m_nextCheck = Time::frameCount() + 20;
    RefreshBadges();
}

void MenuProgression::RefreshBadges() {
    GameObject& menu = gameObject();
    SetShown(menu, "Imagefuc4/badge", MissionManager::Instance().IsAnyMissionCompleteNotGetByType(0));
    const DateTime now = Clock::Current().Now();
    Prefs& prefs = Prefs::Instance();
    // Year, month and day must all match, as the same day number comes back in other months. This
    // compares with the local clock, while the sign-in board itself works from network time.
    const bool signedToday = prefs.GetInt(AttendanceKeys::LastYear) == now.year &&
                             prefs.GetInt(AttendanceKeys::LastMonth) == now.month &&
                             prefs.GetInt(AttendanceKeys::LastDay) == now.day;
    SetShown(menu, "Imagefuc5/badge", !signedToday);
    SetShown(menu, "Icon1/badge", UDActMgr::Instance().AnythingToClaim());
}

namespace {

// Subscribes as soon as it is constructed and lives as a process singleton, so the listener
// outlasts single menus and serves later ones too.
struct MenuHook {
    Subscription started = EventBus::Global().listen<MainFunc::MenuStarted>([](GameObject& menu) {
        // A menu that announces its start twice must not get a second component, which would bind
        // its buttons again.
        if (!menu.GetComponent<MenuProgression>()) menu.AddComponent<MenuProgression>();
    });
};

}  // namespace

void RegisterProgressionScreens() {
    RegisterGuideEffects();
    ComponentRegistry::Register<MissionScreen>("MissionScreen");
    ComponentRegistry::Register<AttendanceBoard>("AttendanceBoard");
    ComponentRegistry::Register<ActivityScreen>("ActivityScreen");
    ComponentRegistry::Register<RewardBoard>("RewardBoard");
    // Called for its side effect: the first access constructs the hook and so begins listening.
    // MenuProgression needs no registration by name because the hook adds it in code.
    ProcessSingleton<MenuHook>::Instance();
}

}  // namespace hl
