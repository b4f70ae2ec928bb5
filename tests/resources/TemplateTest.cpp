/*
 * Builds object trees from JSON templates and checks the result: names, transforms, component
 * fields, references, the order of wake-up calls and the messages for broken input. Templates come
 * from the fixture files through Resources or from text in the test through Template::FromText,
 * and Instantiate then creates the objects in the fixture's engine. Tests look at the tree, at the
 * shared event list filled by the Probe components and at the captured log. The last tests use the
 * transform registry and the field readers directly.
 */
#include <gtest/gtest.h>

#include "ResourcesFixture.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateTransforms.h"

using namespace engine;
using namespace restest;

namespace {
// Gives null when the path names nothing, so a wrong path can be asserted on before use.
GameObject* At(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject : nullptr;
}

// Allows 0.0001 of distance, since angles and positions may pick up rounding on their way through
// the transform.
bool Near(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b) < 1e-4f;
}

// A type of its own lets transformAs tell a registered "rect" transform from a plain one.
struct TestRect : Transform {
    Vector2 sizeDelta;
};
}  // namespace

TEST_F(ResourcesTest, BuildsTheTreeWithTransformsFieldsAndReferences) {
    GameObject* root = Resources::Instantiate("UI/Panel");
    ASSERT_NE(root, nullptr);
    // A new root goes to the end of the engine's list.
    EXPECT_EQ(e.Roots().back().get(), root) << "no parent: a scene root";
    EXPECT_EQ(root->name, "Panel");
    EXPECT_EQ(root->layer, 5);
    EXPECT_TRUE(Near(root->transform()->localPosition, {1, 2, 3}));
    EXPECT_TRUE(Near(root->transform()->localEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(root->transform()->localScale, {2, 2, 2}));
    EXPECT_EQ(At(root, "Body")->tag, "Finish");

    GameObject* title = At(root, "Body/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Label>()->text, "Hello");
    EXPECT_EQ(title->GetComponent<Label>()->size, 24);

    // Holders in document order: the root's, the nested Button's, then the one
    // the Panel adds to the nested instance.
    auto* h = root->GetComponent<Holder>();
    EXPECT_EQ(h->title, title);
    EXPECT_EQ(h->self, root) << "\"@\" is the root";
    ASSERT_EQ(h->labels.size(), 2u);
    EXPECT_EQ(h->labels[0]->text, "Hello");
    EXPECT_EQ(h->labels[1]->text, "deep") << "references reach inactive objects";
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_FLOAT_EQ(h->tint.r, 1);
    // The alpha byte 128 becomes 128 / 255, about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(h->offset, (Vector2{1, 2}));
    EXPECT_EQ(h->file, FixtureFile("UI/Panel"));
    // Indices count from 0, so this is the root's second component.
    EXPECT_EQ(h->path, "/components/1");

    GameObject* btn = At(root, "btnClose");
    ASSERT_NE(btn, nullptr) << "the nested template takes the name of its node";
    EXPECT_TRUE(Near(btn->transform()->localPosition, {5, 0, 0}))
        << "the node's position overrides the nested one";
    EXPECT_EQ(btn->GetComponent<Label>()->text, "OK");
    auto holders = btn->GetComponents<Holder>();
    // The nested template's own component comes first, then the one its node adds.
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->title, At(btn, "Text")) << "a nested template resolves from its own root";
    EXPECT_EQ(holders[0]->file, FixtureFile("UI/Button"));
    EXPECT_EQ(holders[0]->path, "/components/1");
    EXPECT_EQ(holders[1]->title, title) << "the outer node's component resolves from the outer root";
    // Counted in the outer file: the first component listed on the root's second child, not its
    // place on the finished object.
    EXPECT_EQ(holders[1]->path, "/children/1/components/0");

    // Lower log levels are allowed here; only errors fail the test.
    for (const LogEntry& l : log.Entries()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(ResourcesTest, WakesOnlyAfterEveryComponentHasReadItsFields) {
    GameObject* root = Resources::Instantiate("UI/Panel");
    ASSERT_NE(root, nullptr);
    // All five D events come before the first A. After that each object gets its A and E together,
    // parent before child. "deep" has read its fields but has no A yet.
    EXPECT_EQ(Events(), (std::vector<std::string>{"D:root", "D:title", "D:deep", "D:off", "D:btnText",  //
                                                  "A:root", "E:root", "A:title", "E:title", "A:off",
                                                  "A:btnText", "E:btnText"}))
        << "inactive Hidden/Deep sleeps; disabled Off wakes without OnEnable";
    // Emptied so that the comparison below holds only what activating Hidden sets off.
    Events().clear();
    At(root, "Body/Hidden")->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"A:deep", "E:deep"}));
}

