#pragma once
// The device clock as a service: nothing in the game reads the wall clock directly.
#include <cstdint>
#include <memory>
#include <string>

namespace hl {

// A local calendar date and time.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday ... 6 = Saturday

    // Builds a normalised DateTime from a count of milliseconds since 1970-01-01 00:00 (local).
    static DateTime FromMillis(int64_t millis);
    int64_t ToMillis() const;
    // Days in this date's month.
    int DaysInMonth() const;
    std::string ToString(bool withDate = true) const;  // "yyyy-MM-dd HH:mm:ss.fff"
    auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Local time in milliseconds since 1970-01-01 00:00 local.
    virtual int64_t NowMillis() const = 0;
    DateTime Now() const { return DateTime::FromMillis(NowMillis()); }

    // The process-wide clock (the system clock unless a test or tool installs another).
    static Clock& Current();
    static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    int64_t NowMillis() const override;
};

// A clock that only moves when told to; for tests and replays.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t millis = 0) : millis_(millis) {}
    explicit ManualClock(const DateTime& t) : millis_(t.ToMillis()) {}
    int64_t NowMillis() const override { return millis_; }
    void Set(int64_t millis) { millis_ = millis; }
    void Set(const DateTime& t) { millis_ = t.ToMillis(); }
    void AdvanceMillis(int64_t ms) { millis_ += ms; }
    void AdvanceSeconds(double s) { millis_ += static_cast<int64_t>(s * 1000.0); }

private:
    int64_t millis_;
};

}  // namespace hl
