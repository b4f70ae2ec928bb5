#pragma once
// Stand-in for the skeletal-animation runtime: it draws nothing but keeps the
// timing the game waits on. Animation lengths come from a small JSON next to
// the resource, Resources/<skeletonData>.json:
//   { "animations": { "tiaodong": 1.0, "open": { "duration": 1.5 } } }
// Tracks play one animation at a time with a queue; complete fires at the end
// of each pass (every loop for looping ones).

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/canvas/UIEvent.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    bool loop = false;
    float duration = 0;
    float time = 0;   // seconds into the current pass
    float delay = 0;  // queued entries wait this long after the previous one ends
    float timeScale = 1;
    int completedLoops = 0;
    UIEvent<TrackEntry&> Complete;
    UIEvent<TrackEntry&> End;  // replaced, cleared or finished
};

class SkeletonAnimation : public Behaviour {
public:
    std::string skeletonData;  // resource path of the JSON
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;  // 0 pauses every track
    std::map<std::string, float> durations;

    UIEvent<TrackEntry&> Complete;  // any track

    // Reads the animation lengths; false (logged) when the file is missing or broken.
    bool LoadData(const std::string& resourcePath);
    bool HasAnimation(const std::string& name) const { return durations.count(name) > 0; }
    // Length in seconds, 0 when unknown.
    float Duration(const std::string& name) const;

    // Starts now, replacing the track's current and queued entries. nullptr
    // (logged) for an unknown animation. The entry lives until it ends.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // Name of the animation on track 0, "" when none.
    std::string AnimationName() const;
    bool IsPlaying(int track = 0) const { return GetCurrent(track) != nullptr; }

    void Awake() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        bool holding = false;  // a finished non-looping entry keeps its last pose
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    std::map<int, Track> tracks;
};

}  // namespace engine
