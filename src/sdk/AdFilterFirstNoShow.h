#pragma once
// Refuses the first N checks ever. Stored value: checks made so far.

#include <string>

#include "sdk/IAdFilter.h"

class AdFilterFirstNoShow : public IAdFilter {
public:
    AdFilterFirstNoShow(const std::string& name, std::string serverIdName, std::string abKey,
                        int firstNoShowTimes, bool needResetEverDay);

    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition&) override {}
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

    std::string _key;
    std::string _abName;
    std::string _abKey;
    int _firstNoShowTimes;
    bool _needResetEverDay;
};
