/*
 * Copies single members of a JSON object into typed variables. Each Read looks its member up
 * through Find and checks the JSON type before converting it. An absent or null member leaves the
 * variable as it was without a message, and a mistyped one goes to Error, so callers set their
 * defaults beforehand.
 */
#pragma once
// Reads the physics components' fields from a template node. A field of the
// wrong type is logged with the file and JSON path and keeps its value; the
// physics module does not link the template loader, so it reads the JSON
// itself.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

class TemplateFields {
public:
    TemplateFields(const nlohmann::json& fields, TemplateContext& ctx, const char* component)
        : fields(fields), ctx(ctx), component(component) {}

    const nlohmann::json* Find(const char* member) const {
        if (!fields.is_object()) return nullptr;
        auto it = fields.find(member);
        return it == fields.end() || it->is_null() ? nullptr : &*it;
    }
    void Error(const char* member, const std::string& message) const {
        Log::Error(ctx.File() + " at " + ctx.jsonPath + "/" + member + ": " + component + " " + message);
    }
    void Read(const char* member, float& out) const {
        if (const auto* v = Find(member)) {
            if (v->is_number())
                out = v->get<float>();
            else
                Error(member, "expects a number");
        }
    }
    void Read(const char* member, int& out) const {
        if (const auto* v = Find(member)) {
            // The JSON type decides, not the value: 2 passes, while 2.0 is stored as a float and
            // is refused.
            if (v->is_number_integer())
                out = v->get<int>();
            else
                Error(member, "expects a whole number");
        }
    }
    void Read(const char* member, bool& out) const {
        if (const auto* v = Find(member)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Error(member, "expects true or false");
        }
    }
    void Read(const char* member, Vector3& out) const {
        if (const auto* v = Find(member)) {
            // Takes [1, 2, 3] or {"x": 1, "y": 2, "z": 3}. The size and contains checks must come
            // first, since operator[] on a const json may not be asked for a missing element. All
            // three numbers are checked before out is assigned, so it is never half filled.
            if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
                (*v)[2].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
            else if (v->is_object() && v->contains("x") && v->contains("y") && v->contains("z") &&
                     (*v)["x"].is_number() && (*v)["y"].is_number() && (*v)["z"].is_number())
                out = {(*v)["x"].get<float>(), (*v)["y"].get<float>(), (*v)["z"].get<float>()};
            else
                Error(member, "expects [x, y, z]");
        }
    }

private:
    // Borrowed, not copied: node, context and name must outlive this object.
    const nlohmann::json& fields;
    TemplateContext& ctx;
    const char* component;
};

}  // namespace engine
