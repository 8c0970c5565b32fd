/*
 * Owns the game objects and keeps the raw-pointer indexes over them in step: roots, names and the
 * lists of per-frame hooks. A component gets a sequence number from registerTick(); once
 * flushStarts() has started it, setListed() enters it in the lists that walk() calls in that
 * order. Destroys wait as Ref handles until runDestroys() runs the hooks, empties the handles and
 * then frees the memory. Tree changes move a version counter, which tells FoundByName when its
 * kept answer is stale.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hl {

Scene::Scene() = default;
Scene::~Scene() { freeAll(); }

Scene& Scene::Current() { return Engine::Instance().scene(); }

GameObject* Scene::adopt(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    TreeChanged();
    byName_[raw->name()].push_back(raw);
    // Taken before the push, so it is the slot the object is about to fill; freeObject() uses it
    // to reach the owning pointer without a search.
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(obj));
    roots_.push_back(raw);
    return raw;
}

void Scene::addRoot(GameObject* obj) {
    TreeChanged();
    roots_.push_back(obj);
}

void Scene::removeRoot(GameObject* obj) {
    TreeChanged();
    auto it = std::find(roots_.begin(), roots_.end(), obj);
    if (it != roots_.end()) roots_.erase(it);
}

// The name is passed in because renamed() calls this when the object already carries its new one.
void Scene::unindexName(GameObject* obj, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase(it->second, obj);
    if (it->second.empty()) byName_.erase(it);
}

void Scene::renamed(GameObject* obj, const std::string& before) {
    TreeChanged();  // lookups by name kept across frames ask again
    unindexName(obj, before);
    byName_[obj->name()].push_back(obj);
}

void Scene::registerTick(Component* c) {
    c->tickIndex_ = ticks_.size();
    // The sequence number is not handed out twice and orders the hook lists, while tickIndex_ is
    // just a slot that compactTicks() may renumber.
    c->tickSeq_ = nextTickSeq_++;
    ticks_.push_back(c);
}

void Scene::unregisterTick(Component* c) {
    setListed(c, false);
    if (c->tickIndex_ < ticks_.size() && ticks_[c->tickIndex_] == c) {
        // Nulled rather than erased, so a pause broadcast going through ticks_ by index does not
        // skip the component after it.
        ticks_[c->tickIndex_] = nullptr;
        ++tickHoles_;
    }
}

void Scene::compactTicks() {
    // Closing the holes during a broadcast would shift slots it has yet to reach, so this waits
    // until no iteration is running.
    if (tickHoles_ == 0 || iterating_ > 0) return;
    std::erase(ticks_, nullptr);
    for (size_t i = 0; i < ticks_.size(); ++i) ticks_[i]->tickIndex_ = i;
    tickHoles_ = 0;
}

void Scene::queueStart(Component* c) {
    c->startQueued_ = true;
    pendingStarts_.emplace_back(c);
}

void Scene::flushStarts() {
    // Starts may add components whose Start is then run here too.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component switched off or dying by now leaves the queue unstarted; with startQueued_
        // cleared it can be queued again.
        if (c->started_ || !c->notifiedEnabled_ || c->dying_) continue;
        // Must be set before relist(), which lists nothing that has not started.
        c->started_ = true;
        relist(c);
        c->Start();
    }
    pendingStarts_.clear();
}

void Scene::relist(Component* c) { setListed(c, c->ticks_ && c->started_ && c->notifiedEnabled_); }

void Scene::setListed(Component* c, bool want) {
    if (want == (c->listedIn_ != 0)) return;
    // Leaving goes by the lists it joined: its class's record may have learnt its hooks since.
    const std::uint8_t hooks = want ? c->componentClass().hooks : c->listedIn_;
    c->listedIn_ = want ? hooks : 0;
    for (auto [bit, list] : {std::pair{kHookFixedUpdate, &fixedUpdates_}, std::pair{kHookUpdate, &updates_},
                             std::pair{kHookLateUpdate, &lateUpdates_}}) {
        if (!(hooks & bit)) continue;
        auto& items = list->items;
        // The items are sorted by sequence number, so a component switched back on regains its old
        // place: with 2, 5 and 9 listed, number 7 goes in before 9.
        auto at = std::lower_bound(items.begin(), items.end(), c->tickSeq_,
                                   [](const Listed& e, std::uint64_t seq) { return e.seq < seq; });
        if (want) {
            items.insert(at, Listed{c->tickSeq_, c});
        } else if (at != items.end() && at->component == c) {
            items.erase(at);
        }
        ++list->version;
    }
}

// Visits the list in attachment order. The list may change under the walk: a component that
// leaves before its turn is skipped, one that comes back (or starts) before its turn is called,
// and one attached during the walk waits for the next one.
void Scene::walk(HookList& list, void (Component::*hook)()) {
    ++iterating_;
    // Numbers from here up belong to components attached during this walk. If the next number is 8
    // now, the first newcomer gets 8 and the walk stops on reaching it, as later ones sort behind
    // it.
    const std::uint64_t limit = nextTickSeq_;
    std::uint64_t version = list.version, last = 0;
    std::size_t pos = 0;
    for (;;) {
        if (list.version != version) {
            version = list.version;
            // After a change pos may be off, so the place is found again from the last number
            // called. With 2, 5, 7 listed and 5 running, pos is 2; if 2 leaves, 7 slides to index
            // 1, which is the first entry above 5.
            pos = static_cast<std::size_t>(
                std::upper_bound(list.items.begin(), list.items.end(), last,
                                 [](std::uint64_t seq, const Listed& e) { return seq < e.seq; }) -
                list.items.begin());
        }
        if (pos >= list.items.size()) break;
        const Listed e = list.items[pos++];
        if (e.seq >= limit) break;
        last = e.seq;
        (e.component->*hook)();
    }
    --iterating_;
}

void Scene::runFixedUpdate() { walk(fixedUpdates_, &Component::FixedUpdate); }
void Scene::runUpdate() { walk(updates_, &Component::Update); }
void Scene::runLateUpdate() { walk(lateUpdates_, &Component::LateUpdate); }

void Scene::broadcastApplicationPause(bool paused) {
    ++iterating_;
    ++hookDepth_;
    const size_t n = ticks_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = ticks_[i]; c && c->notifiedEnabled_) c->OnApplicationPause(paused);
    --hookDepth_;
    --iterating_;
}

namespace {
// Whether a comes before b in a depth-first walk over the roots in order.
bool walkedBefore(const GameObject& a, const GameObject& b) {
    // Both chains run from object to root and are compared from the root end. For R/A/X and R/B
    // they part at A and B, whose sibling indexes decide.
    std::vector<const Transform*> pa, pb;
    for (const Transform* t = &a.transform(); t; t = t->parent()) pa.push_back(t);
    for (const Transform* t = &b.transform(); t; t = t->parent()) pb.push_back(t);
    auto ia = pa.rbegin(), ib = pb.rbegin();
    while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == pa.rend()) return ib != pb.rend();  // a is above b
    if (ib == pb.rend()) return false;
    return (*ia)->GetSiblingIndex() < (*ib)->GetSiblingIndex();  // under one parent, or both roots
}
}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
    while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        // The first in a depth-first walk; an inactive object hides itself and all below it.
        auto it = byName_.find(nameOrPath);
        if (it == byName_.end()) return nullptr;
        GameObject* first = nullptr;
        for (GameObject* go : it->second)
            if ((includeInactive || go->activeInHierarchy()) && (!first || walkedBefore(*go, *first))) first = go;
        return first;
    }
    const std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (GameObject* r : roots_) {
        if (r->name() != first) continue;
        // Roots sharing the name are tried in turn. A path such as "Menu/" leaves an empty rest,
        // for which Transform::Find gives null.
        Transform* t = r->transform().Find(rest);
        if (!t) continue;
        if (includeInactive || t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void Scene::TreeChanged(const GameObject* where) {
    ++treeVersion_;
    // The root is found by climbing the parent links as they stand now, so code that moves or
    // frees an object calls this before unlinking it.
    if (where) ++Scene::Current().rootVersions_[&where->transform().root().gameObject()];
}

std::uint64_t Scene::TreeVersion(const GameObject& root) const {
    auto it = rootVersions_.find(&root);
    return it == rootVersions_.end() ? 0 : it->second;
}

GameObject* FoundByName::get() {
    // Both versions start at 0, so known_ is what forces the first lookup. A null answer is kept
    // as well.
    if (!known_ || version_ != Scene::TreeVersion()) {
        found_ = Scene::Current().Find(name_, includeInactive_);
        version_ = Scene::TreeVersion();
        known_ = true;
    }
    return found_.get();
}

void Scene::queueDestroy(GameObject* obj, Component* c, float delay) {
    double due = -std::numeric_limits<double>::infinity();
    // A delay that is zero, negative or not finite stays at minus infinity and is due at the next
    // run; 0.5 asked at frame time 10 is due at 10.5.
    if (std::isfinite(delay) && delay > 0.0f) due = Engine::Instance().frameTime() + delay;
    if (obj) obj->destroyQueued_ = true;
    if (c) c->destroyQueued_ = true;
    destroys_.push_back({Ref<GameObject>(obj), Ref<Component>(c), due});
}

void Scene::UnloadNonPersistent() {
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (!r->persistent_) queueDestroy(r, nullptr, 0.0f);
    if (!Engine::Instance().inFrame() && hookDepth_ == 0) runDestroys();
}

void Scene::runDestroys() {
    if (runningDestroys_) return;  // the running step picks up what its hooks queue
    runningDestroys_ = true;
    const double now = Engine::Instance().frameTime();
    // Hooks may destroy more; bounded so a hook that always does cannot hang the frame.
    for (int pass = 0; pass < 64; ++pass) {
        // Due entries are moved out to a local vector first, because the hooks called below may
        // push onto destroys_.
        std::vector<PendingDestroy> due;
        auto keep = std::stable_partition(destroys_.begin(), destroys_.end(),
                                          [now](const PendingDestroy& d) { return d.due > now; });
        due.assign(std::make_move_iterator(keep), std::make_move_iterator(destroys_.end()));
        destroys_.erase(keep, destroys_.end());
        if (due.empty()) break;
        for (const PendingDestroy& d : due) {
            // An object queued twice is destroyed once: the first destroy empties its handles, so
            // the second entry yields null.
            if (GameObject* go = d.object.get())
                destroyObject(go);
            else if (Component* c = d.component.get())
                destroyComponent(c);
        }
    }
    // Entries whose object went away (destroyed with a parent, or recycled) are dropped.
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object.alive() && !d.component.alive(); });
    runningDestroys_ = false;
}

void Scene::destroyObject(GameObject* root) {
    // Nothing is freed while hooks run, so raw pointers stay valid until the free below.
    std::vector<GameObject*> order;
    auto gather = [&order](auto& self, GameObject* go) -> void {
        // An object already marked is not added again, but its children are still visited, which
        // is how the repeat calls below find newcomers.
        if (!go->dying_) {
            go->dying_ = true;
            go->destroyQueued_ = true;
            for (auto& c : go->components_) c->dying_ = true;
            order.push_back(go);
        }
        for (Transform* c : go->transform().children()) self(self, &c->gameObject());
    };
    gather(gather, root);

    ++hookDepth_;
    size_t notified = 0;
    // Works in rounds. With three objects gathered, indexes 0 to 2 get their hooks; a child
    // attached meanwhile becomes index 3 and has its turn in the next round. The loop ends when a
    // round adds nothing.
    while (notified < order.size()) {
        const size_t end = order.size();
        for (size_t i = notified; i < end; ++i) order[i]->syncComponents();
        for (size_t i = notified; i < end; ++i) {
            auto& comps = order[i]->components_;
            for (size_t k = 0; k < comps.size(); ++k) {
                Component* c = comps[k].get();
                if (c->awake_ && c->ticks_ && !c->destroyNotified_) {
                    c->destroyNotified_ = true;
                    c->OnDestroy();
                }
            }
        }
        notified = end;
        // Anything attached below a dying object meanwhile goes with it.
        for (size_t i = 0; i < end; ++i) gather(gather, order[i]);
    }
    --hookDepth_;

    // Every handle goes empty at once, then the memory goes, children before parents.
    for (GameObject* go : order) {
        for (auto& c : go->components_) c->ReleaseRefSlot();
        go->ReleaseRefSlot();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) freeObject(*it);
}

void Scene::freeObject(GameObject* go) {
    // Comes before any unlinking, since it climbs to the root. Parents are still there to climb
    // through because children are freed first.
    TreeChanged(go);
    unindexName(go, go->name());
    Transform& t = go->transform();
    if (Transform* p = t.parent_) {
        // A dying parent clears its whole child list in its own turn; a living one must lose this
        // pointer now.
        if (!p->gameObject().dying_) {
            auto& sib = p->children_;
            sib.erase(std::find(sib.begin(), sib.end(), &t));
        }
    } else {
        removeRoot(go);
    }
    t.parent_ = nullptr;
    t.children_.clear();
    rootVersions_.erase(go);  // a later object at this address starts its own count
    for (auto& c : go->components_)
        if (c->ticks_) unregisterTick(c.get());
    const size_t idx = go->sceneIndex_;
    std::unique_ptr<GameObject> doomed = std::move(objects_[idx]);
    // The last object fills the gap: freeing slot 1 of 5 moves slot 4 into 1 and updates its
    // sceneIndex_. Hence objects_ does not stay in creation order.
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->sceneIndex_ = idx;
    }
    objects_.pop_back();
    doomed.reset();
}

void Scene::destroyComponent(Component* c) {
    GameObject& go = c->gameObject();
    // With the whole object dying, destroyObject() deals with its components.
    if (go.dying_ || c->dying_) return;
    c->dying_ = true;
    ++hookDepth_;
    go.syncComponent(*c);
    if (c->awake_ && !c->destroyNotified_) {
        c->destroyNotified_ = true;
        c->OnDestroy();
    }
    --hookDepth_;
    c->ReleaseRefSlot();
    TreeChanged(&go);
    unregisterTick(c);
    auto& comps = go.components_;
    // Looked up after OnDestroy(), which may have changed the vector. The erase frees c.
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Scene::freeAll() {
    for (auto& go : objects_) {
        for (auto& c : go->components_) c->ReleaseRefSlot();
        go->ReleaseRefSlot();
    }
    roots_.clear();
    byName_.clear();
    rootVersions_.clear();
    ticks_.clear();
    tickHoles_ = 0;
    for (HookList* l : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        l->items.clear();
        ++l->version;
    }
    pendingStarts_.clear();
    destroys_.clear();
    // Last, because the lists cleared above hold raw pointers into these objects.
    objects_.clear();
}

}  // namespace hl
