#pragma once
// Builders of the game's two kinds of analytics events. value1 and value2 may
// each be text, a whole number or absent (nothing is put for an absent one).

#include <string>

#include "sdk/Track.h"

class SdkTrack {
public:
    static Track Track512(const std::string& name, const SdkValue& value1 = {}, const SdkValue& value2 = {},
                          const TrackParams& keyValues = {});
    static Track Track513(const std::string& name, const SdkValue& value1 = {}, const SdkValue& value2 = {},
                          const TrackParams& keyValues = {});
    static void Track512Commit(const std::string& name, const SdkValue& value1 = {},
                               const SdkValue& value2 = {}, const TrackParams& keyValues = {});
    static void Track513Commit(const std::string& name, const SdkValue& value1 = {},
                               const SdkValue& value2 = {}, const TrackParams& keyValues = {});
};
