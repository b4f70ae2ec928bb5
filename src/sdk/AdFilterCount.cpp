/*
 * Decides whether an ad chance passes by counting refusals in PlayerPrefs. Filter raises the count
 * on a refusal and OnShow sets it back to zero, so the two must be called for the same filter for
 * the spacing to work.
 */
#include "sdk/AdFilterCount.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdPosition.h"
#include "sdk/SdkAb.h"

using engine::PlayerPrefs;

AdFilterCount::AdFilterCount(const std::string& name, std::string serverIdName, std::string abKey,
                             int intervalCount, bool needResetEverDay)
    : _key("AdFilter_Count__" + name),
      _intervalCount(intervalCount),
      _abName(std::move(serverIdName)),
      _abKey(std::move(abKey)),
      _needResetEverDay(needResetEverDay) {}

bool AdFilterCount::Filter(AdPosition& ad) {
    // The result is stored back, so the next call hands in the last interval as its starting
    // value.
    if (!_abName.empty() && !_abKey.empty())
        _intervalCount = SdkAb::GetFunAb<int>(_abName, _abKey, _intervalCount);
    int n = _intervalCount;
    if (n < 1) {
        SdkLog::Log(ad.LogTag(), "---AdFilterCount:YES", "---target:0");
        return true;
    }
    int has = PlayerPrefs::GetInt(_key, -1);
    if (has == -1) {
        SdkLog::Log(ad.LogTag(), "---AdFilterCount:", "YES(Never)", "---target:", n);
        return true;
    }
    SdkLog::Log(ad.LogTag(), "---AdFilterCount:", has < n ? "NO" : "YES", "---hasCount:", has,
                "---target:", n);
    // With n = 2 after a show, the stored count goes 0, 1, 2: two refusals, then a pass. A pass
    // leaves the count alone, so chances keep passing until OnShow.
    if (has >= n) return true;
    PlayerPrefs::SetInt(_key, has + 1);
    PlayerPrefs::Save();
    return false;
}

void AdFilterCount::OnShow(AdPosition& ad) {
    SdkLog::Log(ad.LogTag(), "AdFilterCount:OnShow()");
    PlayerPrefs::SetInt(_key, 0);
    PlayerPrefs::Save();
}

// Back to -1 rather than 0, so the next chance passes as before a first show.
void AdFilterCount::Reset() {
    if (!_needResetEverDay) return;
    PlayerPrefs::SetInt(_key, -1);
    PlayerPrefs::Save();
}
