/*
 * Compiles JSON text into a tree of checked Nodes once, then builds game objects from it as often
 * as asked. FromFile reads the text; FromText parses it and lets the Compiler fill the Nodes.
 * Instantiate works in passes with awake suspended: BuildTree creates the objects and attaches
 * components, pulling in nested templates through Resources::Load, then each component reads its
 * fields, and the finished tree is adopted. Waking comes last, once the suspension is over. One
 * Build carries the state between passes and points into the Nodes, so these must not change once
 * compiled.
 */
#include "engine/resources/Template.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/resources/TemplateTransforms.h"

namespace engine {

// [SECTION] Compiled form

struct Template::ComponentEntry {
    std::string type;
    nlohmann::json fields;  // the whole entry, "type" included
    std::string path;       // "/children/0/components/1"
    bool disabled = false;  // "enabled": false
};

// One node with every member checked and converted once, at load. Members a
// nested-template node does not name must not override the nested root, hence
// the optionals.
struct Template::Node {
    std::string path;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;  // Euler degrees
    std::optional<Vector3> scale;
    std::string kind;  // "rect" or another registered kind; empty for a plain Transform
    nlohmann::json kindFields;
    // JSON path of the accepted transform member; non-empty also means the node already has its
    // one transform.
    std::string transformPath;
    std::string nested;  // "template": resource path of a template built as this node
    std::vector<ComponentEntry> components;
    std::vector<Node> children;
};

// Scratch state of one Instantiate call, nested templates included.
struct Template::Build {
    struct Pending {
        Component* component;
        const ComponentEntry* entry;
        TemplateContext* ctx;
    };
    // Held by pointer so that the addresses kept in pending survive the vector growing.
    std::vector<std::unique_ptr<TemplateContext>> contexts;
    std::vector<Pending> pending;
    std::vector<const Template*> chain;  // templates being built, outermost first
    // Keeps nested templates alive until the fields are read: pending points into their entries,
    // and a ClearCache during the build could drop the last other reference.
    std::vector<std::shared_ptr<Template>> nested;
};

// [SECTION] Compiling

class Template::Compiler {
public:
    // The root is null because no object exists at compile time; ctx serves here to convert values
    // and report errors.
    Compiler(Template& t) : t(t), ctx(t.source, nullptr) {}

    // Fills `out` from one JSON object, recursing through CompileChildren. Members come in file
    // order, which ordered_json keeps. A bad member is logged and leaves its field unset, so one
    // mistake does not lose the rest of the node. The helpers move ctx.jsonPath and must set it
    // back to this node's path, or later errors would name the wrong place.
    void CompileNode(const nlohmann::ordered_json& j, const std::string& path, Node& out) {
        ++t.nodeCount;
        out.path = path;
        ctx.jsonPath = path;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            if (key == "name") {
                if (v.is_string())
                    out.name = v.get<std::string>();
                else
                    ctx.Error(key, "expected a text");
            } else if (key == "tag") {
                if (v.is_string())
                    out.tag = v.get<std::string>();
                else
                    ctx.Error(key, "expected a text");
            } else if (key == "layer") {
                // is_number_integer rejects 5.0 and "5". The range is tested in 64 bits before
                // narrowing, so 4294967301 is refused instead of wrapping to 5.
                if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32)
                    out.layer = v.get<int>();
                else
                    ctx.Error(key, "expected a layer number 0..31");
            } else if (key == "active") {
                if (v.is_boolean())
                    out.active = v.get<bool>();
                else
                    ctx.Error(key, "expected true or false");
            } else if (key == "template") {
                if (v.is_string() && !v.get_ref<const std::string&>().empty())
                    out.nested = v.get<std::string>();
                else
                    ctx.Error(key, "expected a resource path");
            } else if (key == "transform" || key == "rect" || TemplateTransforms::Has(key)) {
                CompileTransform(key, v, out);
            } else if (key == "components") {
                CompileComponents(v, out);
            } else if (key == "children") {
                CompileChildren(v, out);
            } else if (key.empty() || key[0] != '_') {
                // Members starting with "_" are notes for people; anything else
                // unknown is most likely a typo worth hearing about.
                Log::Warning(t.source + " at " + path + "/" + key + ": unknown member, ignored");
            }
        }
    }

