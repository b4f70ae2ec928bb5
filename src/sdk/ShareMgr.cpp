/*
 * Stands between the host's share events and the game's listeners. Requests first run Init, which
 * takes the bridge and watches the "eid" and "audit_mode" content. The first AddListener registers
 * OnShareCallback with the bridge; that method caches events, sends the current gate back to the
 * host and calls the listeners. Later listeners are caught up from the caches, and a remote
 * content change replays the last state under a fresh gate.
 */
#include "sdk/ShareMgr.h"

#include <algorithm>

#include "nlohmann/json.hpp"
#include "sdk/Mgr.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkLog.h"

namespace {
std::unique_ptr<ShareMgr>& ShareSlot() {
    static std::unique_ptr<ShareMgr> instance;
    return instance;
}
}  // namespace

ShareMgr& ShareMgr::Instance() {
    auto& s = ShareSlot();
    if (!s) s = std::make_unique<ShareMgr>();
    return *s;
}

void ShareMgr::ResetForTests() {
    ShareSlot().reset();
}

// Both conditions must hold. IsAuditMode answers true when the host gives no review switches, so
// the gate stays closed until the host says otherwise.
bool ShareMgr::Gate() {
    return SdkAb::AllowGameFun() && !SdkAb::IsAuditMode();
}

void ShareMgr::Init() {
    if (_isInit) return;
    // Set before the registrations, so a call back into this object during them does not register
    // twice.
    _isInit = true;
    // Read once and kept, so the manager must have chosen its bridge before the first share
    // request.
    _bridge = Mgr::Instance().getBridge();
    auto listener = AbAction::Bind(this, &ShareMgr::OnAbChange);
    Mgr::Instance().AddAbListener("eid", listener);
    Mgr::Instance().AddAbListener("audit_mode", listener);
}

void ShareMgr::CheckShare() {
    Init();
    if (_bridge) _bridge->On("CheckShare");
}

void ShareMgr::EnterShare(int from) {
    Init();
    if (_bridge) _bridge->Jump("EnterShare", std::to_string(from));
}

void ShareMgr::SetShareAppSwitch(bool open) {
    Init();
    SdkLog::Log("Fission--SetShareAppSwitch:", open);
    SdkLog::Log("Fission--网赚\\游戏币开关:", SdkAb::AllowGameFun());
    SdkLog::Log("Fission--审核模式:", SdkAb::IsAuditMode());
    if (_bridge) _bridge->SetKeyVal("ShareAppSwitch", open ? "true" : "false");
}

void ShareMgr::setMainGameAndBaseWithdrawThreshold(int mainGameID, double thresholdMoney, double money2Coin) {
    Init();
    SdkLog::Log("Fission--setMainGameAndBaseWithdrawThreshold:", mainGameID, ",", thresholdMoney, ",",
                money2Coin);
    // Members keep this order in the text: 5, 0.5 and 100 give
    // {"mainGameID":5,"thresholdMoney":0.5,"money2Coin":100.0}.
    nlohmann::ordered_json jo = {
        {"mainGameID", mainGameID}, {"thresholdMoney", thresholdMoney}, {"money2Coin", money2Coin}};
    if (_bridge) _bridge->SetKeyVal("setMainGameAndBaseWithdrawThreshold", jo.dump());
}

void ShareMgr::setFissionGameWithIDs(const std::vector<int>& gameIDs) {
    Init();
    SdkLog::Log("Fission--setFissionGameWithIDs:");
    nlohmann::ordered_json jo = {{"gameIDs", gameIDs}};
    if (_bridge) _bridge->SetKeyVal("setFissionGameWithIDs", jo.dump());
}

void ShareMgr::AddListener(const ShareAction& action) {
    Init();
    SdkLog::Log("Fission--AddShareListener");
    // An absent table, not an empty one, means the host listener is not registered yet.
    // RemoveListener can empty the table but leaves it in place, so the registration is made once.
    if (!_shareCallbacks) {
        _shareCallbacks = std::make_unique<std::vector<ShareAction>>();
        // Stored before the registration, because a bridge may answer inside SetFissionListener
        // and this listener would otherwise miss that event.
        _shareCallbacks->push_back(action);
        if (_bridge) _bridge->SetFissionListener(ShareAction::Bind(this, &ShareMgr::OnShareCallback));
        return;
    }
    auto& set = *_shareCallbacks;
    // A duplicate is ignored entirely and gets no replay either.
    if (std::find(set.begin(), set.end(), action) != set.end()) return;
    set.push_back(action);
    ReplayStateChange(action);
    ReplayIconAnim(action);
    ReplayRewardAnim(action);
}

