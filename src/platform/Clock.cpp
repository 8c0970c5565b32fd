/*
 * Converts between millisecond counts and calendar fields, and holds the clock the process reads.
 * Both conversions go through a day number that is 0 on 1970-01-01, with years counted from March
 * so that a leap day falls at the end. The clock sits behind a mutex: the first request creates a
 * system clock together with a reset hook, and installing another replaces it.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/ProcessState.h"

namespace hl {
namespace {

// Days from civil date, after Howard Hinnant's public-domain algorithm.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year before: 2024-02-10 counts in 2023.
    y -= m <= 2;
    // Rounds down for negative years, where plain division would round towards zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080
    // is 719468, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil; the last line moves January and February back into the following
// year.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

std::mutex g_clockMutex;
std::shared_ptr<Clock> g_clock;

}  // namespace

DateTime DateTime::FromMillis(int64_t millis) {
    int64_t days = millis / 86400000;
    int64_t rem = millis % 86400000;
    // Keeps the time of day positive before 1970: -1 ms becomes day -1 with 86399999 ms, which is
    // 1969-12-31 23:59:59.999.
    if (rem < 0) {
        rem += 86400000;
        --days;
    }
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600000);
    t.minute = static_cast<int>(rem / 60000 % 60);
    t.second = static_cast<int>(rem / 1000 % 60);
    t.millisecond = static_cast<int>(rem % 1000);
    int64_t dow = (days + 4) % 7;  // 1970-01-01 was a Thursday
    t.dayOfWeek = static_cast<int>(dow < 0 ? dow + 7 : dow);
    return t;
}

// Ignores dayOfWeek. Hours, minutes and seconds out of range carry over, so hour 25 is 01:00 the
// next day; the month must be 1 to 12.
int64_t DateTime::ToMillis() const {
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400000 + int64_t(hour) * 3600000 + int64_t(minute) * 60000 + int64_t(second) * 1000 +
           millisecond;
}

int DateTime::DaysInMonth() const {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2) return leap ? 29 : 28;
    return kDays[(month - 1) % 12];
}

std::string DateTime::ToString(bool withDate) const {
    char buf[40];
    if (withDate)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute,
                      second, millisecond);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", hour, minute, second, millisecond);
    return buf;
}

int64_t SystemClock::NowMillis() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t utcMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // The offset is the one in force at this moment, daylight saving included, so the result jumps
    // when the local offset changes.
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

// The lock covers only the lookup. The returned reference is good until the clock is replaced or
// reset, so don't keep it.
Clock& Clock::Current() {
    std::lock_guard lock(g_clockMutex);
    if (!g_clock) {
        g_clock = std::make_shared<SystemClock>();
        registerProcessReset([] {
            std::lock_guard l(g_clockMutex);
            g_clock.reset();
        });
    }
    return *g_clock;
}

void Clock::Install(std::shared_ptr<Clock> clock) {
    // Must come before the lock, since Current takes the same non-recursive mutex. After a null
    // install the next Current creates a system clock again.
    Current();  // make sure the reset hook exists
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

}  // namespace hl
