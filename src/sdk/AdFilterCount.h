#pragma once
// Skips N chances between two shows; before the first show every chance
// passes. Stored value: chances refused since the last show, -1 = never shown.

#include <string>

#include "sdk/IAdFilter.h"

class AdFilterCount : public IAdFilter {
public:
    AdFilterCount(const std::string& name, std::string serverIdName, std::string abKey, int intervalCount,
                  bool needResetEverDay);

    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition& ad) override;
    std::string GetRecordKey() const override { return _key; }
    void Reset() override;

    std::string _key;
    int _intervalCount;
    std::string _abName;
    std::string _abKey;
    bool _needResetEverDay;
};