void ShareMgr::RemoveListener(const ShareAction& action) {
    if (!_shareCallbacks) return;
    auto& set = *_shareCallbacks;
    auto it = std::find(set.begin(), set.end(), action);
    if (it != set.end()) set.erase(it);
}

void ShareMgr::OnShareCallback(ShareType shareType, int rewardType, double rewardVal, int animType,
                               bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance) {
    switch (shareType) {
        case ShareType::RewardAnim:
            // A reward is kept only when no listener can take it, for example after the last one
            // was removed. A second such reward overwrites the first. The other two kinds are
            // cached whether or not anyone listens.
            if (!_shareCallbacks || _shareCallbacks->empty()) {
                SdkLog::Log("Fission--OnShareCallback_RewardAnim:", rewardType, "，", rewardVal);
                _rewardAnimCache =
                    std::make_unique<RewardAnimCache>(RewardAnimCache{rewardType, rewardVal, false});
            }
            break;
        case ShareType::IconAnim:
            SdkLog::Log("Fission--OnShareCallback_IconAnim:", animType);
            _iconAnimCache = std::make_unique<IconAnimCache>(IconAnimCache{animType});
            break;
        case ShareType::StateChage:
            SdkLog::Log("Fission--OnShareCallback_StateChage:", fissionSwitchOpen, "，", crossSwitchOpen,
                        "，", withdrawBalance);
            _stateChageCache = std::make_unique<StateChageCache>(
                StateChageCache{fissionSwitchOpen, crossSwitchOpen, withdrawBalance});
            break;
    }
    // Computed once for the whole event, so the host and the listeners get the same gate. If the
    // host reports fission open while review mode is on, listeners receive false.
    bool gate = Gate();
    SetShareAppSwitch(gate);
    if (!_shareCallbacks) return;
    // Walking a copy lets a listener add or remove listeners while it runs. One removed during the
    // round is still called in it.
    auto listeners = *_shareCallbacks;
    for (auto& l : listeners)
        l(shareType, rewardType, rewardVal, animType, gate && fissionSwitchOpen, crossSwitchOpen,
          withdrawBalance);
}

void ShareMgr::OnAbChange(bool) {
    if (!_stateChageCache || !_shareCallbacks || _shareCallbacks->empty()) return;
    auto listeners = *_shareCallbacks;
    for (auto& l : listeners) ReplayStateChange(l);
}

// The cache holds the host's own flag and the gate is applied at replay time. A state cached as
// open during review mode is delivered as closed, then as open once the gate opens. The -1 values
// fill arguments this event does not use.
void ShareMgr::ReplayStateChange(const ShareAction& listener) {
    if (!_stateChageCache) return;
    auto c = *_stateChageCache;
    SdkLog::Log("Fission--CacheCall_StateChage:", c._fissionSwitchOpenCache, ",", c._crossSwitchOpenCache,
                ",", c._withdrawBalanceCache);
    listener(ShareType::StateChage, -1, -1.0, -1, Gate() && c._fissionSwitchOpenCache,
             c._crossSwitchOpenCache, c._withdrawBalanceCache);
}

void ShareMgr::ReplayIconAnim(const ShareAction& listener) {
    // The icon has no delivered mark, so each later listener receives the last one.
    if (!_iconAnimCache) return;
    int animType = _iconAnimCache->_animTypeCache;
    SdkLog::Log("Fission--CacheCall_IconAnim:", animType);
    listener(ShareType::IconAnim, -1, -1.0, animType, true, false, 0.0);
}

void ShareMgr::ReplayRewardAnim(const ShareAction& listener) {
    if (!_rewardAnimCache || _rewardAnimCache->_hasCall) return;
    // Marked before the listener runs, so an AddListener made from inside it cannot deliver the
    // same reward again. The copy below stays valid if a new reward replaces the cache meanwhile.
    _rewardAnimCache->_hasCall = true;
    auto c = *_rewardAnimCache;
    SdkLog::Log("Fission--CacheCall_RewardAnim:", c._rewardTypeCache, "，", c._rewardVal);
    listener(ShareType::RewardAnim, c._rewardTypeCache, c._rewardVal, -1, true, false, 0.0);
}
