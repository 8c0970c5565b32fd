/*
 * Builds GameObjects around their built-in Transform, searches the tree by tag and turns changes
 * of active state, enabled state and attachment into Awake, OnEnable and OnDisable calls.
 * SetActive, AddComponent and Component::SetEnabled lead to syncComponent, which compares what a
 * component was last told with what holds now and calls the hook for the difference. Those hooks
 * run game code that may change the tree, so a walk that calls them works on Refs collected
 * beforehand. Ownership, name lookup and the start and destroy queues are left to the current
 * Scene.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace hl {
namespace {
// Counts lifecycle hooks on the stack, so an unload asked for from inside one is deferred.
struct HookScope {
    int& depth;
    explicit HookScope(int& d) : depth(d) { ++depth; }
    ~HookScope() { --depth; }
};

// ClassOf keeps one record per exact type, so comparing a record's address with this one
// identifies a Transform without a cast.
detail::ComponentClass& transformClass() {
    static detail::ComponentClass& k = detail::ClassOf(typeid(Transform));
    return k;
}

void collectPreOrder(GameObject& go, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&go);
    for (Transform* c : go.transform().children()) collectPreOrder(c->gameObject(), out);
}
}  // namespace

// Attaches the Transform by hand because AddComponent refuses one. It is marked awake and notified
// from the outset, as syncComponent passes over it.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner_ = this;
    t->class_ = &transformClass();
    t->ticks_ = false;
    t->awake_ = true;
    t->notifiedEnabled_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    GameObject* go = Scene::Current().adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    if (parent) go->transform_->SetParent(parent->transform_, false);
    return go;
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string before = std::exchange(name_, std::move(name));
    Scene::Current().renamed(this, before);
}

GameObject* GameObject::Find(std::string_view nameOrPath, bool includeInactive) {
    return Scene::Current().Find(nameOrPath, includeInactive);
}

namespace {
// An inactive object hides its whole subtree, even children whose own switch is on.
void collectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    if (!go.activeInHierarchy() || (firstOnly && !out.empty())) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (Transform* c : go.transform().children()) collectTagged(c->gameObject(), tag, out, firstOnly);
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : Scene::Current().roots()) {
        collectTagged(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* r : Scene::Current().roots()) collectTagged(*r, tag, out, false);
    return out;
}

// Under an inactive parent, switching a child on changes activeSelf_ but leaves activeInHierarchy_
// false, so no hook runs until the parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    Scene::TreeChanged(this);
    std::vector<Ref<GameObject>> nodes;
    collectPreOrder(*this, nodes);
    // Flags first, so hooks see a consistent tree; parents come before their children.
    for (const auto& r : nodes) {
        GameObject& n = *r;
        const Transform* p = n.transform_->parent();
        n.activeInHierarchy_ = n.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    }
    // A hook run for an earlier node may have destroyed this one; its Ref then gives null and it
    // is skipped.
    for (const auto& r : nodes)
        if (GameObject* n = r.get()) n->syncComponents();
}

void GameObject::syncComponents() {
    const Ref<GameObject> self(this);
    // Goes by index because a hook may add components and reallocate the vector.
    for (size_t i = 0; i < components_.size() && self.alive(); ++i) syncComponent(*components_[i]);
}

// Awake depends on the object being active, not on enabled_: a disabled component in an active
// object gets Awake but no OnEnable.
void GameObject::syncComponent(Component& c) {
    if (!c.ticks_) return;  // the Transform has no hooks
    Scene& scene = Scene::Current();
    const Ref<Component> alive(&c);
    const bool objectActive = activeInHierarchy_ && !dying_;
    if (!c.awake_ && objectActive && !c.dying_) {
        // Set before the call, so a SetEnabled inside Awake, which comes back here, cannot run
        // Awake twice.
        c.awake_ = true;
        HookScope hs(scene.hookDepth_);
        c.Awake();
        if (!alive.alive()) return;
    }
    // Re-read: Awake may have switched things.
    const bool want = c.awake_ && c.enabled_ && activeInHierarchy_ && !dying_ && !c.dying_;
    if (want == c.notifiedEnabled_) return;
    // Stored before the hook runs: if OnEnable calls SetEnabled(false), the nested call finds true
    // against a wanted false and calls OnDisable.
    c.notifiedEnabled_ = want;
    scene.relist(&c);
    HookScope hs(scene.hookDepth_);
    if (want) {
        if (!c.started_ && !c.startQueued_) scene.queueStart(&c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, const nlohmann::json* fields) {
    if (!c) return nullptr;
    if (&c->componentClass() == &transformClass()) {
        LogSystem::Logger::Error("AddComponent: " + name_ + " already has a Transform");
        return nullptr;
    }
    Component* raw = c.get();
    Scene::TreeChanged(this);
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Scene::Current().registerTick(raw);
    // Fields are read before the sync, since that may run Awake at once.
    if (fields) raw->Deserialize(*fields);
    syncComponent(*raw);
    return raw;
}

void GameObject::BumpLife() {
    std::vector<Ref<GameObject>> nodes;
    collectPreOrder(*this, nodes);
    for (const auto& r : nodes) {
        GameObject& n = *r;
        for (auto& c : n.components_) {
            c->BumpRefLife();
            c->destroyQueued_ = false;
        }
        n.destroyQueued_ = false;  // a destroy asked for in the earlier life is dropped with its Refs
        n.BumpRefLife();
    }
}

bool GameObject::IsDestroying() const {
    // Ancestors count, so a child of a queued parent reports true with its own flags clear.
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject().destroyQueued_ || t->gameObject().dying_) return true;
    return false;
}

EventBus& GameObject::Events() {
    if (!events_) events_ = std::make_unique<EventBus>();
    return *events_;
}

// Without an engine no object exists (a destructor running at teardown must not start a new one).
void Destroy(GameObject* obj, float delay) {
    if (obj && Engine::Exists()) Scene::Current().queueDestroy(obj, nullptr, delay);
}

void Destroy(Component* component, float delay) {
    if (!component || !Engine::Exists()) return;
    if (ComponentCast<Transform>(component)) {
        LogSystem::Logger::Error("Destroy: a Transform goes only with its GameObject (" +
                                 component->gameObject().name() + ")");
        return;
    }
    Scene::Current().queueDestroy(nullptr, component, delay);
}

void DontDestroyOnLoad(GameObject* obj) {
    // Marks the topmost ancestor, so a call on a child covers the tree it hangs in at that moment.
    if (obj) obj->transform().root().gameObject().persistent_ = true;
}

}  // namespace hl
