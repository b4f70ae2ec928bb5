#pragma once
// The game side of the host's share ("fission") feature: forwards share
// requests and settings to the bridge, receives the host's share callbacks,
// keeps the latest of each kind for listeners that come later, and gates the
// sharing switch by the reward-features switch and review mode.

#include <memory>
#include <string>
#include <vector>

#include "sdk/AdType.h"
#include "sdk/ShareType.h"

class IBridge;

struct StateChageCache {
    bool _fissionSwitchOpenCache = false;
    bool _crossSwitchOpenCache = false;
    double _withdrawBalanceCache = 0.0;
};

struct IconAnimCache {
    int _animTypeCache = 0;
};

struct RewardAnimCache {
    int _rewardTypeCache = 0;
    double _rewardVal = 0.0;
    bool _hasCall = false;  // already replayed to a listener
};

class ShareMgr {
public:
    static ShareMgr& Instance();
    static void ResetForTests();

    void CheckShare();
    void EnterShare(int from);
    void SetShareAppSwitch(bool open);
    void setMainGameAndBaseWithdrawThreshold(int mainGameID, double thresholdMoney, double money2Coin);
    void setFissionGameWithIDs(const std::vector<int>& gameIDs);
    void AddListener(const ShareAction& action);
    void RemoveListener(const ShareAction& action);

    // The sharing gate: reward features on and review mode off.
    static bool Gate();

    std::unique_ptr<std::vector<ShareAction>> _shareCallbacks;  // absent until the first listener
    IBridge* _bridge = nullptr;
    bool _isInit = false;
    std::unique_ptr<StateChageCache> _stateChageCache;
    std::unique_ptr<IconAnimCache> _iconAnimCache;
    std::unique_ptr<RewardAnimCache> _rewardAnimCache;

private:
    void Init();
    void OnShareCallback(ShareType shareType, int rewardType, double rewardVal, int animType,
                         bool fissionSwitchOpen, bool crossSwitchOpen, double withdrawBalance);
    void OnAbChange(bool isCache);
    void ReplayStateChange(const ShareAction& listener);
    void ReplayIconAnim(const ShareAction& listener);
    void ReplayRewardAnim(const ShareAction& listener);
};
