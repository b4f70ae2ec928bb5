/*
 * Preloads a full-screen ad and shows it through the manager, counting the show only when the
 * manager answers true.
 */
#include "sdk/FullAd.h"

#include "sdk/Mgr.h"

std::string FullAd::LogTag() const {
    return "[FullAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

bool FullAd::PreShow() {
    if (!CheckFilter4Load()) return false;
    LoadAd();
    return true;
}

bool FullAd::CheckShow(engine::Action closeAction, AdEvent* adEvent) {
    // After a filter refusal closeAction never reaches the manager, so the caller must carry on by
    // itself.
    if (!CheckFilter4Show()) return false;
    AdEvent local;
    AdEvent& e = Prepare(adEvent, local);
    if (!Mgr::Instance().Load2ShowAd(PositionId, &e, std::move(closeAction))) return false;
    OnFilterShow();
    return true;
}

int FullAd::GetFullAdTimes() {
    // Read from the host, separately from this class's dailyCount.
    return Mgr::Instance().GetInt("FullAdTimes");
}
