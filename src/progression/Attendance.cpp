/*
 * Keeps the daily sign-in: it dates a sign-in, pays the calendar row that is due and pays the
 * awards of the cumulative track. Progress lives in Prefs, while AttendanceMonth itself holds just
 * the network date. GetNetTime has to succeed before Sign can do anything. Sign raises both the
 * month count, which picks the next row, and the total, which AttendanceAdd compares with each
 * award's day. The last sign-in date that Sign stores is also what AttendanceManager compares with
 * the device clock.
 */
#include "progression/Attendance.h"

#include <algorithm>

#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "profile/EnergyMgr.h"
#include "profile/SaveManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/shop/VipManage.h"
#include "progression/WeeklyReset.h"

namespace hl {

namespace K = AttendanceKeys;

namespace {

Prefs& prefs() { return Prefs::Instance(); }

// An entry is empty when amount and id are both -1; one of them alone being -1 still goes to
// AddObjectManager. False tells Sign that nothing was paid.
bool Grant(const ObjectInfo& entry) {
    if (entry.objectNum == -1 && entry.objectId == -1) return false;
    return AddObjectManager::Instance().AddObjectByObjectInfo(entry);
}

}  // namespace

bool VipOwned() { return VipManage::Instance().GetIsBuyVip() || SaveManager::Instance().loadVIPPresent(); }

// ---------------------------------------------------------------- AttendanceManager

AttendanceManager& AttendanceManager::Instance() { return ProcessSingleton<AttendanceManager>::Instance(); }

bool AttendanceManager::isFirstLoginToday() const {
    if (GlobalData::Instance().m_isAttenderShow) return false;
    const DateTime now = Clock::Current().Now();
    return now.year != prefs().GetInt(K::LastYear) || now.month != prefs().GetInt(K::LastMonth) ||
           now.day != prefs().GetInt(K::LastDay);
}

bool AttendanceManager::createAttendance(bool reachable, bool blocked) {
    if (!isFirstLoginToday() || !reachable || blocked) return false;
    // Marked before the resets run, so a second call in this run stops at isFirstLoginToday and
    // does not repeat them. A call refused above leaves the mark unset, and a later call can still
    // open the board.
    MarkShown();
    EnergyMgr::Instance().ResetBuyCount();
    EnergyMgr::Instance().ResetEnergyTask();
    WeeklyReset::Check(Clock::Current().Now());
    return true;
}

void AttendanceManager::MarkShown() { GlobalData::Instance().m_isAttenderShow = true; }

// ---------------------------------------------------------------- AttendanceMonth

bool AttendanceMonth::GetNetTime(bool ok, const DateTime& networkTime) {
    // A failed answer keeps a date obtained earlier, so HasTime can still be true after it.
    if (!ok) return false;
    m_year = networkTime.year;
    m_month = networkTime.month;
    m_day = networkTime.day;
    RefreshMonthStatus();
    return true;
}

// Runs on the time answer and again in Sign. Repeating it is harmless, because the stored month
// changes only when Sign writes it, and until then the count just stays 0. After a last sign-in on
// 31 March, a network date of 1 April clears the count and Sign takes row 1.
void AttendanceMonth::RefreshMonthStatus() {
    // Without a date, month 0 would differ from the stored month and wipe the count.
    if (!HasTime()) return;
    // The year counts too: March of one year and March of the next are different months.
    if (m_month != prefs().GetInt(K::LastMonth) || m_year != prefs().GetInt(K::LastYear))
        prefs().SetInt(K::MonthDays, 0);
}

// Also false when there is no date, which is why Sign tests HasTime first to tell NoNetworkTime
// from AlreadySigned.
bool AttendanceMonth::GetIsDifferentDay() const {
    if (!HasTime()) return false;
    return m_year != prefs().GetInt(K::LastYear) || m_month != prefs().GetInt(K::LastMonth) ||
           m_day != prefs().GetInt(K::LastDay);
}

// The length selects the table in Slot, so a 30-day month reads sign_in_30. Without a date it is
// 0, a length no month has.
int AttendanceMonth::GetMonthDays() const {
    if (!HasTime()) return 0;
    return DateTime{m_year, m_month, 1}.DaysInMonth();
}

int AttendanceMonth::MonthCount() { return prefs().GetInt(K::MonthDays); }
int AttendanceMonth::TotalDays() { return prefs().GetInt(K::Days); }

AttendanceSlot AttendanceMonth::Slot(int n) const {
    // The default entry has amount and id -1, which Grant declines, so a missing table or row pays
    // nothing.
    AttendanceSlot slot;
    const data::CSVReader* table = data::ConfigManager::GetCsvData("sign_in_" + std::to_string(GetMonthDays()));
    if (!table || !table->hasId(std::to_string(n))) return slot;
    slot.entry = ObjectInfo{static_cast<EN_ObjectType>(table->getIntById(n, "items_type")),
                            table->getIntById(n, "items_ID"), table->getIntById(n, "items_nub")};
    // -1 means no mark, 1 marks and doubles, and another value marks the slot without doubling it.
    const int vip = table->getIntById(n, "VIP_level");
    slot.vipMarked = vip != -1;
    slot.vipDouble = vip == 1;
    return slot;
}

// The row follows the number of sign-ins, not the day of the month: with 4 sign-ins stored, the
// next one takes row 5 even on the 20th. A refusal returns before anything is stored and leaves
// `granted` untouched.
SignInResult AttendanceMonth::Sign(std::optional<ObjectInfo>* granted) {
    if (!HasTime()) return SignInResult::NoNetworkTime;
    if (!GetIsDifferentDay()) return SignInResult::AlreadySigned;
    RefreshMonthStatus();
    const int n = MonthCount() + 1;
    AttendanceSlot slot = Slot(n);
    // Only a positive amount is doubled: an empty entry's -1 would become -2, and Grant would no
    // longer see it as empty.
    if (slot.vipDouble && VipOwned() && slot.entry.objectNum > 0) slot.entry.objectNum *= 2;
    {
        Prefs::Batch batch(prefs());
        const bool paid = Grant(slot.entry);
        // An entry that was not paid is reported as nullopt, yet the day still counts below.
        if (granted) *granted = paid ? std::optional<ObjectInfo>(slot.entry) : std::nullopt;
        prefs().SetInt(K::MonthDays, n);
        prefs().SetInt(K::Days, TotalDays() + 1);
        prefs().SetInt(K::LastDay, m_day);
        prefs().SetInt(K::LastMonth, m_month);
        prefs().SetInt(K::LastYear, m_year);
    }
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    return SignInResult::Signed;
}

// ---------------------------------------------------------------- AttendanceAdd

AttendanceAward AttendanceAdd::Award(int id) {
    AttendanceAward a;
    const data::sign_in_total& t = data::sign_in_total::Instance();
    if (!t.hasId(std::to_string(id))) return a;
    // The id is set only once the row is found, so GetAward reads an id of 0 as Unknown.
    a.id = id;
    a.day = t.getIntById(id, "day");
    a.shown = std::clamp(t.getIntById(id, "items_nub"), 0, 3);
    for (int n = 1; n <= 3; ++n) {
        const std::string k = std::to_string(n);
        const ObjectInfo e{static_cast<EN_ObjectType>(t.getIntById(id, "items_type" + k)),
                           t.getIntById(id, "items_ID" + k), t.getIntById(id, "items_nub" + k)};
        // Entry and name are skipped together, so both lists stay parallel. With column 2 empty,
        // index 1 holds column 3.
        if (e.objectNum == -1) continue;
        a.entries.push_back(e);
        a.names.push_back(t.getById(id, "items_name" + k).value_or(""));
    }
    return a;
}

bool AttendanceAdd::GetAwardStatus(int id) { return prefs().GetInt(K::AwardStatus(id)) == 1; }
int AttendanceAdd::GetAttendanceAddDay() { return prefs().GetInt(K::Days); }

// The award returned may still be out of reach, since the total of days is not looked at here.
int AttendanceAdd::FirstOpenAward() {
    for (int id = 1; id <= kAwardCount; ++id)
        if (!GetAwardStatus(id)) return id;
    return 0;
}

AwardClaim AttendanceAdd::GetAward(int id) {
    const AttendanceAward a = Award(id);
    if (a.id == 0) return AwardClaim::Unknown;
    if (GetAwardStatus(id)) return AwardClaim::AlreadyTaken;
    // An award for day 7 is refused at a total of 6 and granted at 7.
    if (GetAttendanceAddDay() < a.day) return AwardClaim::NotReached;
    {
        Prefs::Batch batch(prefs());
        prefs().SetInt(K::AwardStatus(id), 1);
        for (const ObjectInfo& e : a.entries) Grant(e);
    }
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    return AwardClaim::Granted;
}

}  // namespace hl