private:
    void CompileTransform(const std::string& key, const nlohmann::ordered_json& v, Node& out) {
        std::string path = out.path + "/" + key;
        if (!v.is_object()) {
            ctx.Error(key, "expected an object");
            return;
        }
        if (!out.transformPath.empty()) {
            ctx.Error(key, "a node has one transform; this one is ignored");
            return;
        }
        // Claimed only after the object check, so a "transform": null does not block a "rect" that
        // follows it.
        out.transformPath = path;
        if (key != "transform") {
            out.kind = key;
            out.kindFields = v;
        }
        nlohmann::json fields = v;
        ctx.jsonPath = path;
        // Presence is tested first, since Vec3 would return its default for an absent member, and
        // that default would then override a nested root's own value.
        if (fields.contains("position")) out.position = ctx.Vec3(fields, "position", Vector3{});
        if (fields.contains("rotation")) out.rotation = ctx.Vec3(fields, "rotation", Vector3{});
        if (auto s = fields.find("scale"); s != fields.end()) {
            // A single number is a uniform scale.
            if (s->is_number())
                out.scale = Vector3::One() * s->get<float>();
            else
                out.scale = ctx.Vec3(fields, "scale", Vector3::One());
        }
        ctx.jsonPath = out.path;
    }

    void CompileComponents(const nlohmann::ordered_json& v, Node& out) {
        if (!v.is_array()) {
            ctx.Error("components", "expected a list");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            std::string path = out.path + "/components/" + std::to_string(i);
            const auto& c = v[i];
            ctx.jsonPath = path;
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object()) {
                ctx.Error("", "expected an object with a \"type\"");
            } else if (type == c.end() || !type->is_string()) {
                ctx.Error("type", "expected the component's type name");
            } else {
                ComponentEntry entry;
                entry.type = type->get<std::string>();
                entry.fields = c;
                entry.path = path;
                if (auto e = c.find("enabled"); e != c.end() && e->is_boolean())
                    entry.disabled = !e->get<bool>();
                out.components.push_back(std::move(entry));
            }
        }
        ctx.jsonPath = out.path;
    }

    void CompileChildren(const nlohmann::ordered_json& v, Node& out) {
        if (!v.is_array()) {
            ctx.Error("children", "expected a list");
            return;
        }
        out.children.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            std::string path = out.path + "/children/" + std::to_string(i);
            if (!v[i].is_object()) {
                ctx.jsonPath = path;
                ctx.Error("", "expected an object");
                continue;
            }
            // The reference from back() holds during the recursion, which only grows lists deeper
            // down. A bad item gets no Node, but paths keep the file's index: if item 0 is
            // skipped, children[0] has a path ending in /children/1.
            out.children.emplace_back();
            CompileNode(v[i], path, out.children.back());
        }
        ctx.jsonPath = out.path;
    }

    Template& t;
    TemplateContext ctx;
};

Template::Template() = default;
// Defined here, where Node is complete, because the unique_ptr<Node> member needs the full type to
// delete it.
Template::~Template() = default;

const nlohmann::ordered_json& Template::Json() const {
    return *json;
}

std::shared_ptr<Template> Template::FromText(std::string_view text, const std::string& sourceName) {
    std::shared_ptr<Template> t(new Template());
    t->source = sourceName;
    try {
        // Comments are allowed: templates are written by hand.
        t->json = std::make_unique<nlohmann::ordered_json>(
            nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, true, true));
    } catch (const nlohmann::json::exception& e) {
        Log::Error(sourceName + ": malformed JSON: " + e.what());
        return nullptr;
    }
    if (!t->json->is_object()) {
        Log::Error(sourceName + ": a template is a JSON object, found " + t->json->type_name());
        return nullptr;
    }
    t->root = std::make_unique<Node>();
    Compiler(*t).CompileNode(*t->json, "", *t->root);
    // Fills in a missing or rejected name, so "UIPrefabs/BtnX.json" is called "BtnX". Name and
    // BuildTree dereference the optional without a test and depend on this.
    if (!t->root->name) t->root->name = std::filesystem::path(sourceName).stem().string();
    return t;
}

std::shared_ptr<Template> Template::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in || !std::filesystem::is_regular_file(file, ec)) {
        Log::Error("cannot read the template " + file.string());
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str(), file.string());
}

const std::string& Template::Name() const {
    return *root->name;
}

// [SECTION] Building

