/*
 * Forwards share requests to ShareMgr through Gated, which first computes the gate anew and sends
 * it on, so a request follows the current remote switches. Listener changes skip that step and
 * leave the switch untouched.
 */
#include "sdk/SdkShare.h"

#include "sdk/ShareMgr.h"

namespace {
ShareMgr& Gated() {
    auto& m = ShareMgr::Instance();
    m.SetShareAppSwitch(ShareMgr::Gate());
    return m;
}
}  // namespace

void SdkShare::CheckShare() {
    Gated().CheckShare();
}
void SdkShare::EnterShare(int from) {
    Gated().EnterShare(from);
}
void SdkShare::setMainGameAndBaseWithdrawThreshold(int mainGameID, double thresholdMoney, double money2Coin) {
    Gated().setMainGameAndBaseWithdrawThreshold(mainGameID, thresholdMoney, money2Coin);
}
void SdkShare::setFissionGameWithIDs(const std::vector<int>& gameIDs) {
    Gated().setFissionGameWithIDs(gameIDs);
}
void SdkShare::AddListener(const ShareAction& action) {
    ShareMgr::Instance().AddListener(action);
}
void SdkShare::RemoveListener(const ShareAction& action) {
    ShareMgr::Instance().RemoveListener(action);
}
