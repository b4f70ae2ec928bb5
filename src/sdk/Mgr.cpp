/*
 * Forwards the game's SDK calls to one bridge and keeps the listener lists the host's news is
 * handed out to. OnGameInit picks the bridge; until then calls answer with defaults. When a
 * recorder is open, getBridge returns it in place of the bridge it wraps, so forwarded calls pass
 * through it. Listeners are kept per ad position, per AB name, and in one list for network time;
 * the Post methods and OnNtpReady walk these lists. GetAb reads typed switches out of the JSON
 * text the bridge returns.
 */
#include "sdk/Mgr.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/AndroidProxy.h"
#include "sdk/DefaultProxy.h"
#include "sdk/EmptyProxy.h"
#include "sdk/IosClass.h"
#include "sdk/Loom.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkJson.h"
#include "sdk/TestMgr.h"
#include "sdk/TrackLogBridge.h"

namespace {
std::unique_ptr<Mgr>& Slot() {
    static std::unique_ptr<Mgr> instance;
    return instance;
}

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first match only, which is enough because the Add methods check Contains before
// adding to an existing list.
template <class List, class Item>
void Erase(List& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

Mgr& Mgr::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<Mgr>();
    return *s;
}

bool Mgr::HasInstance() {
    return Slot() != nullptr;
}

// References obtained from Instance earlier dangle after this; the next Instance call builds a
// fresh manager with no bridge and no listeners.
void Mgr::ResetForTests() {
    Slot().reset();
}

// Defined here because the bridge types are complete in this file, which a unique_ptr needs in
// order to destroy what it holds.
Mgr::Mgr() = default;
Mgr::~Mgr() = default;

void Mgr::OnGameInit() {
    if (_bridge) {
        engine::Log::Warning("SdkMgr:OnGameInit called again; the bridge stays " +
                             std::string(_bridge->TypeName()));
        return;
    }
    // Host callbacks are queued for the main thread from now on: the
    // dispatcher must be on the engine before the host can call.
    Loom::Current();
    // A recording layer asked for before start-up also records the start.
    if (!_pendingTrackLog.empty()) {
        // The recorder begins without an inner bridge; start gives it one before the first call
        // goes through.
        _recorder = std::make_unique<TrackLogBridge>(nullptr, _pendingTrackLog);
        _pendingTrackLog.clear();
    }
    // Sends "GameInit" through the recorder when there is one. SetInner has to come first, since
    // the recorder passes calls on to that bridge.
    auto start = [this](IBridge* b) {
        if (_recorder) _recorder->SetInner(b);
        (_recorder ? static_cast<IBridge*>(_recorder.get()) : b)->On("GameInit");
    };
    try {
        // The bridge stays in this local until it has taken "GameInit". If its constructor or that
        // call throws, it is destroyed and _bridge is still null when the handler installs the
        // fallback.
        std::unique_ptr<IBridge> bridge;
        switch (platform) {
            case SdkPlatform::Android:
                bridge = std::make_unique<AndroidProxy>();
                break;
            case SdkPlatform::IPhone:
                bridge = IosClass::Create();
                // Throwing sends a null factory result down the same path as a failed start, so it
                // also ends with EmptyProxy.
                if (!bridge) throw std::runtime_error("no bridge on this iPhone build");
                break;
            case SdkPlatform::Desktop:
                bridge = std::make_unique<DefaultProxy>();
                break;
        }
        start(bridge.get());
        _bridge = std::move(bridge);
    } catch (const std::exception& e) {
        _bridge = std::make_unique<EmptyProxy>();
        // The fallback gets its own "GameInit", and the recorder is pointed at it, away from the
        // bridge that was just destroyed.
        start(_bridge.get());
        engine::Log::Info(std::string("SdkMgr->Init Failed Use EmptyProxy:") + e.what());
    }
    engine::Log::Warning(std::string("SdkMgr:bridge:") + _bridge->TypeName());
    // Comes after _bridge is set, so that calls made from there through the manager reach a
    // bridge.
    TestMgr::Instance().OnGameInit();
}

// Null before start-up, so callers must test the result. A recorder that is not open is passed
// over, and calls go straight to the bridge.
IBridge* Mgr::getBridge() const {
    if (_recorder && _recorder->IsOpen()) return _recorder.get();
    return _bridge.get();
}

bool Mgr::EnableTrackLog(const std::string& path) {
    if (!_bridge) {
        // Checked now, so a bad path is reported at once and not at start-up.
        if (!TrackLogBridge::CanOpen(path)) return false;
        _pendingTrackLog = path;
        return true;
    }
    // The new recorder is built beside the old one and replaces it only once it is open, so a bad
    // path returns false and leaves the current recording running. The recorder gets a plain
    // pointer; the manager keeps ownership of the bridge.
    auto recorder = std::make_unique<TrackLogBridge>(_bridge.get(), path);
    if (!recorder->IsOpen()) return false;
    _recorder = std::move(recorder);
    return true;
}

// Before start-up there is no bridge; the calls are logged and answer defaults.
#define SD_BRIDGE_OR(fallback) \
    IBridge* b = getBridge();  \
    if (!b) return fallback

void Mgr::On(const std::string& key) {
    SdkLog::Log("--On-", key);
    // With no argument the macro expands to a bare return, which suits the void methods. It also
    // declares b, so it can be used once per scope.
    SD_BRIDGE_OR();
    b->On(key);
}

void Mgr::LoadAd(int position) {
    SdkLog::Log("--loadFullAd");
    SD_BRIDGE_OR();
    b->LoadAd(position);
}

bool Mgr::Load2ShowAd(int position, const AdEvent* staticsMsg, engine::Action sdkCallback) {
    SD_BRIDGE_OR(false);
    // Asks _bridge directly and not b, so a question put only for the log line does not pass
    // through the recorder.
    SdkLog::Log("--load2ShowFullAd--hadCache:", _bridge->HadCache(position));
    return b->Load2ShowAd(position, staticsMsg, std::move(sdkCallback));
}

void Mgr::LoadRewardAd(int position) {
    SdkLog::Log("--LoadRewardAd");
    SD_BRIDGE_OR();
    b->LoadRewardAd(position);
}

void Mgr::Load2ShowRewardAd(int position, const AdEvent* staticsMsg, engine::Action action,
                            engine::Action failAction) {
    if (staticsMsg)
        SdkLog::Log("--Load2ShowRewsardAd--staticsBean==", staticsMsg->ToString());
    else
        SdkLog::Log("--Load2ShowRewsardAd--staticsBean==null");
    // Without a bridge the request ends here and neither callback runs, so a caller must not wait
    // for one before start-up.
    SD_BRIDGE_OR();
    SdkLog::Log("--Load2ShowRewsardAd--hadCache:", _bridge->HadCache(position));
    b->Load2ShowRewardAd(position, staticsMsg, std::move(action), std::move(failAction));
}

bool Mgr::ShowOpenAd(int position, const AdEvent* staticsMsg, engine::Action sdkCallback) {
    SD_BRIDGE_OR(false);
    SdkLog::Log("--ShowOpenAd--hadCache:", _bridge->HadCache(position));
    return b->ShowOpenAd(position, staticsMsg, std::move(sdkCallback));
}

bool Mgr::ShowAd(int position, const AdEvent* staticsMsg, engine::Action sdkCallback) {
    SD_BRIDGE_OR(false);
    SdkLog::Log("--ShowFullAd--hadCache:", _bridge->HadCache(position));
    return b->ShowAd(position, staticsMsg, std::move(sdkCallback));
}

bool Mgr::ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                       engine::Action sdkFailCallback) {
    // Before start-up the answer is false, and neither the success nor the fail callback is run.
    SD_BRIDGE_OR(false);
    SdkLog::Log("--ShowRewardAd--hadCache:", _bridge->HadCache(position));
    return b->ShowRewardAd(position, adEvent, std::move(sdkCallback), std::move(sdkFailCallback));
}

