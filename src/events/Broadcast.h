#pragma once
// A process-wide publish-and-subscribe table keyed by event name, where each
// name is bound to one listener kind at a time: the list of argument types
// (none up to five) of engine::Callback<Args...>. Adding, removing or sending
// with another kind raises BroadcastException and leaves the table as it was.
//
//   auto onScore = engine::Callback<int>::Bind(this, &Hud::OnScore);
//   Broadcast::AddListener("score", onScore);
//   Broadcast::SendEnevt("score", 5);          // kind deduced: CallBack<int>
//   Broadcast::SendEnevt<int64_t>("big", 5);   // or named explicitly
//   Broadcast::RemoveListener("score", onScore);
//
// Sent arguments are matched by their decayed types, with C strings read as
// std::string, so SendEnevt("name", "text") reaches a CallBack<std::string>.
// Kinds are named in messages as "CallBack", "CallBack<int>",
// "CallBack<int, float>" ("string" for std::string).

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Callback.h"

class BroadcastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace broadcast_detail {

// The readable name of one argument type in a kind's name.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    if constexpr (std::is_reference_v<T>) {
        return TypeName<std::remove_reference_t<T>>() + (std::is_lvalue_reference_v<T> ? "&" : "&&");
    } else if constexpr (std::is_const_v<T>) {
        return "const " + TypeName<std::remove_const_t<T>>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else {
        return DemangledName(typeid(T));
    }
}

template <class... Args>
std::string KindName() {
    std::string name = "CallBack";
    if constexpr (sizeof...(Args) > 0) {
        std::string list;
        ((list += (list.empty() ? "" : ", ") + TypeName<Args>()), ...);
        name += "<" + list + ">";
    }
    return name;
}

// Sent values are matched as the caller would write the kind: C strings are text.
template <class T>
using SentType =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                       std::string, T>;

// "{0}", "{1}", "{2}" replaced by the arguments.
std::string Format(std::string pattern, const std::vector<std::string>& args);

}  // namespace broadcast_detail

class Broadcast {
public:
    Broadcast() = delete;

    template <class... Args>
    static void AddListener(const std::string& eventName, const engine::Callback<Args...>& callBack);
    // Removes the last registration equal to callBack; the name goes when its list empties.
    template <class... Args>
    static void RemoveListener(const std::string& eventName, const engine::Callback<Args...>& callBack);
    // Nothing for an unknown name; the listeners are called in the order they were added.
    template <class... Args>
    static void SendEnevt(const std::string& eventName, Args... args);

    // For tests and the debug panel: whether the table has an entry for the name.
    static bool HasEvent(const std::string& eventName);
    static void ResetForTests();

private:
    struct Entry {
        std::optional<std::type_index> kind;  // none: the entry holds no listener
        std::string kindName;
        std::shared_ptr<void> listeners;  // std::vector<engine::Callback<Args...>> of that kind
    };
    static std::map<std::string, Entry>& m_EventTable();

    template <class... Args>
    static std::type_index KindOf() {
        return std::type_index(typeid(engine::Callback<Args...>));
    }
    template <class... Args>
    using List = std::vector<engine::Callback<Args...>>;
};

template <class... Args>
void Broadcast::AddListener(const std::string& eventName, const engine::Callback<Args...>& callBack) {
    static_assert(sizeof...(Args) <= 5, "a broadcast carries at most five arguments");
    auto& table = m_EventTable();
    auto it = table.find(eventName);
    if (it != table.end() && it->second.kind && *it->second.kind != KindOf<Args...>()) {
        throw BroadcastException(broadcast_detail::Format(
            "尝试为事件{0}添加不同类型的委托，当前事件对应的的委托是{1}，要添加的委托类型是{2}",
            {eventName, it->second.kindName, broadcast_detail::KindName<Args...>()}));
    }
    Entry& entry = it != table.end() ? it->second : table[eventName];
    // An empty callable adds nothing, as an empty delegate would; the entry may
    // then stay without a listener.
    if (!callBack) return;
    if (!entry.kind) {
        entry.kind = KindOf<Args...>();
        entry.kindName = broadcast_detail::KindName<Args...>();
        entry.listeners = std::make_shared<List<Args...>>();
    }
    static_cast<List<Args...>*>(entry.listeners.get())->push_back(callBack);
}

template <class... Args>
void Broadcast::RemoveListener(const std::string& eventName, const engine::Callback<Args...>& callBack) {
    auto& table = m_EventTable();
    auto it = table.find(eventName);
    if (it == table.end())
        throw BroadcastException(broadcast_detail::Format("移除监听错误:没有事件码{0}", {eventName}));
    Entry& entry = it->second;
    if (!entry.kind)
        throw BroadcastException(broadcast_detail::Format("移除监听错误:事件{0}没有对应的委托", {eventName}));
    if (*entry.kind != KindOf<Args...>()) {
        throw BroadcastException(broadcast_detail::Format(
            "移除监听错误:尝试为事件{0}移除不同类型的委托，当前委托类型为{1},要移除的委托的类型为{2}",
            {eventName, entry.kindName, broadcast_detail::KindName<Args...>()}));
    }
    auto& list = *static_cast<List<Args...>*>(entry.listeners.get());
    for (auto pos = list.rbegin(); pos != list.rend(); ++pos) {
        if (*pos == callBack) {
            list.erase(std::next(pos).base());
            break;
        }
    }
    if (list.empty()) table.erase(it);
}

template <class... Args>
void Broadcast::SendEnevt(const std::string& eventName, Args... args) {
    using Kind = engine::Callback<broadcast_detail::SentType<Args>...>;
    auto& table = m_EventTable();
    auto it = table.find(eventName);
    if (it == table.end()) return;
    const Entry& entry = it->second;
    if (!entry.kind || *entry.kind != std::type_index(typeid(Kind)))
        throw BroadcastException(
            broadcast_detail::Format("广播事件错误:事件{0}对应的委托具有不同类型", {eventName}));
    // A copy, and the entry's list kept alive: listeners may add or remove
    // listeners, even this name's last one, while they are called.
    std::shared_ptr<void> keep = entry.listeners;
    const std::vector<Kind> snapshot = *static_cast<std::vector<Kind>*>(keep.get());
    for (const Kind& cb : snapshot) cb(args...);
}
