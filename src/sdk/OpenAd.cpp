/*
 * Shows the app-open ad in two steps: PreShow keeps the filter's answer in _hasLoadOpen and starts
 * the load, and CheckShow refuses to show without an accepted preload.
 */
#include "sdk/OpenAd.h"

#include "sdk/Mgr.h"

std::string OpenAd::LogTag() const {
    return "[OpenAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

bool OpenAd::PreShow() {
    if (!CheckFilter4Show()) {
        _hasLoadOpen = false;
        return false;
    }
    _hasLoadOpen = true;
    LoadAd();
    return true;
}

bool OpenAd::CheckShow(engine::Action closeAction, AdEvent* adEvent) {
    if (!_hasLoadOpen) return false;
    AdEvent local;
    AdEvent& e = Prepare(adEvent, local);
    if (!Mgr::Instance().Load2ShowAd(PositionId, &e, std::move(closeAction))) return false;
    OnFilterShow();
    return true;
}
