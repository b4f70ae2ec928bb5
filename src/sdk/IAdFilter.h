#pragma once
// A rule that may refuse an ad show, with its state in the preference store.

#include <string>

class AdPosition;

class IAdFilter {
public:
    virtual ~IAdFilter() = default;
    // May the placement show now?
    virtual bool Filter(AdPosition& ad) = 0;
    // A show happened.
    virtual void OnShow(AdPosition& ad) = 0;
    virtual std::string GetRecordKey() const = 0;
    // The daily reset (nothing in the game calls it).
    virtual void Reset() = 0;
};
