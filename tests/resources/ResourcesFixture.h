/*
 * Supplies components that record what a template gave them, and a fixture that prepares the
 * global state they depend on. A test builds a template, the components copy their JSON fields
 * through the context or append to one shared event list, and the test compares the results. The
 * content root, template cache, event list, component registry and console switch are shared by
 * the whole process, so SetUp must set them before a template is loaded, and TearDown restores the
 * root and the console and empties the cache.
 */
#pragma once
// Components the template tests register, and a fixture that points the
// content root at tests/resources/fixtures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"

namespace restest {

using namespace engine;

// What the probes saw, in order: "D:id" Deserialize, "A:id" Awake, "E:id" OnEnable.
inline std::vector<std::string>& Events() {
    // A static inside an inline function is one object across all source files that include this
    // header.
    static std::vector<std::string> events;
    return events;
}

struct Probe : Behaviour {
    std::string id;
    void Deserialize(const nlohmann::json& f, TemplateContext& ctx) override {
        // Read before the first event is added, because all three events carry the id.
        id = ctx.String(f, "id", "");
        Events().push_back("D:" + id);
    }
    void Awake() override { Events().push_back("A:" + id); }
    void OnEnable() override { Events().push_back("E:" + id); }
};

struct Label : Component {
    std::string text;
    int size = 0;
    void Deserialize(const nlohmann::json& f, TemplateContext& ctx) override {
        text = ctx.String(f, "text", "");
        size = ctx.Int(f, "size", 0);
    }
};

struct Holder : Component {
    GameObject* title = nullptr;
    GameObject* self = nullptr;
    std::vector<Label*> labels;
    // With -1 as the default, a missing or unreadable count can be told from a real 0.
    int count = -1;
    float speed = 0;
    Color tint;
    Vector2 offset;
    std::string file, path;
    void Deserialize(const nlohmann::json& f, TemplateContext& ctx) override {
        file = ctx.File();
        path = ctx.jsonPath;
        title = ctx.ResolveObject(f, "title");
        self = ctx.ResolveObject(f, "self");
        labels = ctx.ResolveComponents<Label>(f, "labels");
        count = ctx.Int(f, "count", -1);
        speed = ctx.Float(f, "speed", 0);
        tint = ctx.ColorValue(f, "tint", Color::White());
        offset = ctx.Vec2(f, "offset", Vector2{});
    }
};

// Builds another template while its own is being built, at a scene root.
struct Spawner : Component {
    GameObject* spawned = nullptr;
    void Deserialize(const nlohmann::json& f, TemplateContext& ctx) override {
        spawned = Resources::Instantiate(ctx.String(f, "spawn", ""));
    }
};

// Reads with the plain json accessors, which throw on a wrong type.
struct Strict : Component {
    int value = 7;
    // The assignment happens only after get succeeds, so a throw leaves value at 7.
    void Deserialize(const nlohmann::json& f, TemplateContext&) override { value = f.at("value").get<int>(); }
};

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(SLOTDRIFT_TEST_DIR) / "resources" / "fixtures";
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be taken before the next line replaces it.
        saved = Paths::ContentRoot();
        Paths::SetContentRoot(FixtureRoot());
        Resources::ClearCache();
        Events().clear();
        ComponentRegistry::Register<Probe>("Probe");
        ComponentRegistry::Register<Label>("Label");
        ComponentRegistry::Register<Holder>("Holder");
        ComponentRegistry::Register<Strict>("Strict");
        ComponentRegistry::Register<Spawner>("Spawner");
        // Tests provoke errors on purpose; the capture still receives them.
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        Paths::SetContentRoot(saved);
        Resources::ClearCache();
    }
    // Gives the file name as log messages show it: "UI/Panel" becomes Resources/UI/Panel.json
    // under the fixture root.
    static std::string FixtureFile(const std::string& resourcePath) {
        return (FixtureRoot() / "Resources" / (resourcePath + ".json")).string();
    }

    // Members are built before SetUp and destroyed after TearDown, so the engine exists during
    // both.
    Engine e;
    LogCapture log;
    std::filesystem::path saved;
};

}  // namespace restest
