#pragma once
// One ad slot of one kind with a host position number and a name: it asks the
// host through the manager, counts its shows and runs its filters.

#include <memory>
#include <string>
#include <vector>

#include "sdk/AdEvent.h"
#include "sdk/AdType.h"
#include "sdk/IAdFilter.h"

class AdPosition {
public:
    AdPosition(std::string name, int positionId);
    virtual ~AdPosition() = default;

    int PositionId;
    std::string Name;
    std::string _key;                                                    // preference key of the show count
    std::unique_ptr<std::vector<std::shared_ptr<IAdFilter>>> AdFilters;  // absent until the first filter
    int dailyCount = 0;

    virtual std::string LogTag() const = 0;

    void LoadAd();
    bool HadCache();
    AdPosition& AddAdFilter(const std::vector<std::shared_ptr<IAdFilter>>& adFilters);
    virtual bool CheckFilter4Load() { return true; }
    bool CheckFilter4Show();
    void OnFilterShow();
    void OnNewDay();

    static void AddAdListener(int positionId, const AdAction& action);
    static void RemoveAdListener(int positionId, const AdAction& action);

protected:
    // The ad event of a call: the caller's, or a new one, with the name under ext_key1.
    AdEvent& Prepare(AdEvent* adEvent, AdEvent& local);
    // Only the VIP filters are asked (banners and full-screen ads preload unless VIP).
    bool VipCheck();
};
