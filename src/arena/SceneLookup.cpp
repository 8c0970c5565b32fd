/*
 * Resolves slash-separated names to scene objects, trying the path as given before a looser search
 * for its first name at any depth. FindBelow does this under one parent; FindPath starts with the
 * global lookup, then goes through the scene's roots and leaves the rest of the path to FindBelow.
 * Both filter through usable(), so an object being destroyed counts as not found.
 */
#include "arena/SceneLookup.h"

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Widgets.h"

namespace hl::SceneLookup {

namespace {
GameObject* usable(GameObject* go) { return go && !go->IsDestroying() ? go : nullptr; }

GameObject* deep(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    Transform* t = root.transform().FindDeep(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

GameObject* FindBelow(GameObject& parent, std::string_view path) {
    Transform* t = parent.transform().Find(path);
    if (!t) {
        // A layout may nest its parts deeper than the path says: its first name anywhere below.
        const std::size_t slash = path.find('/');
        t = parent.transform().FindDeep(path.substr(0, slash));
        // For "Panel/Row/Icon", Panel may lie at any depth, but "Row/Icon" must then match
        // directly from it. Without a slash the deep hit is already the result.
        if (t && slash != std::string_view::npos) t = t->Find(path.substr(slash + 1));
    }
    return usable(t ? &t->gameObject() : nullptr);
}

bool OnClick(GameObject& parent, std::string_view path, std::function<void()> fn) {
    Button* b = GetBelow<Button>(parent, path);
    if (!b) return false;
    b->onClick.AddListener(std::move(fn));
    return true;
}

GameObject* FindPath(std::string_view path) {
    if (GameObject* go = usable(GameObject::Find(path, true))) return go;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : Scene::Current().roots()) {
        GameObject* start = usable(deep(*root, first));
        // One start is tried per root; if it is being destroyed or lacks the rest, the next root
        // gets its turn.
        if (!start) continue;
        if (rest.empty()) return start;
        if (GameObject* hit = FindBelow(*start, rest)) return hit;
    }
    return nullptr;
}

bool SetActive(std::string_view path, bool active) {
    GameObject* go = FindPath(path);
    if (!go) return false;
    go->SetActive(active);
    return true;
}

}  // namespace hl::SceneLookup
