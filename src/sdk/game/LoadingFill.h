#pragma once
// What the loading bar hands to SDKManager::OnGameEnter: how to read and set the
// bar's fill amount (an image fill, 0..1) and, optionally, its percentage label.
// The loading screen binds these to its widgets.

#include <functional>
#include <string>

struct LoadingFill {
    std::function<float()> get;      // absent: the bar starts empty
    std::function<void(float)> set;  // absent: the bar is not drawn, the timing still runs
};

using LoadingText = std::function<void(const std::string&)>;
