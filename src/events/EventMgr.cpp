/*
 * Holds events, pause flags, last senders and stored values in one State and runs emissions
 * against it. Registration goes through AddToEvent, which creates the event and its pause flag
 * together; a name without a flag counts as paused, so emitting it calls nothing until a listener
 * has been added. Immediate emissions end in Event::Invoke, while delayed ones capture the Event
 * itself and run later as routines on an EventTimer. A filtered emission selects target-scoped
 * keys by their text and emits each under its own key. Values and senders sit in maps apart from
 * the events, so stopping listeners leaves them in place.
 */
#include "events/EventMgr.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Carries the delayed emissions as timed routines of its own, so they follow the
// engine's game time and frame order instead of a thread of their own.
class EventTimer : public engine::Behaviour {};

constexpr const char* kTimerName = "EventMgr.Timer";

// Keeps empty pieces: "Hit__x" split at '_' gives "Hit", "" and "x", and an empty text gives one
// empty piece. The "__" in a target key therefore adds blanks that KeyPart passes over.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find(separator, begin);
        pieces.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return pieces;
}

// The part tagged "##<marker>##" in a target-scoped key, without any "#".
std::string KeyPart(const std::vector<std::string>& pieces, const std::string& marker) {
    // The first piece holding the marker decides. For "##name##" the piece "##name##Car##" loses
    // its marker, leaving "Car##", and dropping every '#' gives "Car". A key without the marker
    // gives "", which the filtered emission counts as no match.
    for (const std::string& piece : pieces) {
        size_t at = piece.find(marker);
        if (at == std::string::npos) continue;
        std::string rest = piece.substr(0, at) + piece.substr(at + marker.size());
        std::string out;
        for (char c : rest)
            if (c != '#') out += c;
        return out;
    }
    return {};
}

}  // namespace

struct EventMgr::State {
    std::map<std::string, std::shared_ptr<Event>> eventDictionary;
    std::map<std::string, EventValue> sender;
    // Flags outlive their events: StopAll leaves them, and AddToEvent sets the flag to false when
    // it creates the event again.
    std::map<std::string, bool> paused;
    std::map<std::string, EventValue> storage;
    // A name is meant for either storage2 or storage3: each setter refuses a name the other map
    // holds, until Dispose or DisposeAll frees it.
    std::map<std::string, std::vector<EventValue>> storage2;
    std::map<std::string, std::vector<DataGroup>> storage3;
    // Keys are the event name, "_" and the identifier, with "_EXTRA" added for the second entry of
    // a target registration.
    std::map<std::string, engine::Action> callBacks;
    engine::Ref<EventTimer> timer;
};

EventMgr::State& EventMgr::S() {
    // Built on the first call, so the bus can be used from other static initialisers whatever
    // their order.
    static State state;
    return state;
}

// [SECTION] Event

void EventMgr::Event::RemoveListener(const engine::Action& callBack) {
    std::erase(callbacks, callBack);
}

void EventMgr::Event::Invoke() const {
    // A copy: callbacks may add or remove listeners (or empty this event) while we call them.
    const std::vector<engine::Action> snapshot = callbacks;
    // Runs in registration order, and a callback registered twice is called twice.
    for (const engine::Action& cb : snapshot) cb();
}

// [SECTION] Listening

void EventMgr::AddToEvent(const std::string& key, const engine::Action& callBack) {
    State& s = S();
    auto it = s.eventDictionary.find(key);
    if (it != s.eventDictionary.end()) {
        // Joining an existing event leaves its pause flag alone, so a listener added to a paused
        // name stays silent until the name is restarted.
        it->second->AddListener(callBack);
        return;
    }
    auto event = std::make_shared<Event>();
    event->AddListener(callBack);
    s.eventDictionary.emplace(key, std::move(event));
    // A new event starts unpaused even if the name kept a flag from before StopAll.
    s.paused[key] = false;
}

void EventMgr::Remember(const std::string& key, const engine::Action& callBack) {
    // One callback per identifier; the latest registration under an identifier is
    // the one StopListening(name, id) removes, so an identifier can be reused.
    S().callBacks[key] = callBack;
}

void EventMgr::StartListening(const std::string& eventName, const engine::Action& callBack,
                              const std::string& callBackID) {
    AddToEvent(eventName, callBack);
    if (!callBackID.empty()) Remember(eventName + "_" + callBackID, callBack);
}

