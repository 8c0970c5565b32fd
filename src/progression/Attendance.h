#pragma once
// The daily sign-in: a month calendar whose n-th sign-in of the month takes row n of the table of
// that month's length ("sign_in_" + days), doubled on marked rows for VIP owners, and a track of
// 40 awards unlocked by the total of sign-in days. Sign-ins are dated by the network time; the
// decision to open the board each day by the device clock. What the board does lives here; the
// board itself (screens/AttendanceBoard) only shows it.
#include <optional>
#include <string>
#include <vector>

#include "data/GameDefine.h"
#include "platform/Clock.h"

namespace hl {

namespace AttendanceKeys {
inline constexpr const char* LastYear = "lastYear";
inline constexpr const char* LastMonth = "lastMonth";
inline constexpr const char* LastDay = "lastDay";
inline constexpr const char* MonthDays = "attendanceMonthDays";
inline constexpr const char* Days = "attendanceDays";
inline std::string AwardStatus(int id) { return "awardStatus_" + std::to_string(id); }
}  // namespace AttendanceKeys

// One calendar slot: row n of the month's table.
struct AttendanceSlot {
    ObjectInfo entry{static_cast<EN_ObjectType>(-1), -1, -1};
    bool vipDouble = false;  // VIP_level 1
    bool vipMarked = false;  // VIP_level present at all
};

// The VIP pack is owned (bought in this run or stored).
bool VipOwned();

class AttendanceManager {
public:
    static AttendanceManager& Instance();

    // False once the board was opened in this run; else whether the device date differs from the
    // last sign-in's.
    bool isFirstLoginToday() const;
    // The menu's start: on a new day with the network reachable and nothing else due, the board
    // is to open and the daily resets run (energy purchases and tasks, the weekly trigger). True
    // when the board should open.
    bool createAttendance(bool reachable, bool blocked);
    // Marks the board opened in this run.
    void MarkShown();
};

enum class SignInResult { Signed, AlreadySigned, NoNetworkTime };

class AttendanceMonth {
public:
    // The network-time answer. False (nothing changes) when no time was obtained.
    bool GetNetTime(bool ok, const DateTime& networkTime);
    bool HasTime() const { return m_year != 0; }
    // Restarts the month's count when the year or the month differ from the last sign-in's.
    void RefreshMonthStatus();
    bool GetIsDifferentDay() const;
    int GetMonthDays() const;
    static int MonthCount();
    static int TotalDays();
    // Row n (1..days) of this month's table; an absent row grants nothing.
    AttendanceSlot Slot(int n) const;
    // Signs in: takes the next slot's reward (doubled where marked for VIP owners), counts the
    // day in the month and in total, and stores the network date, all in one write.
    SignInResult Sign(std::optional<ObjectInfo>* granted = nullptr);

    int m_year = 0, m_month = 0, m_day = 0;
};

enum class AwardClaim { Granted, NotReached, AlreadyTaken, Unknown };

// One award of the cumulative track.
struct AttendanceAward {
    int id = 0;
    int day = 0;
    int shown = 0;                    // items_nub: how many entries the board lists
    std::vector<ObjectInfo> entries;  // every filled entry, granted in order
    std::vector<std::string> names;
};

class AttendanceAdd {
public:
    static constexpr int kAwardCount = 40;
    static AttendanceAward Award(int id);
    static bool GetAwardStatus(int id);
    static int GetAttendanceAddDay();
    // The first award (1..40) not yet taken; 0 when all are.
    static int FirstOpenAward();
    // Grants award `id` and marks it taken, in one write; only when reached and not taken.
    static AwardClaim GetAward(int id);
};

}  // namespace hl
