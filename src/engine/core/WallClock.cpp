#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

int64_t WallClock::UtcMillis() const {
    if (isVirtual) return virtualMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::LocalOffsetMillis(int64_t utcMs) const {
    if (hasFixedOffset) return fixedOffsetMinutes * 60000LL;
    std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<int64_t>(tm.tm_gmtoff) * 1000LL;
}

DateTime WallClock::Now() const {
    int64_t utc = UtcMillis();
    return DateTime::FromMillis(utc + LocalOffsetMillis(utc));
}

void WallClock::SetLocalNow(const DateTime& local) {
    int64_t guess = local.Millis() - LocalOffsetMillis(local.Millis());
    // One correction step handles a zone change between the guess and the answer.
    guess = local.Millis() - LocalOffsetMillis(guess);
    SetUtcMillis(guess);
}

void WallClock::Advance(double seconds) {
    if (!isVirtual) {
        SetUtcMillis(UtcMillis());
    }
    // A step is a frame's time, never more than a few seconds; anything
    // beyond a century (or not a number) is refused rather than carried into
    // an overflowing count of milliseconds.
    constexpr double kLongestStepMs = 100.0 * 366 * 86400000.0;
    if (!std::isfinite(seconds) || std::fabs(seconds * 1000.0) > kLongestStepMs) return;
    double total = seconds * 1000.0 + carry;
    double whole = std::floor(total);
    carry = total - whole;
    virtualMs += static_cast<int64_t>(whole);
}

}  // namespace engine
