#pragma once
// What a screen that receives reward flights offers the effect layer: the node
// each kind of reward flies into (its icon as child 0, a counter label below
// it, optionally a particle effect below it). The redeem list answers the
// diamond target, the top bar all three; none means "not here".

namespace engine {
class Transform;
}

class IUIFlyTargets {
public:
    virtual ~IUIFlyTargets() = default;
    virtual engine::Transform* ZuanShiFlyTarget() { return nullptr; }
    virtual engine::Transform* JinBiFlyTarget() { return nullptr; }
    virtual engine::Transform* CardFlyTarget() { return nullptr; }
};
