/*
 * Carries a rewarded offer from announcement to outcome: PreShow reports the page and starts a
 * load, then Load2ShowRewardAd asks the manager to play it. A listener bound to this object is
 * registered at the play request and removed at the outcome, or at destruction.
 */
#include "sdk/RewardAd.h"

#include "sdk/Mgr.h"

RewardAd::RewardAd(std::string name, int positionId) : AdPosition(std::move(name), positionId) {}

RewardAd::~RewardAd() {
    // The facade's table must not keep a listener bound to a dead placement.
    if (Mgr::HasInstance()) RemoveAdListener(PositionId, OwnListener());
}

std::string RewardAd::LogTag() const {
    return "[RewardAd,name:" + Name + ",pId:" + std::to_string(PositionId) + "]";
}

void RewardAd::PreShow(AdEvent* adEvent) {
    AdEvent local;
    AdEvent& e = Prepare(adEvent, local);
    Mgr::Instance().AdPageShow(PositionId, &e);
    _hasPerShow = true;
    LoadAd();
}

void RewardAd::Load2ShowRewardAd(engine::Action rewardAction, engine::Action failAction, AdEvent* adEvent) {
    AdEvent local;
    AdEvent& e = Prepare(adEvent, local);
    // The click is reported once per PreShow; a second play without a new PreShow skips it.
    if (_hasPerShow) {
        Mgr::Instance().AdPageClick(PositionId, &e);
        _hasPerShow = false;
    }
    // Registered before the play request, so events raised during that call already reach
    // OnAdAction.
    AddAdListener(PositionId, OwnListener());
    Mgr::Instance().Load2ShowRewardAd(PositionId, &e, std::move(rewardAction), std::move(failAction));
}

void RewardAd::OnAdAction(AdType type) {
    switch (type) {
        case AdType::AdShow:
            OnFilterShow();
            break;
        case AdType::AdReward:
        case AdType::AdClose:
        case AdType::AdFail:
            RemoveAdListener(PositionId, OwnListener());
            break;
        case AdType::AdClick:
            break;
    }
}

int RewardAd::GetRewardAdTimes() {
    return Mgr::Instance().GetInt("RewardAdTimes");
}
