/*
 * Each recorded method first writes its line through Write and then forwards to the inner bridge,
 * so the log shows a call even when the inner bridge never returns from it. Methods that answer
 * whether an ad was shown write a second line, named with ".result", once the answer is known.
 * Write alone touches the file and the sequence number, both under the mutex; the inner call runs
 * after the lock is released.
 */
#include "sdk/TrackLogBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using nlohmann::ordered_json;

// The inner bridge is held by plain pointer and not deleted here, so it must outlive this object
// or be replaced through SetInner. If the file does not open, calls are still forwarded and only
// the recording is lost.
TrackLogBridge::TrackLogBridge(IBridge* i, const std::string& path) : inner(i) {
    out.open(path, std::ios::out | std::ios::trunc);
    if (!out.is_open()) engine::Log::Error("track log: cannot open " + path + " for writing");
}

bool TrackLogBridge::CanOpen(const std::string& path) {
    // Append mode leaves the content of an existing file alone, where the constructor's truncating
    // open would wipe it. A file that does not exist yet is created by the probe.
    std::ofstream probe(path, std::ios::out | std::ios::app);
    if (!probe.is_open()) {
        engine::Log::Error("track log: cannot open " + path + " for writing");
        return false;
    }
    return true;
}

// Must not be entered with the mutex already held, because std::mutex is not recursive.
void TrackLogBridge::Write(const char* call, ordered_json fields) {
    std::lock_guard lock(mutex);
    if (!out.is_open()) return;
    ordered_json line;
    // Counted inside the lock, so numbers rise in the order of the lines, starting at 1. A file
    // that is not open uses up no number.
    line["seq"] = ++seq;
    auto* e = engine::Engine::Current();
    // Frame 0 also stands for calls made while no engine exists.
    line["frame"] = e ? e->clock.frameCount : 0;
    line["call"] = call;
    // Arguments are added after the three fixed members and ordered_json keeps that order. An
    // argument named "seq", "frame" or "call" would overwrite the fixed one.
    for (auto& [k, v] : fields.items()) line[k] = v;
    // Indent -1 keeps the object on one line, and line breaks inside strings come out escaped. The
    // replace handler matters for text from outside: with the default one, dump throws on invalid
    // UTF-8.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
}

ordered_json TrackLogBridge::Ad(int position, const AdEvent* adEvent) {
    return {{"position", position}, {"event", EventText(adEvent)}};
}

void TrackLogBridge::On(const std::string& key) {
    Write("On", {{"key", key}});
    inner->On(key);
}

void TrackLogBridge::LoadAd(int position) {
    Write("LoadAd", {{"position", position}});
    inner->LoadAd(position);
}

bool TrackLogBridge::Load2ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) {
    // The line goes out before the call: a local bridge runs the callback inside
    // it, and what the callback sends must come after this line.
    auto fields = Ad(position, adEvent);
    // Passed as a copy, because the same fields go out again below with "shown" added.
    Write("Load2ShowAd", fields);
    bool shown = inner->Load2ShowAd(position, adEvent, std::move(sdkCallback));
    fields["shown"] = shown;
    // If the callback sends a Track inside the call, the lines could be 7 Load2ShowAd, 8 Track, 9
    // Load2ShowAd.result. Pair a result with its call by name and position, not by adjacent
    // numbers.
    Write("Load2ShowAd.result", fields);
    return shown;
}

void TrackLogBridge::LoadRewardAd(int position) {
    Write("LoadRewardAd", {{"position", position}});
    inner->LoadRewardAd(position);
}

// The bridge gives no answer here, so there is one line and no ".result".
void TrackLogBridge::Load2ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                                       engine::Action sdkFailCallback) {
    Write("Load2ShowRewardAd", Ad(position, adEvent));
    inner->Load2ShowRewardAd(position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback));
}

// Same order as Load2ShowAd: request line, inner call, result line. The callback may run in
// between and write lines of its own.
bool TrackLogBridge::ShowOpenAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) {
    auto fields = Ad(position, adEvent);
    Write("ShowOpenAd", fields);
    bool shown = inner->ShowOpenAd(position, adEvent, std::move(sdkCallback));
    fields["shown"] = shown;
    Write("ShowOpenAd.result", fields);
    return shown;
}

