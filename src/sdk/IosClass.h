#pragma once
// The iPhone host's bridge factory. This game ships no iPhone bridge, so it
// yields none and the manager falls back to EmptyProxy.

#include <memory>

#include "sdk/IBridge.h"

class IosClass {
public:
    static std::unique_ptr<IBridge> Create() { return nullptr; }
};