TEST_F(ResourcesTest, InstantiateUnderAnInactiveParentWaitsForIt) {
    GameObject* parent = GameObject::Create("Layer");
    // Has to be inactive before the build, or the button would wake at once.
    parent->SetActive(false);
    GameObject* root = Resources::Instantiate("UI/Button", parent->transform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), parent);
    // Fields are read during the build even though the tree cannot wake yet.
    EXPECT_TRUE(Events() == std::vector<std::string>{"D:btnText"});
    parent->SetActive(true);
    EXPECT_EQ(Events().back(), "E:btnText");
}

TEST_F(ResourcesTest, ATreeBuiltDuringAnotherBuildWakesWithIt) {
    auto t = Template::FromText(
        R"({ "name": "Outer", "components": [ { "type": "Spawner", "spawn": "UI/Button" } ],
                                     "children": [ { "name": "P", "components": [ { "type": "Probe", "id": "outer" } ] } ] })",
        "outer.json");
    GameObject* outer = t->Instantiate();
    GameObject* spawned = outer->GetComponent<Spawner>()->spawned;
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Parent(), nullptr);
    // The Spawner sits on the root, so it builds the button before the child P is read, which puts
    // D:btnText first. Waking waits for the outermost build to end and then takes the outer tree
    // before the spawned one.
    EXPECT_EQ(Events(), (std::vector<std::string>{"D:btnText", "D:outer", "A:outer", "E:outer", "A:btnText",
                                                  "E:btnText"}));
}

TEST_F(ResourcesTest, TemplatesAreParsedOnceAndInstancesAreIndependent) {
    std::shared_ptr<Template> a = Resources::Load("UI/Panel");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Resources::Load("UI/Panel"), a);
    EXPECT_EQ(Resources::Load("UI/Panel.json"), a) << "the extension may be written";
    EXPECT_EQ(a->NodeCount(), 7u);
    GameObject* one = a->Instantiate();
    GameObject* two = a->Instantiate();
    ASSERT_NE(one, two);
    At(one, "Body/Title")->GetComponent<Label>()->text = "changed";
    EXPECT_EQ(At(two, "Body/Title")->GetComponent<Label>()->text, "Hello");
    // References are resolved for each instance, so the second tree's Holder points into the
    // second tree.
    EXPECT_EQ(two->GetComponent<Holder>()->title, At(two, "Body/Title"));
    // Loading under two spellings adds one entry, and the nested template goes through the same
    // cache.
    EXPECT_EQ(Resources::CachedCount(), 2u) << "the Panel and the Button it nests";
}

TEST_F(ResourcesTest, BrokenPartsAreReportedWithFileAndPathAndTheRestLoads) {
    GameObject* root = Resources::Instantiate("Broken/Parts");
    ASSERT_NE(root, nullptr);
    const std::string f = FixtureFile("Broken/Parts");
    // Each line gives the file, the place in it and the problem. A template that nests itself
    // would build without end, so that node is reported and left without the nested content.
    for (const std::string& line : {
             f + " at /children/0/components/0/type: unknown component type \"NoSuchThing\"",
             f + " at /children/0/components/1/title: no object at \"@Missing/Child\"",
             f + " at /children/0/components/1/count: expected a whole number",
             f + " at /children/2/template: \"Broken/Parts\" nests itself",
             f + " at /children/3/template: cannot load \"Nope/Missing\"",
         })
        EXPECT_TRUE(log.Has(line)) << line;
    // Only the start of this line is compared, the part that names the component and its place.
    EXPECT_TRUE(log.Contains(f + " at /children/0/components/2: \"Strict\" could not read its fields"));
    EXPECT_TRUE(log.Contains("Resources.Load: no template \"Nope/Missing\""));

    GameObject* a = At(root, "A");
    EXPECT_EQ(a->GetComponent<Holder>()->count, -1) << "a bad field keeps its default";
    // The plain json accessor threw before the assignment, so the initial 7 remains, and the
    // components after this one are still built.
    EXPECT_EQ(a->GetComponent<Strict>()->value, 7);
    EXPECT_EQ(a->GetComponent<Label>()->text, "after the broken ones");
    EXPECT_EQ(At(root, "B")->GetComponent<Label>()->text, "still here");
    ASSERT_NE(At(root, "C"), nullptr) << "an unbuildable nested template leaves its node";
    // Nothing of the refused nested template is attached.
    EXPECT_EQ(At(root, "C")->Children().size(), 0u);
    EXPECT_EQ(At(root, "D")->GetComponent<Label>()->text, "placeholder");
}

