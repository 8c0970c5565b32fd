#pragma once
// The objects of the running game: every GameObject, the roots in creation order, the per-frame
// call lists and the deferred destroys. One scene at a time; objects marked persistent
// (DontDestroyOnLoad) outlive UnloadNonPersistent, which a scene change calls.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"

namespace hl {

class Component;
class GameObject;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The engine's scene.
    static Scene& Current();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;

    // Destroys every root not marked persistent, with its tree. Inside a frame this happens in
    // the frame's destroy step; outside a frame, at once.
    void UnloadNonPersistent();

    std::size_t pendingDestroyCount() const { return destroys_.size(); }

    // Moves on whenever the object tree changes shape: an object made or freed, moved to another
    // parent or place among its siblings, renamed, switched active or inactive, a component
    // attached, removed, enabled or disabled. What is built from the tree (the widgets a touch can hit) is
    // kept until it moves. Process-wide and never reset, so a value once seen never comes back.
    static std::uint64_t TreeVersion() { return treeVersion_; }
    // The same for one root's tree: it moves with every change inside it (an object leaving it
    // counts for it, one arriving for the tree it joins).
    std::uint64_t TreeVersion(const GameObject& root) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*, float);

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    // `where` is the object changed; its root's own count moves too.
    static void TreeChanged(const GameObject* where = nullptr);
    inline static std::uint64_t treeVersion_ = 0;

    GameObject* adopt(std::unique_ptr<GameObject> obj);
    void addRoot(GameObject* obj);
    void removeRoot(GameObject* obj);
    void renamed(GameObject* obj, const std::string& before);
    void unindexName(GameObject* obj, const std::string& name);
    void registerTick(Component* c);
    void unregisterTick(Component* c);
    void queueStart(Component* c);
    void queueDestroy(GameObject* obj, Component* c, float delay);

    // Runs the destroys that are due now (the frame's destroy step).
    void runDestroys();
    void flushStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    // The per-hook lists: a component is in those of its hooks while it is started, enabled and
    // active, kept in attachment order so the calls come in the order they always did.
    struct Listed {
        std::uint64_t seq;
        Component* component;
    };
    struct HookList {
        std::vector<Listed> items;
        std::uint64_t version = 0;  // moves on every change, so a walk knows to find its place again
    };
    void relist(Component* c);
    void setListed(Component* c, bool listed);
    void walk(HookList& list, void (Component::*hook)());
    void broadcastApplicationPause(bool paused);
    void compactTicks();

    void destroyObject(GameObject* obj);
    void destroyComponent(Component* c);
    void freeObject(GameObject* obj);
    // Teardown: frees everything without calling any hook.
    void freeAll();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // Every object by name, so a Find by name looks at the objects of that name only.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::unordered_map<const GameObject*, std::uint64_t> rootVersions_;  // roots changed at least once
    std::vector<Component*> ticks_;  // creation order; null where a component was removed
    std::size_t tickHoles_ = 0;
    std::uint64_t nextTickSeq_ = 1;
    HookList fixedUpdates_, updates_, lateUpdates_;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<PendingDestroy> destroys_;
    bool runningDestroys_ = false;
    int hookDepth_ = 0;  // lifecycle hooks on the stack outside a frame
};

// A Find by name or path whose answer is kept until the tree changes shape (Scene::TreeVersion),
// for code that asks the same question every frame: the answer is the one Find gives.
class FoundByName {
public:
    explicit FoundByName(std::string nameOrPath, bool includeInactive = false)
        : name_(std::move(nameOrPath)), includeInactive_(includeInactive) {}
    GameObject* get();

private:
    std::string name_;
    bool includeInactive_;
    Ref<GameObject> found_;
    std::uint64_t version_ = 0;
    bool known_ = false;
};

}  // namespace hl
