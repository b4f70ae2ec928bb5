#pragma once
// The canvas fit runs once at start on the phone; a window changes its
// aspect, so it runs again with the spread nodes put back where they began.
// The session runs it whenever the screen size changed between two frames,
// live or replayed, so a recorded resize replays to the same layout.

#include <cstdint>
#include <map>
#include <utility>

namespace engine {
class Engine;
}

class CanvasRefit {
public:
    void Run(engine::Engine& e);

private:
    std::map<std::pair<uint32_t, uint32_t>, float> startY;  // object id -> local y at the first fit
};