TEST_F(ResourcesTest, MalformedFilesAreAClearErrorAndNoTemplate) {
    EXPECT_EQ(Resources::Load("Broken/Malformed"), nullptr);
    EXPECT_TRUE(log.Contains(FixtureFile("Broken/Malformed") + ": malformed JSON: "));
    EXPECT_EQ(Resources::Instantiate("Broken/Malformed"), nullptr);
    // A failed load leaves no half-built root in the engine.
    EXPECT_EQ(e.Roots().size(), 0u);

    // Well-formed JSON of the wrong kind gets its own message, apart from text that does not
    // parse.
    EXPECT_EQ(Template::FromText("[1, 2]", "list.json"), nullptr);
    EXPECT_TRUE(log.Has("list.json: a template is a JSON object, found array"));
    EXPECT_EQ(Template::FromText("", "empty.json"), nullptr);
    EXPECT_TRUE(log.Contains("empty.json: malformed JSON"));
}

TEST_F(ResourcesTest, StructuralMistakesAreReportedAtLoad) {
    // Each mistake sits at a different place, so each expected message can be matched to one path.
    auto t = Template::FromText(R"({ "name": 3, "layer": 40, "active": "yes", "childs": [], "_note": "ok",
        "components": [ 1, { "text": "no type" } ],
        "children": [ "x", { "name": "ok", "children": {} } ] })",
                                "s.json");
    // Mistakes in single members do not reject the template; only the affected parts fall back or
    // are dropped.
    ASSERT_NE(t, nullptr);
    for (const char* line : {
             "s.json at /name: expected a text",
             "s.json at /layer: expected a layer number 0..31",
             "s.json at /active: expected true or false",
             "s.json at /childs: unknown member, ignored",
             "s.json at /components/0: expected an object with a \"type\"",
             "s.json at /components/1/type: expected the component's type name",
             "s.json at /children/0: expected an object",
             "s.json at /children/1/children: expected a list",
         })
        EXPECT_TRUE(log.Has(line)) << line;
    // A member whose name begins with an underscore passes without the message "childs" gets.
    EXPECT_FALSE(log.Contains("_note"));
    GameObject* root = t->Instantiate();
    // The number 3 was refused as a name, so "s.json" without its extension is used.
    EXPECT_EQ(root->name, "s") << "an unnamed root takes the file's name";
    // "yes" was refused, which leaves the object active.
    EXPECT_TRUE(root->activeSelf());
    // The text "x" is dropped, so "ok" is child 0 of the object although the messages call it
    // /children/1, its index in the file.
    ASSERT_EQ(root->Children().size(), 1u);
    EXPECT_EQ(root->Children()[0]->name, "ok");
}

TEST_F(ResourcesTest, RectNodesUseTheRegisteredKindOrFallBackOnce) {
    const char* text = R"({ "name": "R", "rect": { "sizeDelta": [10, 20], "position": [1, 2, 0] },
                            "children": [ { "name": "c", "rect": {} } ] })";
    // The registry outlives a test, so the unregistered state is set here rather than assumed.
    TemplateTransforms::Unregister("rect");
    auto t = Template::FromText(text, "r.json");
    GameObject* plain = t->Instantiate();
    EXPECT_EQ(plain->transformAs<TestRect>(), nullptr);
    // The position inside "rect" is applied even when the kind is not registered.
    EXPECT_TRUE(Near(plain->transform()->localPosition, {1, 2, 0}));
    // Two instances of two rect nodes make four fallbacks, yet the message below appears once.
    t->Instantiate();
    EXPECT_EQ(log.Count("r.json: no \"rect\" transform is registered; using a plain Transform"), 1);

    // Registered after the template was parsed, and the same template picks it up on the next
    // Instantiate, so the kind is looked up when building.
    TemplateTransforms::Register<TestRect>(
        "rect", [](Transform& tr, const nlohmann::json& f, TemplateContext& ctx) {
            // The cast is valid because this reader is registered together with TestRect, the type
            // created for the kind.
            static_cast<TestRect&>(tr).sizeDelta = ctx.Vec2(f, "sizeDelta", Vector2{});
        });
    GameObject* rect = t->Instantiate();
    ASSERT_NE(rect->transformAs<TestRect>(), nullptr);
    EXPECT_EQ(rect->transformAs<TestRect>()->sizeDelta, (Vector2{10, 20}));
    EXPECT_TRUE(Near(rect->transform()->localPosition, {1, 2, 0}));
    // An empty "rect" object is enough to choose the kind.
    EXPECT_NE(rect->Children()[0]->transformAs<TestRect>(), nullptr);
    // Leaves the registry without the kind for the tests that follow.
    TemplateTransforms::Unregister("rect");
}