void Mgr::Load2ShowBanner(int position, const AdEvent* staticsMsg) {
    SD_BRIDGE_OR();
    SdkLog::Log("--Load2ShowBanner--hadCache:", _bridge->HadCache(position));
    b->Load2ShowBanner(position, staticsMsg);
}

void Mgr::SetBannerVisible(bool isVisible) {
    SdkLog::Log("--setBannerVisible,", isVisible);
    SD_BRIDGE_OR();
    b->SetBannerVisible(isVisible);
}

bool Mgr::HadCache(int position) {
    SdkLog::Log("--HadCache,", position);
    SD_BRIDGE_OR(false);
    return b->HadCache(position);
}

void Mgr::AdPageShow(int position, const AdEvent* staticsMsg) {
    SdkLog::Log("--AdPageShow,", position);
    SD_BRIDGE_OR();
    b->AdPageShow(position, staticsMsg);
}

void Mgr::AdPageClick(int position, const AdEvent* staticsMsg) {
    SdkLog::Log("--AdPageClick,", position);
    SD_BRIDGE_OR();
    b->AdPageClick(position, staticsMsg);
}

// The first listener for a position creates its list and is handed to the bridge; later ones only
// join the list. Adding A, B and A again for one position leaves A and B in the list and makes one
// bridge call. Equal actions are kept once.
void Mgr::AddAdListener(int position, const AdAction& action) {
    auto it = _adCallbacks.find(position);
    if (it != _adCallbacks.end()) {
        if (!Contains(it->second, action)) it->second.push_back(action);
        return;
    }
    _adCallbacks[position] = {action};
    if (IBridge* b = getBridge()) b->AddAdListener(position, action);
}

