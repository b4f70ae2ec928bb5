#pragma once
// The calling thread's id as text, for the host-callback log lines.

#include <sstream>
#include <string>
#include <thread>

inline std::string SdkThreadName() {
    std::ostringstream s;
    s << std::this_thread::get_id();
    return s.str();
}
