/*
 * Converts between a count of milliseconds from 1970, calendar fields and OLE Automation day
 * numbers. The count is the sole stored value, and the getters derive each field from it on
 * demand. They divide rounding down, so moments before 1970 still give fields in their normal
 * ranges.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr int64_t kMsPerDay = 86400000;
// Days from 1899-12-30 to 1970-01-01.
constexpr int64_t kOaEpochDays = 25569;

// Howard Hinnant's civil-from-days / days-from-civil.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence January
// 1, and the year moves from 1969 to 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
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

// Plain division truncates toward zero. Here -1 ms falls in day -1 with remainder 86399999, which
// reads as 23:59:59.999.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return FromMillis(days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms, kMsPerDay), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms, kMsPerDay), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(ms, kMsPerDay), y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>(FloorMod(ms, kMsPerDay) / 3600000);
}
int DateTime::Minute() const {
    return static_cast<int>(FloorMod(ms, 3600000) / 60000);
}
int DateTime::Second() const {
    return static_cast<int>(FloorMod(ms, 60000) / 1000);
}
int DateTime::Millisecond() const {
    return static_cast<int>(FloorMod(ms, 1000));
}
// Day 0, 1970-01-01, was a Thursday, hence the 4.
int DateTime::DayOfWeek() const {
    return static_cast<int>(FloorMod(FloorDiv(ms, kMsPerDay) + 4, 7));
}

double DateTime::ToOADate() const {
    int64_t millis = ms + kOaEpochDays * kMsPerDay;
    if (millis < 0) {
        // Before the epoch the fraction still counts forward from midnight.
        int64_t frac = millis % kMsPerDay;
        // 06:00 on 29 December 1899 is -64800000 here; taking off 2 * 21600000 gives -108000000,
        // that is -1.25.
        if (frac != 0) millis -= (kMsPerDay + frac) * 2;
    }
    return static_cast<double>(millis) / kMsPerDay;
}

DateTime DateTime::FromOADate(double oa) {
    // NaN would pass through the clamp and make the integer cast undefined, so non-finite input
    // becomes day 0, 1899-12-30.
    if (!std::isfinite(oa)) return FromMillis(-kOaEpochDays * kMsPerDay);
    // The dates the format can name, years 100 to 9999; a stored number past
    // them (a damaged record) stands for the nearest one instead of a time no
    // 64-bit count of milliseconds holds.
    oa = std::clamp(oa, kMinOADate, kMaxOADate);
    int64_t millis = static_cast<int64_t>(oa * kMsPerDay + (oa >= 0 ? 0.5 : -0.5));
    // Turns -1.25 back: -108000000 has remainder -21600000, and removing it twice leaves
    // -64800000.
    if (millis < 0) millis -= (millis % kMsPerDay) * 2;
    return FromMillis(millis - kOaEpochDays * kMsPerDay);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

}  // namespace engine