void Mgr::RemoveAdListener(int position, const AdAction& action) {
    auto it = _adCallbacks.find(position);
    // An emptied list stays in the map, so a later add for this position finds it and does not
    // register with the bridge again.
    if (it != _adCallbacks.end()) Erase(it->second, action);
}

void Mgr::PostAdListener(int position, AdType adType) {
    auto it = _adCallbacks.find(position);
    if (it == _adCallbacks.end()) return;
    // A copy: a listener may take itself out while it runs.
    auto listeners = it->second;
    for (auto& l : listeners) l(adType);
}

// Works like AddAdListener, keyed by name: only the first listener for a name is passed to the
// bridge, and a repeated action is not added twice.
void Mgr::AddAbListener(const std::string& abName, const AbAction& action) {
    SdkLog::Log("--AddAbListener:", abName);
    auto it = _abCallbacks.find(abName);
    if (it != _abCallbacks.end()) {
        if (!Contains(it->second, action)) it->second.push_back(action);
        return;
    }
    _abCallbacks[abName] = {action};
    if (IBridge* b = getBridge()) b->AddAbListener(abName, action);
}

void Mgr::RemoveAbListener(const std::string& abName, const AbAction& action) {
    SdkLog::Log("--RemoveAbListener:", abName);
    auto it = _abCallbacks.find(abName);
    if (it != _abCallbacks.end()) Erase(it->second, action);
}

void Mgr::PostAbRequest(const std::string& serverIdName) {
    SD_BRIDGE_OR();
    b->PostAbRequest(serverIdName);
}

void Mgr::PostAbListener(const std::string& abName, bool isCache) {
    auto it = _abCallbacks.find(abName);
    if (it == _abCallbacks.end()) return;
    // Walks a copy, as PostAdListener does. A listener removed by an earlier one in the same round
    // is still called this time.
    auto listeners = it->second;
    for (auto& l : listeners) l(isCache);
}

void Mgr::PostAllAbListener(bool isCache) {
    // The names are collected first because a listener may add another name while it runs, and
    // inserting into the map during the walk could disturb it. Names added that way are not called
    // in this round.
    std::vector<std::string> names;
    for (auto& [name, list] : _abCallbacks) names.push_back(name);
    for (auto& name : names) PostAbListener(name, isCache);
}

// When the time is already known the action runs at once and is not stored. Otherwise it joins the
// list, and only the call that creates the list registers OnNtpReady with the bridge, so one
// registration serves all waiting listeners.
void Mgr::AddNtpListener(const engine::Action& action) {
    SdkLog::Log("--AddNtpListener:");
    if (HadInitNtpTime()) {
        action();
        return;
    }
    if (!_ntpCallbacks) {
        _ntpCallbacks = std::make_unique<std::vector<engine::Action>>();
        // The action is stored before the bridge is told, because a bridge may answer inside the
        // call, as LocalProxy does, and OnNtpReady would then find an empty list.
        _ntpCallbacks->push_back(action);
        if (IBridge* b = getBridge()) b->AddNtpListener(engine::Action::Bind(this, &Mgr::OnNtpReady));
        return;
    }
    if (!Contains(*_ntpCallbacks, action)) _ntpCallbacks->push_back(action);
}

void Mgr::RemoveNtpListener(const engine::Action& action) {
    SdkLog::Log("--RemoveNtpListener:");
    if (_ntpCallbacks) Erase(*_ntpCallbacks, action);
}

// The list is kept after the round, so a second signal from the bridge calls the same listeners
// again.
void Mgr::OnNtpReady() {
    if (!_ntpCallbacks) return;
    auto listeners = *_ntpCallbacks;
    for (auto& l : listeners) l();
}

bool Mgr::HadInitNtpTime() {
    return Is("InitNtpTime");
}