void EventMgr::StartListening(const std::string& eventName, engine::Ref<engine::GameObject> target,
                              const engine::Action& callBack, const std::string& callBackID) {
    engine::GameObject* object = target.Get();
    // Checked before anything is registered, so an invalid target leaves neither the plain nor the
    // scoped event behind.
    if (!object) {
        engine::Log::Error("The specified target is not a valid GameObject.");
        return;
    }
    AddToEvent(eventName, callBack);
    if (!callBackID.empty()) Remember(eventName + "_" + callBackID, callBack);
    // The same callback now sits in two events: a plain emission reaches it through eventName, a
    // filtered one through the scoped key. Each event has its own pause flag.
    AddToEvent(TargetKey(eventName, *object), callBack);
    if (!callBackID.empty()) Remember(eventName + "_" + callBackID + "_EXTRA", callBack);
}

void EventMgr::StopListening(const std::string& eventName, const std::string& callBackID) {
    State& s = S();
    auto it = s.eventDictionary.find(eventName);
    // An empty identifier was never remembered by StartListening, so there is nothing to look up.
    if (it == s.eventDictionary.end() || callBackID.empty()) return;
    std::shared_ptr<Event> event = it->second;
    for (const std::string& key : {eventName + "_" + callBackID, eventName + "_" + callBackID + "_EXTRA"}) {
        auto cb = s.callBacks.find(key);
        // The event stays in the dictionary even when its list becomes empty, so EventExists still
        // answers true after the last listener has gone.
        if (cb != s.callBacks.end()) event->RemoveListener(cb->second);
    }
}

void EventMgr::StopListening(const std::string& eventName, const engine::Action& callBack) {
    State& s = S();
    auto it = s.eventDictionary.find(eventName);
    if (it != s.eventDictionary.end()) it->second->RemoveListener(callBack);
}

void EventMgr::StopAll() {
    State& s = S();
    // Emptied, not just dropped: a delayed emission holding one of them then calls nothing.
    for (auto& [key, event] : s.eventDictionary) event->RemoveAllListeners();
    // Pause flags, stored values and remembered callbacks are kept; they do not depend on the
    // dictionary.
    s.eventDictionary.clear();
}

bool EventMgr::IsListening() {
    return !S().eventDictionary.empty();
}

bool EventMgr::EventExists(const std::string& eventName) {
    return S().eventDictionary.contains(eventName);
}

// [SECTION] Emitting

void EventMgr::EmitEvent(const std::string& eventName) {
    if (isPaused(eventName)) return;
    State& s = S();
    auto it = s.eventDictionary.find(eventName);
    // Still needed after the pause test: after StopAll a name can have an unpaused flag and no
    // event.
    if (it == s.eventDictionary.end()) return;
    std::shared_ptr<Event> event = it->second;  // the map may change while it runs
    event->Invoke();
}

void EventMgr::EmitEvent(const std::string& eventName, const EventValue& sender) {
    // Tested before the sender is stored, so a paused or unregistered name keeps its previous
    // sender.
    if (isPaused(eventName)) return;
    S().sender[eventName] = sender;
    EmitEvent(eventName);
}

void EventMgr::EmitEvent(const std::string& eventName, float delay) {
    if (isPaused(eventName)) return;
    State& s = S();
    auto it = s.eventDictionary.find(eventName);
    if (it == s.eventDictionary.end()) return;
    std::shared_ptr<Event> event = it->second;
    // Written as a negation so that NaN, like zero and negative delays, invokes at once instead of
    // reaching the timer.
    if (!(delay > 0)) {
        event->Invoke();
        return;
    }
    InvokeLater(std::move(event), delay);
}

void EventMgr::EmitEvent(const std::string& eventName, float delay, const EventValue& sender) {
    if (isPaused(eventName)) return;
    // Stored now, not when the delay ends. If a second emission of the same name sets another
    // sender before then, callbacks of the first one read the newer sender through GetSender.
    S().sender[eventName] = sender;
    EmitEvent(eventName, delay);
}