namespace {
// Awake stays suspended for the whole build, even if a factory throws.
struct AwakeSuspension {
    explicit AwakeSuspension(Engine& e) : e(e) { e.SuspendAwake(); }
    ~AwakeSuspension() { e.ResumeAwake(); }
    Engine& e;
};

// Hands obj to its owner and returns a plain pointer to it. With a parent it is adopted at once;
// without one it goes to *floating, which must then not be null.
GameObject* Place(std::unique_ptr<GameObject> obj, Transform* parent, std::unique_ptr<GameObject>* floating) {
    if (parent) return GameObject::Adopt(std::move(obj), parent);
    GameObject* raw = obj.get();
    *floating = std::move(obj);
    return raw;
}

// Counts the outermost template, so a chain holds at most 16.
constexpr size_t kMaxNesting = 16;

// Trees finished while another build still holds awake suspended (a component
// instantiating from its Deserialize); the outermost build wakes them, since
// one placed outside the outer tree would otherwise never be woken.
std::vector<Ref<GameObject>>& DeferredWakes() {
    static std::vector<Ref<GameObject>> list;
    return list;
}
}  // namespace

GameObject* Template::Instantiate(Transform* parent) const {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error(source + ": cannot instantiate without a running engine");
        return nullptr;
    }
    GameObject* result = nullptr;
    {
        // Its destructor ends this call's suspension when the block closes, after the tree is
        // adopted and before the check below.
        AwakeSuspension hold(*e);
        Build b;
        // The tree is built detached, so nothing in the scene sees it half made.
        std::unique_ptr<GameObject> owned;
        BuildTree(b, nullptr, &owned);
        // Runs once the whole tree exists, so "@Body/Title" can name an object that comes later in
        // the file. A component that instantiates here gets its own Build and leaves this list
        // untouched.
        for (auto& p : b.pending) {
            p.ctx->jsonPath = p.entry->path;
            try {
                p.component->Deserialize(p.entry->fields, *p.ctx);
            } catch (const std::exception& ex) {
                // A component reading a field of the wrong type with the plain
                // json accessors throws; its remaining fields keep their defaults.
                p.ctx->Error("", "\"" + p.entry->type + "\" could not read its fields: " + ex.what());
            }
        }
        result = GameObject::Adopt(std::move(owned), parent);
    }
    // Still suspended after our own hold ended, so a build further out is running; it wakes this
    // tree when it finishes.
    if (e->AwakeSuspended()) {
        DeferredWakes().emplace_back(result);
        return result;
    }
    // Awake code may instantiate in turn and add to or clear the deferred list, so the list is
    // walked by index with its size read anew on each step. A Ref that no longer yields an object
    // is skipped.
    result->WakeTree();
    // Waking is idempotent, so a deferred tree inside this one is harmless.
    for (size_t i = 0; i < DeferredWakes().size(); ++i)
        if (GameObject* g = DeferredWakes()[i].Get()) g->WakeTree();
    DeferredWakes().clear();
    return result;
}

// Builds this template's root and what lies below it, nested templates included. The chain entry
// stays until Fill returns, so BuildNested can see which templates are still being built.
GameObject* Template::BuildTree(Build& b, Transform* parent, std::unique_ptr<GameObject>* floating) const {
    b.chain.push_back(this);
    GameObject* obj = Place(NewObject(*root, *root->name), parent, floating);
    // One context per template built, with that template's root, so "@a/b" starts at the template
    // that wrote it.
    TemplateContext& ctx = *b.contexts.emplace_back(std::make_unique<TemplateContext>(source, obj));
    Fill(*root, obj, ctx, b);
    b.chain.pop_back();
    return obj;
}

// Puts a node's parts onto an existing object. For a nested node this is the second Fill on that
// object: the nested root's went first, so this node's transform members override and its
// components and children come after.
void Template::Fill(const Node& node, GameObject* obj, TemplateContext& ctx, Build& b) const {
    ApplyTransform(node, *obj->transform(), ctx);
    AddComponents(node, obj, ctx, b);
    for (const Node& child : node.children) BuildChild(child, obj, ctx, b);
}