void Mgr::Track(int16_t src, const std::string& eventName, const std::string& expands) {
    SdkLog::Log("--Track-eventName:", eventName, "--espands:", expands);
    SD_BRIDGE_OR();
    b->Track(src, eventName, expands);
}

void Mgr::Jump(const std::string& key, const std::string& url) {
    SdkLog::Log("--Jump-", key, "--url:", url);
    SD_BRIDGE_OR();
    b->Jump(key, url);
}

bool Mgr::Is(const std::string& key) {
    IBridge* b = getBridge();
    // The result is worked out before logging, so the log line also shows the default given when
    // there is no bridge.
    bool result = b ? b->Is(key) : false;
    SdkLog::Log("--Is-key:", key, "-", result);
    return result;
}

std::string Mgr::GetString(const std::string& key, const std::string& str) {
    IBridge* b = getBridge();
    std::string result = b ? b->GetString(key, str) : std::string();
    SdkLog::Log("--getString-", key, ",", str, ":", result);
    return result;
}

int Mgr::GetInt(const std::string& key) {
    IBridge* b = getBridge();
    int result = b ? b->GetInt(key) : 0;
    SdkLog::Log("--getInt-", key, ":", result);
    return result;
}

int64_t Mgr::GetLong(const std::string& key) {
    IBridge* b = getBridge();
    int64_t result = b ? b->GetLong(key) : 0;
    SdkLog::Log("--getLong-", key, ":", result);
    return result;
}

void Mgr::SetKeyVal(const std::string& key, const std::string& val) {
    SdkLog::Log("--SetKeyVal-", key, ":", val);
    SD_BRIDGE_OR();
    b->SetKeyVal(key, val);
}

void Mgr::SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint) {
    // An empty unit sends nothing. Otherwise the three values travel as one JSON text through
    // SetKeyVal, which logs it and, before start-up, drops it.
    if (currencyUnit.empty()) return;
    // The rate goes as its float text, not the widened double (0.1f, not
    // 0.100000001490116).
    nlohmann::ordered_json jo = {{"currenyUnit", currencyUnit},
                                 {"currencyRate", std::stod(engine::DefaultText(currencyRate))},
                                 {"decimalPoint", decimalPoint}};
    SetKeyVal("AppCurrency", jo.dump());
}

template <class T>
T Mgr::GetAb(const std::string& serverName, const std::string& childKey, T defaultValue) {
    // The server name goes along as the second argument, and the answer should be a JSON object
    // holding childKey. Parsing with exceptions off turns malformed text into a discarded value,
    // which is not an object, so empty, broken and non-object content all end in defaultValue.
    std::string content = GetString("AbContent", serverName);
    auto jo =
        content.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(content, nullptr, false);
    if (!jo.is_object()) {
        SdkLog::Log("--GetAb-default:serverName:", serverName, "--value:", defaultValue);
        return defaultValue;
    }
    return GetJsonValue<T>(jo, childKey, defaultValue);
}

template <class T>
T Mgr::GetJsonValue(const nlohmann::ordered_json& jo, const std::string& childKey, T defaultValue) {
    // The contains test must come before the lookup: operator[] on a const JSON object has
    // undefined behaviour for a missing key.
    if (!jo.is_object() || !jo.contains(childKey)) return defaultValue;
    const auto& member = jo[childKey];
    // A member whose text is empty counts as not set, so the caller's default is used instead of a
    // converted blank.
    if (SdkJsonText(member).empty()) return defaultValue;
    T result = defaultValue;
    // Conversion writes to a local copy; when it fails, defaultValue is returned and whatever was
    // left in result is ignored.
    if (!SdkJsonTo(member, result)) return defaultValue;
    SdkLog::Log("--GetAb-GetJsonValue:jo:", jo.dump(), "--childKey:", childKey,
                "--defaultValue:", defaultValue, "--result:", result);
    return result;
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. Using GetAb or GetJsonValue with another type needs a line in this list.
#define SD_MGR_AB_TYPE(T)                                                \
    template T Mgr::GetAb<T>(const std::string&, const std::string&, T); \
    template T Mgr::GetJsonValue<T>(const nlohmann::ordered_json&, const std::string&, T);
SD_MGR_AB_TYPE(bool)
SD_MGR_AB_TYPE(int)
SD_MGR_AB_TYPE(int64_t)
SD_MGR_AB_TYPE(float)
SD_MGR_AB_TYPE(double)
SD_MGR_AB_TYPE(std::string)
#undef SD_MGR_AB_TYPE
