#pragma once
// What a screen offers the guide (UIGuide_61) to point at: the transform it
// keeps under a field name ("btnZuanSi" of the top bar, "guidTarget1" …
// "guidTarget5" of the redeem list), or none. A screen without this interface
// is searched for an object of that name instead.

#include <string_view>

namespace engine {
class Transform;
}

class IGuideTargets {
public:
    virtual ~IGuideTargets() = default;
    virtual engine::Transform* GuideTarget(std::string_view field) = 0;
};