void Template::BuildChild(const Node& node, GameObject* parent, TemplateContext& ctx, Build& b) const {
    GameObject* obj = node.nested.empty() ? nullptr : BuildNested(node, parent, ctx, b);
    // A nested template that cannot be built leaves an empty object in its
    // place, so the node's own parts and the paths through it still exist.
    if (!obj) obj = Place(NewObject(node, "GameObject"), parent->transform(), nullptr);
    // ctx belongs to the outer template, so components added here resolve their references from
    // the outer root.
    Fill(node, obj, ctx, b);
}

GameObject* Template::BuildNested(const Node& node, GameObject* parent, TemplateContext& ctx,
                                  Build& b) const {
    ctx.jsonPath = node.path;
    std::shared_ptr<Template> sub = Resources::Load(node.nested);
    if (!sub) {
        ctx.Error("template", "cannot load \"" + node.nested + "\"");
        return nullptr;
    }
    // The chain is compared by object. A template made with FromFile is another object than the
    // one Load returns for the same file, so its self-nesting is caught one level later. Siblings
    // may use the same template, since a finished one has left the chain.
    if (std::find(b.chain.begin(), b.chain.end(), sub.get()) != b.chain.end() ||
        b.chain.size() >= kMaxNesting) {
        ctx.Error("template", "\"" + node.nested + "\" nests itself");
        return nullptr;
    }
    b.nested.push_back(sub);
    // Sharing b puts the nested components on the same pending list, ahead of those this node
    // adds.
    GameObject* obj = sub->BuildTree(b, parent->transform(), nullptr);
    if (node.name) obj->name = *node.name;
    if (node.tag) obj->tag = *node.tag;
    if (node.layer) obj->layer = *node.layer;
    if (node.active) obj->SetActive(*node.active);
    return obj;
}

// Gives the object the transform kind its node asks for. A nested node comes here only when its
// template could not be built; otherwise the nested root decides the kind.
std::unique_ptr<GameObject> Template::NewObject(const Node& node, const std::string& defaultName) const {
    std::unique_ptr<Transform> t =
        node.kind.empty() ? std::make_unique<Transform>() : TemplateTransforms::Create(node.kind, source);
    auto obj = std::make_unique<GameObject>(node.name ? *node.name : defaultName, std::move(t));
    if (node.tag) obj->tag = *node.tag;
    if (node.layer) obj->layer = *node.layer;
    // No engine hook runs here: the object is not in the scene yet and awake is suspended.
    if (node.active && !*node.active) obj->SetActive(false);
    return obj;
}

void Template::ApplyTransform(const Node& node, Transform& t, TemplateContext& ctx) const {
    if (node.position) t.localPosition = *node.position;
    if (node.rotation) t.SetLocalEulerAngles(*node.rotation);
    if (node.scale) t.localScale = *node.scale;
    if (node.kind.empty() || !TemplateTransforms::Has(node.kind)) return;
    ctx.jsonPath = node.transformPath;
    try {
        // Runs after the common members, so a kind's own fields can override them. A throw costs
        // this transform's remaining fields, not the build.
        TemplateTransforms::ApplyFields(node.kind, t, node.kindFields, ctx);
    } catch (const std::exception& ex) {
        ctx.Error("", std::string("could not read the transform: ") + ex.what());
    }
}

void Template::AddComponents(const Node& node, GameObject* obj, TemplateContext& ctx, Build& b) const {
    for (const ComponentEntry& entry : node.components) {
        // A type that is unknown or throws costs only its own component; the node's others are
        // still attached.
        std::unique_ptr<Component> c;
        try {
            c = ComponentRegistry::Create(entry.type);
        } catch (const std::exception& ex) {
            ctx.jsonPath = entry.path;
            ctx.Error("type", "\"" + entry.type + "\" could not be created: " + ex.what());
            continue;
        }
        if (!c) {
            ctx.jsonPath = entry.path;
            ctx.Error("type", "unknown component type \"" + entry.type + "\"");
            continue;
        }
        Component* raw = obj->Attach(std::move(c));
        // Done while awake is suspended, so the behaviour is already disabled when the tree wakes.
        // For a component that is not a Behaviour the flag changes nothing here.
        if (entry.disabled)
            if (auto* behaviour = raw->As<Behaviour>()) behaviour->SetEnabled(false);
        // entry lives in the Node tree and ctx in b.contexts, so both pointers stay valid until
        // Instantiate has read the fields.
        b.pending.push_back({raw, &entry, &ctx});
    }
}

}  // namespace engine