void EventMgr::EmitEvent(const std::string& eventName, const std::string& filter, float delay,
                         const EventValue& sender) {
    // Kept under the plain name, not the scoped keys, so callbacks must ask GetSender(eventName).
    // It is stored even if no key matches, and an empty sender leaves the earlier one in place.
    if (sender.HasValue()) S().sender[eventName] = sender;
    const std::map<std::string, SFilter> rules = ParseFilter(filter);
    const size_t ruleCount = rules.size();

    // Walk a snapshot of the keys: a callback may register or stop listeners.
    std::vector<std::string> keys;
    for (const auto& [key, event] : S().eventDictionary)
        if (key.find('_') != std::string::npos && key.starts_with(eventName)) keys.push_back(key);

    for (const std::string& key : keys) {
        const std::vector<std::string> pieces = SplitAt(key, '_');
        const std::pair<const char*, std::string> parts[] = {
            {"name", KeyPart(pieces, "##name##")},
            {"tag", KeyPart(pieces, "##tag##")},
            {"layer", KeyPart(pieces, "##layer##")},
        };
        // A key qualifies when its matches equal the number of rules, so rules combine as "and".
        // With "name:Car*;layer:8", a target named Car1 on layer 8 scores 2 of 2 and is emitted;
        // on layer 9 it scores 1 and is skipped. A filter without usable rules has a count of 0,
        // which every collected key meets.
        size_t score = 0;
        for (const auto& [ruleKey, part] : parts) {
            auto rule = rules.find(ruleKey);
            if (rule != rules.end() && !part.empty() && rule->second.Matches(part)) ++score;
        }
        // The pause flag consulted is the one of the scoped key, not that of eventName.
        if (score == ruleCount) EmitEvent(key, delay);
    }
}

void EventMgr::EmitEventData(const std::string& eventName, const EventValue& data, float delay) {
    // Stored before emitting so that callbacks can read it through GetData. It is stored even when
    // the name is paused and nothing is called.
    SetData(eventName, data);
    EmitEvent(eventName, delay);
}

std::map<std::string, SFilter> EventMgr::ParseFilter(const std::string& filter) {
    std::map<std::string, SFilter> rules;
    for (const std::string& rule : SplitAt(filter, ';')) {
        size_t colon = rule.find(':');
        // Pieces without a colon or with another key are skipped and do not count as rules. Spaces
        // are not trimmed: in "name:Car*; tag:Enemy" the second key is " tag", so one rule
        // remains.
        if (colon == std::string::npos) continue;
        std::string key = rule.substr(0, colon);
        if (key != "name" && key != "tag" && key != "layer") continue;
        if (rules.contains(key))
            engine::Log::Warning("EventMgr: the filter \"" + filter + "\" gives the key " + key +
                                 " twice; the last rule is used.");
        rules[key] = SFilter::FromPattern(std::string_view(rule).substr(colon + 1));
    }
    return rules;
}

// The pause flag is not read again when the time is up: pausing a name holds back new emissions
// but not those already scheduled. Emptying the Event, as StopAll does, is what silences them.
void EventMgr::InvokeLater(std::shared_ptr<Event> event, float delay) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("EventMgr: a delayed emission needs a running engine; it was dropped.");
        return;
    }
    State& s = S();
    EventTimer* timer = s.timer.Get();
    // The holder can disappear with a scene clear or with its engine, and a handle to an object
    // being destroyed is no use for a new routine, so either case makes a fresh one.
    if (!timer || timer->IsDestroying() || timer->gameObject->IsDestroying()) {
        engine::GameObject* holder = engine::GameObject::Create(kTimerName);
        timer = holder->AddComponent<EventTimer>();
        s.timer = timer;
    }
    if (!timer->gameObject->activeSelf()) timer->gameObject->SetActive(true);
    // Whole milliseconds, the fraction dropped, as the game has always counted them.
    const double milliseconds = std::floor(static_cast<double>(delay) * 1000.0);
    timer->StartDelay(static_cast<float>(milliseconds / 1000.0),
                      [event = std::move(event)] { event->Invoke(); });
}

// [SECTION] Pausing

bool EventMgr::isPaused(const std::string& eventName) {
    const State& s = S();
    auto it = s.paused.find(eventName);
    return it == s.paused.end() || it->second;
}

void EventMgr::PauseListening() {
    // Covers the names known at this moment; an event created afterwards starts unpaused.
    for (auto& [name, flag] : S().paused) flag = true;
}

void EventMgr::RestartListening() {
    for (auto& [name, flag] : S().paused) flag = false;
}

void EventMgr::PauseListening(const std::string& eventName) {
    auto& paused = S().paused;
    if (auto it = paused.find(eventName); it != paused.end()) it->second = true;
}

void EventMgr::RestartListening(const std::string& eventName) {
    auto& paused = S().paused;
    // An unknown name gets no entry. Adding one with false would make isPaused report a name as
    // running before it ever had an event.
    if (auto it = paused.find(eventName); it != paused.end()) it->second = false;
}

