/*
 * Preloads the banner and switches it on and off, remembering the wanted state so that a repeated
 * request stops before the host.
 */
#include "sdk/BannerAd.h"

#include "sdk/Mgr.h"

std::string BannerAd::LogTag() const {
    return "[BannerAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

bool BannerAd::PreShow() {
    if (!CheckFilter4Load()) return false;
    LoadAd();
    return true;
}

void BannerAd::SetVisible(bool visible, AdEvent* adEvent) {
    if (visible == _hasVisible) {
        SdkLog::Log(LogTag(), "visible:", visible, ",hasVisible:", _hasVisible);
        return;
    }
    if (!visible) {
        SdkLog::Log(LogTag(), "SetBannerVisible: false");
        Mgr::Instance().SetBannerVisible(false);
        _hasVisible = false;
        return;
    }
    // A refusal leaves the flag false, so the next SetVisible(true) asks the filters again.
    _hasVisible = CheckFilter4Show();
    if (!_hasVisible) return;
    AdEvent local;
    AdEvent& e = Prepare(adEvent, local);
    // Only the first accepted show requests the banner and sends the ad event; later ones just
    // make it visible.
    if (!_hasLoading) Mgr::Instance().Load2ShowBanner(PositionId, &e);
    _hasLoading = true;
    Mgr::Instance().SetBannerVisible(true);
}
