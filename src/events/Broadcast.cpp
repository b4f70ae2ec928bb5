/*
 * Holds the one event table that the header's templates share, and the text helpers that build
 * their exception messages.
 */
#include "events/Broadcast.h"

#include <cxxabi.h>

#include <cstdlib>

namespace broadcast_detail {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The buffer comes from malloc, hence free below, which accepts null after a failure.
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    return name;
}

std::string Format(std::string pattern, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Searching resumes after the inserted text, so an argument containing its own marker
        // cannot loop forever.
        const std::string marker = "{" + std::to_string(i) + "}";
        for (size_t at = pattern.find(marker); at != std::string::npos;
             at = pattern.find(marker, at + args[i].size()))
            pattern.replace(at, marker.size(), args[i]);
    }
    return pattern;
}

}  // namespace broadcast_detail

std::map<std::string, Broadcast::Entry>& Broadcast::m_EventTable() {
    static std::map<std::string, Entry> table;
    return table;
}

// Also true for an entry that an empty callable left without listeners.
bool Broadcast::HasEvent(const std::string& eventName) {
    return m_EventTable().contains(eventName);
}

void Broadcast::ResetForTests() {
    m_EventTable().clear();
}
