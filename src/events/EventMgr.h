#pragma once
// The process-wide event bus, keyed by exact text. Listeners are argument-less
// engine::Action callbacks; names carry a pause flag, a last sender and stored
// values; listeners registered for a scene object can be reached by a filter on
// the object's name, tag and layer.
//
// Everything runs on the main thread. A callback may change the bus while it is
// being called: an event calls the callbacks it held when the invocation began
// (one removed meanwhile is still called that once, one added waits for the next
// emission), and a filtered emission walks the event keys as they were when it
// began, so a listener registered from inside a callback is not reached by the
// walk in progress.
//
// Delayed emissions run on a hidden scene object ("EventMgr.Timer") made on
// demand in the running engine; they count scaled game time and die with that
// engine (or a scene clear), like every other timed routine of the game.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "events/DataGroup.h"
#include "events/EventValue.h"
#include "events/IndexedDataGroup.h"
#include "events/SFilter.h"

class EventMgr {
public:
    EventMgr() = delete;

    // An ordered list of callbacks; shared so a delayed emission keeps the very
    // object it was given even after the name is re-registered.
    struct Event {
        std::vector<engine::Action> callbacks;
        void AddListener(const engine::Action& callBack) { callbacks.push_back(callBack); }
        // Removes every registration equal to callBack.
        void RemoveListener(const engine::Action& callBack);
        void RemoveAllListeners() { callbacks.clear(); }
        void Invoke() const;
    };

    // [SECTION] Listening
    static void StartListening(const std::string& eventName, const engine::Action& callBack,
                               const std::string& callBackID = "");
    // Also registers on the key scoped to target's name, tag and layer (see TargetKey).
    static void StartListening(const std::string& eventName, engine::Ref<engine::GameObject> target,
                               const engine::Action& callBack, const std::string& callBackID = "");
    // Removes, from the plain event only, what was remembered under the identifier.
    static void StopListening(const std::string& eventName, const std::string& callBackID);
    static void StopListening(const std::string& eventName, const engine::Action& callBack);
    static void StopAll();
    static bool IsListening();
    static bool EventExists(const std::string& eventName);

    // [SECTION] Emitting
    static void EmitEvent(const std::string& eventName);
    static void EmitEvent(const std::string& eventName, const EventValue& sender);
    static void EmitEvent(const std::string& eventName, float delay);
    // A bare bool would silently become a one-second delay; pass EventValue(flag) as the sender.
    template <class T>
    requires std::is_same_v<T, bool>
    static void EmitEvent(const std::string& eventName, T sender) = delete;
    static void EmitEvent(const std::string& eventName, float delay, const EventValue& sender);
    // filter: rules "name:P;tag:P;layer:P", each pattern with an optional leading
    // and/or trailing "*".
    static void EmitEvent(const std::string& eventName, const std::string& filter, float delay,
                          const EventValue& sender = {});
    static void EmitEventData(const std::string& eventName, const EventValue& data, float delay = 0);

    // [SECTION] Pausing
    // A name that has never had an event counts as paused.
    static bool isPaused(const std::string& eventName);
    static void PauseListening();
    static void RestartListening();
    static void PauseListening(const std::string& eventName);
    static void RestartListening(const std::string& eventName);

    // [SECTION] Stored values
    static void SetData(const std::string& eventName, const EventValue& data);
    static EventValue GetData(const std::string& eventName);
    static int32_t GetInt(const std::string& eventName);
    static float GetFloat(const std::string& eventName);
    static bool GetBool(const std::string& eventName);
    // "" for a missing name or a value of another type; nullopt for a stored empty value.
    static std::optional<std::string> GetString(const std::string& eventName);
    static engine::Ref<engine::GameObject> GetGameObject(const std::string& eventName);
    static EventValue GetSender(const std::string& eventName);

    static void SetDataGroup(const std::string& eventName, const std::vector<EventValue>& values);
    static std::optional<std::vector<DataGroup>> GetDataGroup(const std::string& eventName);
    static void SetIndexedDataGroup(const std::string& eventName, const std::vector<DataGroup>& groups);
    static IndexedDataGroup GetIndexedDataGroup(const std::string& eventName);

    static void ClearData();
    static void Dispose(const std::string& eventName);
    static void DisposeAll();

    // [SECTION] Keys
    // eventName + "__##name##" + name + "##__##tag##" + tag + "##__##layer##" + layer + "##".
    static std::string TargetKey(const std::string& eventName, const engine::GameObject& target);

    // Forgets everything (events emptied first, so pending delayed emissions call
    // nothing) and cancels the timer's routines. The bus otherwise lives for the
    // whole process; tests that make an engine per case call this between cases.
    static void ResetForTests();

private:
    struct State;
    static State& S();
    static std::map<std::string, SFilter> ParseFilter(const std::string& filter);
    static void Remember(const std::string& key, const engine::Action& callBack);
    static void AddToEvent(const std::string& key, const engine::Action& callBack);
    static void InvokeLater(std::shared_ptr<Event> event, float delay);
};
