/*
 * Spaces ad shows by time: OnShow stores the current UTC milliseconds as text and Filter compares
 * the time since then with an interval in seconds. Filter itself writes nothing to PlayerPrefs, so
 * repeated checks do not delay the next pass.
 */
#include "sdk/AdFilterTime.h"

#include <cstdlib>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdPosition.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkClock.h"

using engine::PlayerPrefs;

AdFilterTime::AdFilterTime(const std::string& name, std::string serverIdName, std::string abKey,
                           int intervalTime, bool needResetEverDay)
    : _key("AdFilter_Time__" + name),
      _abName(std::move(serverIdName)),
      _abKey(std::move(abKey)),
      _intervalTime(intervalTime),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterTime::Filter(AdPosition& ad) {
    if (!_abName.empty() && !_abKey.empty())
        _intervalTime = SdkAb::GetFunAb<int>(_abName, _abKey, _intervalTime);
    int t = _intervalTime;
    std::string stored = PlayerPrefs::GetString(_key, "0");
    char* end = nullptr;
    long long last = std::strtoll(stored.c_str(), &end, 10);
    // Empty text or trailing characters count as 0, the same value as no recorded show.
    if (stored.empty() || *end != '\0') last = 0;  // only our own decimal text is ever written
    if (t < 1) {
        SdkLog::Log(ad.LogTag(), "---AdFilterTime:YES", "---target:0");
        return true;
    }
    // The absolute difference keeps a clock set back from blocking ads for long: a stored time one
    // hour ahead gives 3,600,000 ms, which passes a 60 s interval.
    long long elapsed = std::llabs(static_cast<long long>(SdkUtcMillis()) - last);
    bool pass = static_cast<float>(t) * 1000.0f <= static_cast<float>(elapsed);
    SdkLog::Log(ad.LogTag(), "---AdFilterTime:", pass ? "YES" : "NO", "---hasTime:", elapsed / 1000, "'s",
                "---target：", t, "'s");
    return pass;
}

void AdFilterTime::OnShow(AdPosition& ad) {
    SdkLog::Log(ad.LogTag(), "AdFilterTime:,OnShow()");
    PlayerPrefs::SetString(_key, std::to_string(SdkUtcMillis()));
    PlayerPrefs::Save();
}

// Storing "0" drops the last show time, so the wait from that show no longer applies.
void AdFilterTime::Reset() {
    if (!_needResetEverDay) return;
    PlayerPrefs::SetString(_key, "0");
    PlayerPrefs::Save();
}
