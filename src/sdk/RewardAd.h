#pragma once
// A rewarded ad: the offer is announced when its screen opens and played when
// the player taps. Filters are not asked; the show is counted when the host
// reports it.

#include "sdk/AdPosition.h"

class RewardAd : public AdPosition {
public:
    RewardAd(std::string name, int positionId);
    ~RewardAd() override;
    std::string LogTag() const override;

    bool IsCanShow() { return CheckFilter4Show(); }
    void PreShow(AdEvent* adEvent = nullptr);
    void Load2ShowRewardAd(engine::Action rewardAction, engine::Action failAction,
                           AdEvent* adEvent = nullptr);

    // The host's count of rewarded ads shown.
    static int GetRewardAdTimes();

    bool _hasPerShow = false;  // the offer was shown and not yet taken

private:
    void OnAdAction(AdType type);
    AdAction OwnListener() { return AdAction::Bind(this, &RewardAd::OnAdAction); }
};
