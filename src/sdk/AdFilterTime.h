#pragma once
// At least T seconds between two shows. Stored value: the UTC milliseconds of
// the last show as decimal text, "0" when none.

#include <string>

#include "sdk/IAdFilter.h"

class AdFilterTime : public IAdFilter {
public:
    AdFilterTime(const std::string& name, std::string serverIdName, std::string abKey, int intervalTime,
                 bool needResetEverDay);

    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition& ad) override;
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

    std::string _key;
    std::string _abName;
    std::string _abKey;
    int _intervalTime;  // seconds
    bool _needResetEverDay;
};
