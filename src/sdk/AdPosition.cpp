/*
 * Keeps one slot's show count in the player preferences and runs its filters around a show.
 * CheckFilter4Show decides beforehand, and OnFilterShow afterwards counts the show and lets each
 * filter record it. Loading, cache queries and listeners go to the manager by position number.
 */
#include "sdk/AdPosition.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdFilterVip.h"
#include "sdk/Mgr.h"

// Name is declared before _key, so the key is built from the filled member, not from the
// moved-from parameter. Positions with the same name share one stored count.
AdPosition::AdPosition(std::string name, int positionId)
    : PositionId(positionId), Name(std::move(name)), _key("Daily_Count_" + Name) {
    dailyCount = engine::PlayerPrefs::GetInt(_key, 0);
}

void AdPosition::LoadAd() {
    Mgr::Instance().LoadAd(PositionId);
}

bool AdPosition::HadCache() {
    return Mgr::Instance().HadCache(PositionId);
}

AdPosition& AdPosition::AddAdFilter(const std::vector<std::shared_ptr<IAdFilter>>& adFilters) {
    if (!AdFilters) AdFilters = std::make_unique<std::vector<std::shared_ptr<IAdFilter>>>();
    for (auto& f : adFilters)
        if (f) AdFilters->push_back(f);
    return *this;
}

bool AdPosition::CheckFilter4Show() {
    if (!AdFilters) return true;
    // Order matters: the first refusal ends the loop and later filters are not asked.
    for (auto& f : *AdFilters)
        if (!f->Filter(*this)) return false;
    return true;
}

void AdPosition::OnFilterShow() {
    // Counted and saved before the filters run, so a filter reading dailyCount sees this show
    // included: 2 is already 3.
    ++dailyCount;
    engine::PlayerPrefs::SetInt(_key, dailyCount);
    if (!AdFilters) return;
    for (auto& f : *AdFilters) f->OnShow(*this);
}

void AdPosition::OnNewDay() {
    dailyCount = 0;
    engine::PlayerPrefs::SetInt(_key, 0);
    if (!AdFilters) return;
    for (auto& f : *AdFilters) f->Reset();
}

void AdPosition::AddAdListener(int positionId, const AdAction& action) {
    Mgr::Instance().AddAdListener(positionId, action);
}

void AdPosition::RemoveAdListener(int positionId, const AdAction& action) {
    Mgr::Instance().RemoveAdListener(positionId, action);
}

// The result may refer to local, so the caller must keep local alive as long as it uses the event.
AdEvent& AdPosition::Prepare(AdEvent* adEvent, AdEvent& local) {
    AdEvent& e = adEvent ? *adEvent : local;
    e.Put1(Name);
    return e;
}

bool AdPosition::VipCheck() {
    if (!AdFilters) return true;
    for (auto& f : *AdFilters)
        if (dynamic_cast<AdFilterVip*>(f.get()) && !f->Filter(*this)) return false;
    return true;
}
