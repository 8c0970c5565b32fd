#pragma once
// Scene and prefab files to objects, in two steps. Preparing reads and checks the entries and
// makes their components (fields read, not yet attached) without touching the running scene, so
// a bad file changes nothing and a background load can spread the work over frames. Building
// then creates the objects in one go.
//
// An object entry:
//   {"name": "btn", "tag": "Untagged", "layer": "Default", "active": true,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]},
//    "components": [{"type": "Button", "interactable": false}, ...],
//    "children": [ ...object entries... ]}
// or a copy of a prefab, with some of name, tag, layer, active and transform replaced:
//   {"prefab": "actor/common/resultFail", "name": "fail", "active": false}
// Every key is optional except "type" of a component; anything else is an error.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class GameObject;
class PrefabAsset;

// A file that cannot be loaded; the text names the file and, where it helps, the object.
class SceneFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One checked object and its subtree.
struct PreparedObject {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation;  // Euler degrees
    Vector3 scale = Vector3::one();
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<PreparedObject>> children;
    std::shared_ptr<PrefabAsset> prefab;  // set on the root of a prefab copy
};

// Checks entries of one file. Prepare does a whole subtree; Begin and Step do the same a few
// objects at a time.
class ObjectPreparer {
public:
    // `source` names the file in messages ("scenes/MenuScene.json"). `prefabChain` lists the
    // prefabs being expanded around this file, to refuse a prefab that contains itself.
    explicit ObjectPreparer(std::string source, std::vector<std::string> prefabChain = {});

    // Throws SceneFormatError.
    std::unique_ptr<PreparedObject> Prepare(const nlohmann::json& entry);

    // Queues the entries of a list for stepping; the results land in `out` in list order.
    void Begin(const nlohmann::json& entries, std::vector<std::unique_ptr<PreparedObject>>& out);
    // Prepares up to `budget` queued objects (a prefab copy counts as one); false when done.
    // Throws SceneFormatError.
    bool Step(int budget);
    std::size_t preparedCount() const { return prepared_; }

    const std::string& source() const { return source_; }

private:
    struct Work {
        const nlohmann::json* entry;
        std::vector<std::unique_ptr<PreparedObject>>* into;
        std::string parentPath;
    };
    std::unique_ptr<PreparedObject> prepareOne(const Work& w);
    std::unique_ptr<PreparedObject> preparePrefabCopy(const nlohmann::json& entry, const std::string& path);
    void readObjectKeys(const nlohmann::json& entry, PreparedObject& obj, bool prefabCopy, const std::string& path);
    std::unique_ptr<Component> makeComponent(const nlohmann::json& entry, const std::string& path);
    [[noreturn]] void fail(const std::string& path, const std::string& what) const;

    std::string source_;
    std::vector<std::string> prefabChain_;
    std::vector<Work> work_;
    std::size_t prepared_ = 0;
};

// How many object entries a list holds, children included (a prefab copy counts as one).
std::size_t CountEntries(const nlohmann::json& entries);

// Creates the objects under `parent` (a root when null) and consumes `obj`'s components. The
// top object stays inactive until its whole tree exists, so every Awake finds its components
// and children in place; then it takes its own active flag.
GameObject* BuildObject(PreparedObject& obj, GameObject* parent = nullptr);

// Registers the engine's own component types (widgets, audio, colliders) by name; safe to call
// often.
void RegisterEngineComponents();


}  // namespace hl
