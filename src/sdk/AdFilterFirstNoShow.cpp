/*
 * Refuses an initial run of ad checks, using a counter in PlayerPrefs that Filter raises on each
 * call, whether it passes or not. Shows do not affect it; Reset starts the run again if daily
 * reset is enabled.
 */
#include "sdk/AdFilterFirstNoShow.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdPosition.h"
#include "sdk/SdkAb.h"

using engine::PlayerPrefs;

AdFilterFirstNoShow::AdFilterFirstNoShow(const std::string& name, std::string serverIdName, std::string abKey,
                                         int firstNoShowTimes, bool needResetEverDay)
    : _key("AdFilter_First__" + name),
      _abName(std::move(serverIdName)),
      _abKey(std::move(abKey)),
      _firstNoShowTimes(firstNoShowTimes),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterFirstNoShow::Filter(AdPosition& ad) {
    if (!_abName.empty() && !_abKey.empty())
        _firstNoShowTimes = SdkAb::GetFunAb<int>(_abName, _abKey, _firstNoShowTimes);
    int n = _firstNoShowTimes;
    int count = PlayerPrefs::GetInt(_key, 0);
    // Counted before the n < 1 exit, so checks made while the limit is off still use up a limit
    // set later.
    PlayerPrefs::SetInt(_key, count + 1);
    PlayerPrefs::Save();
    if (n < 1) {
        SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:YES", "---target:0");
        return true;
    }
    // With n = 2, counts 0 and 1 are refused (2 < 1 and 2 < 2 fail) and count 2 passes (2 < 3).
    bool pass = n < count + 1;
    SdkLog::Log(ad.LogTag(), "---AdFilterFirstNoShow:", pass ? "YES" : "NO", "---hadCheckTimes:", count,
                "---target:", n);
    return pass;
}

void AdFilterFirstNoShow::Reset() {
    if (!_needResetEverDay) return;
    PlayerPrefs::SetInt(_key, 0);
    PlayerPrefs::Save();
}
