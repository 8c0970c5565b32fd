/*
 * Turns JSON object entries into a checked tree of PreparedObjects, then into GameObjects.
 * ObjectPreparer works from a stack: each step pops an entry, reads its keys, makes its components
 * and pushes its children together with the list their results go into. A prefab copy is expanded
 * within one step by a nested preparer. Errors met while preparing leave as SceneFormatError, and
 * live objects first appear when BuildObject consumes the tree.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/LayerTable.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderData.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

namespace hl {
namespace {
// A top entry has an empty parent path and gets its bare name; "menu" and "btn" give "menu/btn".
std::string childPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}

// The name an entry will have, for messages about it (before its keys are checked).
std::string entryName(const nlohmann::json& entry) {
    // The entry is still unchecked, so each value's type is tested before it is read. A copy
    // without a name is shown by its prefab path here, though the built object keeps the name of
    // the prefab's root.
    if (entry.is_object()) {
        auto it = entry.find("name");
        if (it != entry.end() && it->is_string()) return it->get<std::string>();
        it = entry.find("prefab");
        if (it != entry.end() && it->is_string()) return it->get<std::string>();
    }
    return "GameObject";
}
// An entry quoted in a message: short, and only printable bytes.
std::string shown(const nlohmann::json& entry) { return PrintableText(entry.dump(), 60); }

// Each nested prefab is a nested call; a chain of distinct files is still bounded.
constexpr std::size_t kMaxPrefabNesting = 16;
}  // namespace

void RegisterEngineComponents() {
    RegisterWidgetComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterRenderComponents();
    RegisterNavComponents();
}

// The component types must be registered before makeComponent looks one up. Nested preparers pass
// through here as well, so this runs many times.
ObjectPreparer::ObjectPreparer(std::string source, std::vector<std::string> prefabChain)
    : source_(std::move(source)), prefabChain_(std::move(prefabChain)) {
    RegisterEngineComponents();
}

void ObjectPreparer::fail(const std::string& path, const std::string& what) const {
    throw SceneFormatError(source_ + ": object \"" + path + "\": " + what);
}

// Works on a preparer of its own, so entries queued here by Begin and the prepared count are left
// alone. Step either adds the result or throws, so `out` has a first element afterwards.
std::unique_ptr<PreparedObject> ObjectPreparer::Prepare(const nlohmann::json& entry) {
    std::vector<std::unique_ptr<PreparedObject>> out;
    ObjectPreparer sub(source_, prefabChain_);
    sub.work_.push_back({&entry, &out, ""});
    while (sub.Step(1 << 30)) {
    }
    return std::move(out.front());
}

// The stack is taken from its end, so [A, B, C] is pushed as C, B, A and A comes out first. The
// work items point into `entries` and `out`; both must stay in place until stepping is done.
void ObjectPreparer::Begin(const nlohmann::json& entries, std::vector<std::unique_ptr<PreparedObject>>& out) {
    if (!entries.is_array()) throw SceneFormatError(source_ + ": \"objects\" must be a list of objects");
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) work_.push_back({&*it, &out, ""});
}

bool ObjectPreparer::Step(int budget) {
    for (int done = 0; done < budget && !work_.empty(); ++done) {
        // Moved out before the pop, since prepareOne pushes children onto the same vector and may
        // reallocate it.
        const Work w = std::move(work_.back());
        work_.pop_back();
        try {
            w.into->push_back(prepareOne(w));
        } catch (const SceneFormatError&) {
            // Already names the file, so it passes unchanged. This handler must precede the one
            // for std::exception, its base class.
            throw;
        } catch (const std::exception& e) {
            // A value of the wrong kind deep in a reader: still one message about this file.
            throw SceneFormatError(source_ + ": " + PrintableText(e.what(), 160));
        }
        ++prepared_;
    }
    return !work_.empty();
}

std::unique_ptr<PreparedObject> ObjectPreparer::prepareOne(const Work& w) {
    const nlohmann::json& entry = *w.entry;
    const std::string path = childPath(w.parentPath, entryName(entry));
    if (!entry.is_object()) fail(path, "an object entry must be a JSON object, not " + shown(entry));
    if (entry.contains("prefab")) return preparePrefabCopy(entry, path);

    auto obj = std::make_unique<PreparedObject>();
    readObjectKeys(entry, *obj, false, path);
    if (auto it = entry.find("components"); it != entry.end()) {
        if (!it->is_array()) fail(path, "\"components\" must be a list");
        for (const auto& c : *it) obj->components.push_back(makeComponent(c, path));
    }
    // Children are only queued, so the returned object's list is still empty and later steps fill
    // it. The pointer to that list stays good when `obj` moves into its parent's list, because
    // only the unique_ptr moves.
    if (auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array()) fail(path, "\"children\" must be a list");
        // Reversed, so the stack hands them out in file order.
        for (auto c = it->rbegin(); c != it->rend(); ++c) work_.push_back({&*c, &obj->children, path});
    }
    return obj;
}

// Absent keys leave `obj` as it was, so the same code fills a new object and overlays a prefab's
// root. With a root named "panel", a copy giving only "active": false keeps that name and is
// switched off.
void ObjectPreparer::readObjectKeys(const nlohmann::json& entry, PreparedObject& obj, bool prefabCopy,
                                    const std::string& path) {
    try {
        FieldUseScope use(entry);
        FieldReader r(entry);
        if (prefabCopy) r.Take("prefab");
        r.Read("name", obj.name);
        r.Read("tag", obj.tag);
        r.Read("active", obj.active);
        std::string layerName;
        if (r.Read("layer", layerName)) obj.layer = LayerTable::Project().NameToLayer(layerName);
        if (const nlohmann::json* t = r.Take("transform")) {
            // The outer scope does not watch this inner object, so a mistyped key in it needs a
            // scope of its own to be noticed.
            FieldUseScope tuse(*t);
            FieldReader tr(*t);
            tr.Read("position", obj.position);
            tr.Read("rotation", obj.rotation);
            tr.Read("scale", obj.scale);
            if (auto unknown = tuse.Unread(); !unknown.empty())
                fail(path, "transform: unknown field " + joined(unknown));
        }
        // Only marks the two keys as read, as prepareOne handles their values. In a prefab copy
        // they stay unread and are refused below.
        if (!prefabCopy) {
            r.Take("components");
            r.Take("children");
        }
        if (auto unknown = use.Unread(); !unknown.empty())
            fail(path, std::string(prefabCopy ? "a prefab copy takes only name, tag, layer, active and transform; "
                                              : "") +
                           "unknown key " + joined(unknown));
    } catch (const FieldError& e) {
        fail(path, e.what());
    } catch (const LayerTableError& e) {
        fail(path, e.what());
    }
}

std::unique_ptr<PreparedObject> ObjectPreparer::preparePrefabCopy(const nlohmann::json& entry, const std::string& path) {
    const auto& ref = entry["prefab"];
    if (!ref.is_string()) fail(path, "\"prefab\" must be a resource path");
    const std::string prefabPath = ref.get<std::string>();
    // A throwaway target: bad keys in the copy are reported before the prefab file is fetched.
    PreparedObject checked;
    readObjectKeys(entry, checked, true, path);  // the copy's own keys, before the prefab's
    // If A holds B and B holds A, the chain is [A, B] when A comes up again, and it is refused.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), prefabPath) != prefabChain_.end())
        fail(path, "prefab \"" + prefabPath + "\" contains itself");
    // From a scene the chain starts empty, so the 16th nested prefab still passes and the 17th
    // fails.
    if (prefabChain_.size() >= kMaxPrefabNesting)
        fail(path, "prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " deep");

    std::string error;
    std::shared_ptr<PrefabAsset> prefab = PrefabCache::Instance().Fetch(prefabPath, &error);
    if (!prefab) fail(path, error);
    // Extends a copy of the chain, so two siblings may use the same prefab.
    std::vector<std::string> chain = prefabChain_;
    chain.push_back(prefabPath);
    std::unique_ptr<PreparedObject> obj;
    try {
        obj = ObjectPreparer(prefab->source(), std::move(chain)).Prepare(prefab->entry());
    } catch (const SceneFormatError& e) {
        fail(path, std::string("in prefab \"") + prefabPath + "\": " + e.what());
    }
    // Holding the asset keeps ReleaseUnused from dropping it before the object is built.
    obj->prefab = prefab;
    readObjectKeys(entry, *obj, true, path);  // the copy's own values win
    return obj;
}

std::unique_ptr<Component> ObjectPreparer::makeComponent(const nlohmann::json& entry, const std::string& path) {
    if (!entry.is_object()) fail(path, "a component entry must be a JSON object, not " + shown(entry));
    auto t = entry.find("type");
    if (t == entry.end() || !t->is_string()) fail(path, "a component entry needs a \"type\" text: " + shown(entry));
    const std::string type = t->get<std::string>();
    std::unique_ptr<Component> c = ComponentRegistry::Create(type);
    if (!c) fail(path, "unknown component type \"" + type + "\"");

    // "type" is the loader's own key and would be reported as unknown, so it is removed from a
    // copy. The scope and Deserialize must be given this same copy, or its reads would go
    // unwatched.
    nlohmann::json fields = entry;
    fields.erase("type");
    try {
        FieldUseScope use(fields);
        c->Deserialize(fields);
        if (auto unknown = use.Unknown(); !unknown.empty())
            fail(path, "component \"" + type + "\": unknown field " + joined(unknown));
    } catch (const SceneFormatError&) {
        // Thrown by fail above with the component already named; the next handler would name it
        // twice.
        throw;
    } catch (const std::exception& e) {
        fail(path, "component \"" + type + "\": " + e.what());
    }
    return c;
}

// Must count as Step does, since the two numbers are divided for progress. A panel with two plain
// children beside one prefab copy makes 4, whatever the prefab holds.
std::size_t CountEntries(const nlohmann::json& entries) {
    if (!entries.is_array()) return 0;
    std::size_t n = 0;
    for (const auto& e : entries) {
        ++n;
        if (!e.is_object() || e.contains("prefab")) continue;
        if (auto it = e.find("children"); it != e.end()) n += CountEntries(*it);
    }
    return n;
}

namespace {
GameObject* buildNode(PreparedObject& p, GameObject* parent, bool top) {
    GameObject* go = GameObject::Create(p.name, parent);
    // Set before components are added. Lower objects take their own flag at once, as the inactive
    // top holds the whole tree back.
    go->SetActive(top ? false : p.active);
    go->SetTag(p.tag);
    go->SetLayer(p.layer);
    go->transform().SetLocalPosition(p.position);
    go->transform().SetLocalEulerAngles(p.rotation);
    go->transform().SetLocalScale(p.scale);
    for (auto& c : p.components) go->AddComponent(std::move(c));
    // The moved-from pointers are null now, so a PreparedObject can supply its components only
    // once.
    p.components.clear();
    for (auto& child : p.children) buildNode(*child, go, false);
    if (p.prefab) p.prefab->AddInstance(go);
    return go;
}
}  // namespace

GameObject* BuildObject(PreparedObject& obj, GameObject* parent) {
    GameObject* go = buildNode(obj, parent, true);
    // Activation can run Awake code that destroys the new object, so the result comes from a Ref
    // and not from the raw pointer.
    const Ref<GameObject> alive(go);
    go->SetActive(obj.active);
    return alive.get();
}

}  // namespace hl
