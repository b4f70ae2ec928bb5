/*
 * Advances timed animations on numbered tracks and tells listeners when passes and entries end.
 * Lengths from a JSON file and from the template share one map, which Make consults for each new
 * entry, so they must be loaded before anything can start. Update moves each track's current entry
 * forward, fires its events, then loops it, takes the next from the queue or holds it. Handlers
 * may change the tracks as they run, so the loops use copied ids and look tracks up again.
 */
#include "engine/canvas/SkeletonAnimation.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

bool SkeletonAnimation::LoadData(const std::string& path) {
    skeletonData = path;
    std::string file = Resources::FindFile(path, {"json", "skel.json"});
    if (file.empty()) {
        Log::Error("SkeletonAnimation on \"" + name() + "\": no skeleton data \"" + path + "\"");
        return false;
    }
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("animations") || !j["animations"].is_object()) {
        Log::Error("SkeletonAnimation: " + file + " at /animations: expected an object of lengths");
        return false;
    }
    for (auto& [key, v] : j["animations"].items()) {
        // Stays -1 when the value has neither accepted form, so one test below rejects those and
        // negative lengths. A bad entry is skipped and the rest of the file still loads.
        float d = -1;
        if (v.is_number())
            d = v.get<float>();
        else if (v.is_object() && v.contains("duration") && v["duration"].is_number())
            d = v["duration"].get<float>();
        if (d < 0) {
            Log::Error("SkeletonAnimation: " + file + " at /animations/" + key +
                       ": expected a length in seconds");
            continue;
        }
        durations[key] = d;
    }
    return true;
}

float SkeletonAnimation::Duration(const std::string& n) const {
    auto it = durations.find(n);
    return it == durations.end() ? 0 : it->second;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Make(int track, const std::string& n, bool loop) {
    if (!HasAnimation(n)) {
        Log::Error("SkeletonAnimation on \"" + name() + "\": no animation \"" + n + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->trackIndex = track;
    e->animation = n;
    e->loop = loop;
    // The length is copied, so later changes to durations do not affect an entry already made.
    e->duration = Duration(n);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& n, bool loop) {
    auto e = Make(track, n, loop);
    // An unknown name leaves the track as it was, with its current entry still playing.
    if (!e) return nullptr;
    Track& t = tracks[track];
    if (auto old = t.current) old->End.Invoke(*old);
    t.queue.clear();
    t.current = e;
    t.holding = false;
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& n, bool loop,
                                                            float delay) {
    auto e = Make(track, n, loop);
    if (!e) return nullptr;
    e->delay = std::max(0.0f, delay);
    Track& t = tracks[track];
    // An idle or holding track has no coming end of pass that would start a queued entry, so this
    // one becomes current at once.
    if (!t.current || t.holding) {
        t.current = e;
        t.holding = false;
        // Negative time serves as the wait: with a delay of 0.5 the entry starts at -0.5 and
        // reaches 0 after half a second of scaled time.
        e->time = -e->delay;
    } else {
        t.queue.push_back(e);
    }
    return e;
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks.find(track);
    if (it == tracks.end()) return;
    // Keeps the entry alive past the erase. End fires last, so a handler finds the track gone and
    // can start a new animation on it.
    auto cur = it->second.current;
    tracks.erase(it);
    if (cur) cur->End.Invoke(*cur);
}

void SkeletonAnimation::ClearTracks() {
    std::vector<int> ids;
    for (auto& [id, t] : tracks) ids.push_back(id);
    for (int id : ids) ClearTrack(id);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks.find(track);
    if (it == tracks.end() || it->second.holding) return nullptr;
    return it->second.current;
}

std::string SkeletonAnimation::AnimationName() const {
    auto it = tracks.find(0);
    // Unlike GetCurrent, this still names a finished entry that is being held.
    return it == tracks.end() || !it->second.current ? std::string() : it->second.current->animation;
}

void SkeletonAnimation::Awake() {
    if (!startingAnimation.empty() && HasAnimation(startingAnimation))
        SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    float dt = Engine::Get().clock.deltaTime * timeScale;
    // A negative timeScale also stops here, so tracks never run backwards through it.
    if (dt <= 0) return;
    std::vector<int> ids;
    for (auto& [id, t] : tracks) ids.push_back(id);
    for (int id : ids) {
        auto it = tracks.find(id);
        if (it == tracks.end()) continue;
        std::shared_ptr<TrackEntry> e = it->second.current;
        if (!e || it->second.holding) continue;
        e->time += dt * e->timeScale;
        // One long step can finish several passes: a 0.5 s loop at 0.4 advanced by 1.2 reaches
        // 1.6, completes three times and goes on from 0.1.
        while (e->time >= e->duration && tracks.count(id) && tracks[id].current == e) {
            ++e->completedLoops;
            e->Complete.Invoke(*e);
            Complete.Invoke(*e);
            // A handler may have replaced or cleared the track.
            if (!tracks.count(id) || tracks[id].current != e) break;
            Track& t = tracks[id];
            // A looping entry of zero length must not take this branch, as subtracting 0 would
            // never end the while loop.
            if (e->loop && e->duration > 0) {
                e->time -= e->duration;
                continue;
            }
            if (!t.queue.empty()) {
                float over = e->time - e->duration;
                auto next = t.queue.front();
                t.queue.pop_front();
                e->End.Invoke(*e);
                // The overshoot carries over so that chained entries keep time: 1.25 in a 1.0 s
                // entry leaves 0.25, and a delay of 0.1 starts the next at 0.15.
                next->time = over - next->delay;
                t.current = next;
                e = next;
                continue;
            }
            e->time = e->duration;
            t.holding = true;
            e->End.Invoke(*e);
            break;
        }
    }
}

void SkeletonAnimation::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    std::string data = ctx.String(f, "skeletonData", "");
    if (!data.empty() && !LoadData(data))
        ctx.Error("skeletonData", "no usable skeleton data \"" + data + "\"");
    // Read after the file, so a length given in the template replaces the file's length for the
    // same name.
    if (f.contains("animations") && f["animations"].is_object())
        for (auto& [k, v] : f["animations"].items())
            if (v.is_number()) durations[k] = v.get<float>();
    startingAnimation = ctx.String(f, "animationName", startingAnimation);
    startingLoop = ctx.Bool(f, "loop", startingLoop);
    timeScale = ctx.Float(f, "timeScale", timeScale);
}

}  // namespace engine