// [SECTION] Stored values

void EventMgr::SetData(const std::string& eventName, const EventValue& data) {
    S().storage[eventName] = data;
}

EventValue EventMgr::GetData(const std::string& eventName) {
    const auto& storage = S().storage;
    auto it = storage.find(eventName);
    return it == storage.end() ? EventValue() : it->second;
}

int32_t EventMgr::GetInt(const std::string& eventName) {
    return GetData(eventName).ToInt();
}

float EventMgr::GetFloat(const std::string& eventName) {
    return GetData(eventName).ToFloat();
}

bool EventMgr::GetBool(const std::string& eventName) {
    return GetData(eventName).ToBool();
}

std::optional<std::string> EventMgr::GetString(const std::string& eventName) {
    const auto& storage = S().storage;
    auto it = storage.find(eventName);
    // Looks the name up itself because GetData cannot tell a missing name from a stored empty
    // value: the first must give "", the second nullopt.
    if (it == storage.end()) return std::string();
    return it->second.ToString();
}

engine::Ref<engine::GameObject> EventMgr::GetGameObject(const std::string& eventName) {
    return GetData(eventName).ToGameObject();
}

EventValue EventMgr::GetSender(const std::string& eventName) {
    const auto& sender = S().sender;
    auto it = sender.find(eventName);
    return it == sender.end() ? EventValue() : it->second;
}

void EventMgr::SetDataGroup(const std::string& eventName, const std::vector<EventValue>& values) {
    State& s = S();
    // The refusal leaves both maps unchanged. Setting a name again with the same kind of group
    // replaces the old values.
    if (s.storage3.contains(eventName)) {
        engine::Log::Warning(eventName + " Event name is already in use with DataGroup.");
        return;
    }
    s.storage2[eventName] = values;
}

std::optional<std::vector<DataGroup>> EventMgr::GetDataGroup(const std::string& eventName) {
    const auto& storage2 = S().storage2;
    auto it = storage2.find(eventName);
    // A name stored with an empty list gives an empty vector, which callers can tell from the
    // nullopt of a missing name.
    if (it == storage2.end()) return std::nullopt;
    std::vector<DataGroup> groups;
    groups.reserve(it->second.size());
    for (const EventValue& v : it->second) groups.push_back(DataGroup{v, std::nullopt});
    return groups;
}

void EventMgr::SetIndexedDataGroup(const std::string& eventName, const std::vector<DataGroup>& groups) {
    State& s = S();
    if (s.storage2.contains(eventName)) {
        engine::Log::Warning(eventName + " Event name is already in use with DataGroup.");
        return;
    }
    s.storage3[eventName] = groups;
}

IndexedDataGroup EventMgr::GetIndexedDataGroup(const std::string& eventName) {
    const auto& storage3 = S().storage3;
    auto it = storage3.find(eventName);
    if (it == storage3.end()) return IndexedDataGroup();
    return IndexedDataGroup(it->second);
}

void EventMgr::ClearData() {
    State& s = S();
    // Data groups survive this; DisposeAll clears them as well.
    s.storage.clear();
    s.sender.clear();
}

void EventMgr::Dispose(const std::string& eventName) {
    State& s = S();
    // The last sender of the name is kept; ClearData and DisposeAll are the calls that drop
    // senders.
    s.storage.erase(eventName);
    s.storage2.erase(eventName);
    s.storage3.erase(eventName);
}

void EventMgr::DisposeAll() {
    State& s = S();
    s.storage.clear();
    s.storage2.clear();
    s.storage3.clear();
    s.sender.clear();
}

// [SECTION] Keys

std::string EventMgr::TargetKey(const std::string& eventName, const engine::GameObject& target) {
    return eventName + "__##name##" + target.name + "##__##tag##" + target.tag + "##__##layer##" +
           std::to_string(target.layer) + "##";
}

void EventMgr::ResetForTests() {
    State& s = S();
    // Must come before the state is replaced: pending routines share the Event objects, and
    // replacing the maps alone would leave their callbacks in place.
    StopAll();
    if (EventTimer* timer = s.timer.Get(); timer && engine::Engine::Current()) timer->StopAllRoutines();
    // The timer object itself stays: it belongs to the engine, not to the bus.
    engine::Ref<EventTimer> timer = s.timer;
    s = State();
    // Assigning a new State also cleared the handle. Restoring it lets the next delayed emission
    // reuse the existing holder instead of creating a second one.
    s.timer = timer;
}