bool TrackLogBridge::ShowAd(int position, const AdEvent* adEvent, engine::Action sdkCallback) {
    auto fields = Ad(position, adEvent);
    Write("ShowAd", fields);
    bool shown = inner->ShowAd(position, adEvent, std::move(sdkCallback));
    fields["shown"] = shown;
    Write("ShowAd.result", fields);
    return shown;
}

// Both callbacks are moved on unwrapped, so the log does not say which of them ran; "shown" is
// only the direct answer.
bool TrackLogBridge::ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                                  engine::Action sdkFailCallback) {
    auto fields = Ad(position, adEvent);
    Write("ShowRewardAd", fields);
    bool shown = inner->ShowRewardAd(position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback));
    fields["shown"] = shown;
    Write("ShowRewardAd.result", fields);
    return shown;
}

void TrackLogBridge::Load2ShowBanner(int position, const AdEvent* adEvent) {
    Write("Load2ShowBanner", Ad(position, adEvent));
    inner->Load2ShowBanner(position, adEvent);
}

void TrackLogBridge::SetBannerVisible(bool isVisible) {
    Write("SetBannerVisible", {{"visible", isVisible}});
    inner->SetBannerVisible(isVisible);
}

void TrackLogBridge::AdPageShow(int position, const AdEvent* adEvent) {
    Write("AdPageShow", Ad(position, adEvent));
    inner->AdPageShow(position, adEvent);
}

void TrackLogBridge::AdPageClick(int position, const AdEvent* adEvent) {
    Write("AdPageClick", Ad(position, adEvent));
    inner->AdPageClick(position, adEvent);
}

// Records the registration only. The action goes to the inner bridge as it is, so its later
// invocations leave no line.
void TrackLogBridge::AddAdListener(int position, AdAction action) {
    Write("AddAdListener", {{"position", position}});
    inner->AddAdListener(position, std::move(action));
}

void TrackLogBridge::PostAbRequest(const std::string& serverIdName) {
    Write("PostAbRequest", {{"name", serverIdName}});
    inner->PostAbRequest(serverIdName);
}

void TrackLogBridge::AddAbListener(const std::string& abName, AbAction action) {
    Write("AddAbListener", {{"name", abName}});
    inner->AddAbListener(abName, std::move(action));
}

void TrackLogBridge::RemoveAbListener(const std::string& abName) {
    Write("RemoveAbListener", {{"name", abName}});
    inner->RemoveAbListener(abName);
}

void TrackLogBridge::AddNtpListener(engine::Action action) {
    // An empty object adds no members, so the line holds just seq, frame and call.
    Write("AddNtpListener", ordered_json::object());
    inner->AddNtpListener(std::move(action));
}

// The pairs text is logged as one string, exactly as it is forwarded, and is not split into JSON
// members.
void TrackLogBridge::Track(int16_t src, const std::string& eventName, const std::string& expands) {
    Write("Track", {{"src", src}, {"name", eventName}, {"expands", expands}});
    inner->Track(src, eventName, expands);
}

void TrackLogBridge::Jump(const std::string& key, const std::string& url) {
    Write("Jump", {{"key", key}, {"url", url}});
    inner->Jump(key, url);
}

void TrackLogBridge::SetKeyVal(const std::string& key, const std::string& val) {
    Write("SetKeyVal", {{"key", key}, {"val", val}});
    inner->SetKeyVal(key, val);
}

// Only the key is logged; the callback object has no JSON form, and its shared ownership moves on
// to the inner bridge.
void TrackLogBridge::SetObject(const std::string& key, std::shared_ptr<engine::HostCallback> ob) {
    Write("SetObject", {{"key", key}});
    inner->SetObject(key, std::move(ob));
}

void TrackLogBridge::SetFissionListener(ShareAction action) {
    Write("SetFissionListener", ordered_json::object());
    inner->SetFissionListener(std::move(action));
}
