#pragma once
// Civil date and time with millisecond resolution, plus OLE Automation date
// numbers (days since midnight 30 December 1899, fraction = time of day).

#include <cstdint>
#include <string>

namespace engine {

struct TimeSpan {
    int64_t ms = 0;
    double TotalSeconds() const { return ms / 1000.0; }
    double TotalMinutes() const { return ms / 60000.0; }
    double TotalHours() const { return ms / 3600000.0; }
    double TotalDays() const { return ms / 86400000.0; }
    int Days() const { return static_cast<int>(ms / 86400000); }
    int Hours() const { return static_cast<int>((ms / 3600000) % 24); }
    int Minutes() const { return static_cast<int>((ms / 60000) % 60); }
    int Seconds() const { return static_cast<int>((ms / 1000) % 60); }
    static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * 1000.0)}; }
};

class DateTime {
public:
    DateTime() = default;
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Milliseconds since 1970-01-01 00:00 of the same (local or UTC) calendar.
    static DateTime FromMillis(int64_t ms) {
        DateTime d;
        d.ms = ms;
        return d;
    }
    int64_t Millis() const { return ms; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday

    DateTime AddMilliseconds(int64_t v) const { return FromMillis(ms + v); }
    DateTime AddSeconds(double v) const { return FromMillis(ms + static_cast<int64_t>(v * 1000.0)); }
    DateTime AddHours(double v) const { return AddSeconds(v * 3600.0); }
    DateTime AddDays(double v) const { return AddSeconds(v * 86400.0); }
    TimeSpan operator-(const DateTime& o) const { return {ms - o.ms}; }
    auto operator<=>(const DateTime&) const = default;

    // OLE Automation date: time of day truncated to milliseconds.
    double ToOADate() const;
    // Rounded to the nearest millisecond, as the platform's conversion does.
    // Numbers outside the format's range are taken as its nearest end.
    static DateTime FromOADate(double oa);
    static constexpr double kMinOADate = -657434.0;         // 0100-01-01
    static constexpr double kMaxOADate = 2958465.99999999;  // 9999-12-31 23:59:59.999

    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"

private:
    int64_t ms = 0;
};

}  // namespace engine
