/*
 * Builds analytics events in one fixed order: source number and name, the two main values, then
 * the extra pairs. The 512 and 513 forms differ only in the source number given to Make. The plain
 * forms return the event for the caller to extend and commit, while the Commit forms do so at
 * once.
 */
#include "sdk/SdkTrack.h"

namespace {
Track Make(int16_t src, const std::string& name, const SdkValue& v1, const SdkValue& v2,
           const TrackParams& kv) {
    Track t(src, name);
    t.Put12(v1, v2);
    t.Put(kv);
    return t;
}
}  // namespace

Track SdkTrack::Track512(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                         const TrackParams& keyValues) {
    return Make(512, name, value1, value2, keyValues);
}

Track SdkTrack::Track513(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                         const TrackParams& keyValues) {
    return Make(513, name, value1, value2, keyValues);
}

void SdkTrack::Track512Commit(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                              const TrackParams& keyValues) {
    Track512(name, value1, value2, keyValues).Commit();
}

void SdkTrack::Track513Commit(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                              const TrackParams& keyValues) {
    Track513(name, value1, value2, keyValues).Commit();
}