TEST_F(ResourcesTest, ContextReadersCheckTypes) {
    GameObject* root = GameObject::Create("R");
    GameObject* t = GameObject::Create("T", root->transform());
    t->AddComponent<Label>()->text = "t";
    // Exists but has no Label, for the case where a reference finds an object of the wrong sort.
    GameObject::Create("Plain", root->transform());
    TemplateContext ctx("f.json", root);
    // Readers put this before the field name, which gives messages such as /components/0/frac.
    ctx.jsonPath = "/components/0";
    const auto f =
        nlohmann::json::parse(R"({ "b": true, "i": 3, "i2": 3.0, "frac": 2.5, "big": 1e12, "s": "txt",
        "v2": [1, 2], "v2o": {"x": 1, "y": 2}, "v3": [1, 2, 3], "v3short": [1, 2], "c1": "#00FF00",
        "c2": [0, 0, 1], "bad": "x", "n": null, "noAt": "T", "num": 42, "empty": "",
        "list": ["@T", "@Nope", "@Plain"] })");

    EXPECT_TRUE(ctx.Bool(f, "b", false));
    EXPECT_EQ(ctx.Int(f, "i", 0), 3);
    // 3.0 counts as whole because it has no fraction; 2.5 further down does not.
    EXPECT_EQ(ctx.Int(f, "i2", 0), 3);
    EXPECT_EQ(ctx.String(f, "s", ""), "txt");
    EXPECT_EQ(ctx.Vec2(f, "v2", {}), (Vector2{1, 2}));
    EXPECT_EQ(ctx.Vec2(f, "v2o", {}), (Vector2{1, 2}));
    EXPECT_EQ(ctx.Vec3(f, "v3", {}), (Vector3{1, 2, 3}));
    // A missing third number becomes 0 and is not reported.
    EXPECT_EQ(ctx.Vec3(f, "v3short", {}), (Vector3{1, 2, 0}));
    EXPECT_EQ(ctx.ColorValue(f, "c1", {}), Color::Green());
    // Without a fourth number the alpha is 1.
    EXPECT_EQ(ctx.ColorValue(f, "c2", {}), (Color{0, 0, 1, 1}));
    EXPECT_EQ(ctx.ResolveObject(f, "empty"), nullptr);
    // An explicit null acts like an absent field and gives the default.
    EXPECT_EQ(ctx.Int(f, "n", 9), 9);
    EXPECT_EQ(ctx.Float(f, "absent", 2), 2);
    // Checked before the wrong values below, which do log.
    EXPECT_TRUE(log.Entries().empty()) << "absent, null and empty references are quiet";

    EXPECT_EQ(ctx.Int(f, "frac", 9), 9);
    // 1e12 is whole but far above 2147483647, the largest 32-bit int, so it is refused rather than
    // cut down.
    EXPECT_EQ(ctx.Int(f, "big", 9), 9);
    EXPECT_FALSE(ctx.Bool(f, "bad", false));
    EXPECT_EQ(ctx.Float(f, "bad", 2), 2);
    EXPECT_EQ(ctx.Vec3(f, "s", Vector3::One()), Vector3::One());
    EXPECT_EQ(ctx.ColorValue(f, "bad", Color::Red()), Color::Red());
    // An object named T exists, but without the "@" the text is not taken as a reference.
    EXPECT_EQ(ctx.ResolveObject(f, "noAt"), nullptr);
    EXPECT_EQ(ctx.ResolveObject(f, "num"), nullptr);
    auto labels = ctx.ResolveComponents<Label>(f, "list");
    // Of three references one names nothing and one has no Label. Both are left out instead of
    // stored as null, so positions in the result need not match those in the JSON.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "t");
    for (const char* line : {
             "f.json at /components/0/frac: expected a whole number",
             "f.json at /components/0/big: expected a whole number",
             "f.json at /components/0/bad: expected true or false",
             "f.json at /components/0/bad: expected a number",
             "f.json at /components/0/s: expected [x, y, z]",
             "f.json at /components/0/bad: expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]",
             "f.json at /components/0/noAt: a reference begins with \"@\": \"T\"",
             "f.json at /components/0/num: expected a reference \"@path\"",
             "f.json at /components/0/list/1: no object at \"@Nope\"",
             "f.json at /components/0/list/2: the referenced object has no component of the wanted type",
         })
        EXPECT_TRUE(log.Has(line)) << line;
}
