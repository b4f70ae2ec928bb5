/*
 * Turns members of a template's JSON node into typed values and object references. The readers
 * share one lookup in which an absent or null member silently means "use the fallback"; a present
 * value of the wrong kind is logged through Error and gives the fallback too. Vectors and colours
 * go through a common float parser into a local buffer, so a half-read value never reaches the
 * caller. References are walked from the root's Transform, so the object tree has to be built
 * before they are read.
 */
#include "engine/resources/TemplateContext.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The pointer refers into `fields`, so it is valid only while that JSON is alive and unchanged. On
// a node that is not an object, find gives end(), which reads as an absent member.
const nlohmann::json* Member(const nlohmann::json& fields, const std::string& member) {
    auto it = fields.find(member);
    if (it == fields.end() || it->is_null()) return nullptr;
    return &*it;
}

// Reads [x, y(, z, w)] or {"x":..,"y":..} into out[0..n); false when malformed.
bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount) {
    static const char* kNames[] = {"x", "y", "z", "w"};
    if (v.is_array()) {
        // The size is checked before anything is written, which keeps the loop inside the caller's
        // buffer.
        if (v.size() < minCount || v.size() > maxCount) return false;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            // A later bad element still returns false after earlier slots were overwritten, so
            // callers must drop the buffer on failure.
            out[i] = v[i].get<float>();
        }
        return true;
    }
    if (v.is_object()) {
        for (size_t i = 0; i < maxCount; ++i) {
            auto it = v.find(kNames[i]);
            if (it == v.end()) {
                // Members from minCount on are optional and leave their slot as the caller preset
                // it: with 2..3 floats, {"x":1,"y":2} passes, while {"x":1,"z":3} fails on "y".
                if (i < minCount) return false;
                continue;
            }
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}
}  // namespace

void TemplateContext::Error(const std::string& member, const std::string& message) {
    std::string where = jsonPath;
    // With jsonPath "/children/0" and member "size" this gives "/children/0/size"; with both empty
    // the root is shown as "/".
    if (!member.empty()) where += "/" + member;
    if (where.empty()) where = "/";
    Log::Error(file + " at " + where + ": " + message);
}

GameObject* TemplateContext::ResolveObject(const nlohmann::json& fields, const std::string& member) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return nullptr;
    if (!v->is_string()) {
        Error(member, "expected a reference \"@path\"");
        return nullptr;
    }
    const std::string& text = v->get_ref<const std::string&>();
    // An empty text is how an unset reference is usually written; it means none.
    if (text.empty()) return nullptr;
    if (text[0] != '@') {
        Error(member, "a reference begins with \"@\": \"" + text + "\"");
        return nullptr;
    }
    if (!root) {
        Error(member, "no template root to resolve \"" + text + "\" from");
        return nullptr;
    }
    // The view points into the JSON text, so nothing is copied. "@Panel" and "@/Panel" both search
    // for "Panel"; "@" and "@/" both mean the root.
    std::string_view path(text);
    path.remove_prefix(1);
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    if (!t || !t->gameObject) {
        Error(member, "no object at \"" + text + "\"");
        return nullptr;
    }
    return t->gameObject;
}

bool TemplateContext::Bool(const nlohmann::json& fields, const std::string& member, bool fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Error(member, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

int TemplateContext::Int(const nlohmann::json& fields, const std::string& member, int fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    if (v->is_number()) {
        // Integral floats ("3.0", often written by tools) are accepted; fractions
        // and values beyond int are not silently truncated.
        double d = v->get<double>();
        // The range test must come before the cast, since converting an out-of-range double to int
        // is undefined. 2.5 fails the floor test and 3000000000 the upper bound; both end at the
        // error below.
        if (std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            if (v->is_number_integer()) return static_cast<int>(v->get<int64_t>());
            return static_cast<int>(d);
        }
    }
    Error(member, "expected a whole number");
    return fallback;
}

float TemplateContext::Float(const nlohmann::json& fields, const std::string& member, float fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    if (!v->is_number()) {
        Error(member, "expected a number");
        return fallback;
    }
    return v->get<float>();
}

std::string TemplateContext::String(const nlohmann::json& fields, const std::string& member,
                                    const std::string& fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    if (!v->is_string()) {
        Error(member, "expected a text");
        return fallback;
    }
    return v->get<std::string>();
}

Vector2 TemplateContext::Vec2(const nlohmann::json& fields, const std::string& member, Vector2 fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    float f[2] = {0, 0};
    if (!ReadFloats(*v, f, 2, 2)) {
        Error(member, "expected [x, y]");
        return fallback;
    }
    return {f[0], f[1]};
}

Vector3 TemplateContext::Vec3(const nlohmann::json& fields, const std::string& member, Vector3 fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    float f[3] = {0, 0, 0};
    // Two numbers are enough: [1, 2] gives (1, 2, 0). The missing z comes from the zeroed buffer,
    // not from the fallback.
    if (!ReadFloats(*v, f, 2, 3)) {
        Error(member, "expected [x, y, z]");
        return fallback;
    }
    return {f[0], f[1], f[2]};
}

Color TemplateContext::ColorValue(const nlohmann::json& fields, const std::string& member, Color fallback) {
    const nlohmann::json* v = Member(fields, member);
    if (!v) return fallback;
    if (v->is_string()) {
        Color c;
        // A text that does not parse leaves this branch and reaches the shared error below.
        if (Color::TryParseHtml(v->get_ref<const std::string&>(), c)) return c;
    } else {
        float f[4] = {1, 1, 1, 1};
        // Alpha is preset to 1, so [1, 0, 0] is opaque red. The array test keeps out {"x":..}
        // objects, which ReadFloats would otherwise accept as channels.
        if (v->is_array() && ReadFloats(*v, f, 3, 4)) return {f[0], f[1], f[2], f[3]};
    }
    Error(member, "expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]");
    return fallback;
}

}  // namespace engine
