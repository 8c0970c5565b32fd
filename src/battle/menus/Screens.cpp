/*
 * Keeps the list of open screens and boards of a scene and brings the picture in line with it. The
 * functions in Screens look up the scene's ScreenStack and pass the call on. The stack's open_
 * runs back to front, and Open, Close, Front and LateUpdate call Refresh, which drops what other
 * code hid, numbers the canvases and sets the top bar. Openers' callbacks run after the list has
 * been changed, since they may open or close screens themselves.
 */
#include "battle/menus/Screens.h"

#include <utility>

#include "arena/SceneLookup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {

constexpr std::string_view kRootName = "ScreenRoot";

ScreenInfo::Kind KindOf(GameObject& go) {
    const ScreenInfo* info = go.GetComponent<ScreenInfo>();
    return info ? info->kind : ScreenInfo::Kind::Screen;
}

bool WantsTopBar(GameObject& go) {
    const ScreenInfo* info = go.GetComponent<ScreenInfo>();
    return !info || info->topBar;
}

GameObject* ChildNamed(GameObject& parent, std::string_view name) {
    for (Transform* child : parent.transform().children()) {
        GameObject& go = child->gameObject();
        // An object on its way out still bears its name; skipping it makes Open build a fresh one.
        if (go.name() == name && !go.IsDestroying()) return &go;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- ScreenInfo

void ScreenInfo::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    std::string k;
    if (r.Read("kind", k)) kind = k == "board" ? Kind::Board : Kind::Screen;
    r.Read("topBar", topBar);
    r.Read("back", back);
}

void ScreenInfo::Awake() {
    std::size_t at = 0;
    while (at < back.size()) {
        // "a,,b/c" gives "a" and "b/c": the empty part between the commas is skipped, and the last
        // part ends at the string's end, which puts at past it and stops the loop.
        std::size_t end = back.find(',', at);
        if (end == std::string::npos) end = back.size();
        const std::string path = back.substr(at, end - at);
        at = end + 1;
        if (path.empty()) continue;
        if (!SceneLookup::OnClick(gameObject(), path, [this] { Screens::Close(gameObject()); }))
            LogSystem::Logger::Warning(gameObject().name() + ": no back button " + path);
    }
}

// ---------------------------------------------------------------- ScreenStack

void ScreenStack::LateUpdate() { Refresh(); }

void ScreenStack::Refresh() {
    // Hidden or destroyed by other code: closed, their openers told so.
    std::vector<Answer> dropped;
    for (auto it = open_.begin(); it != open_.end();) {
        GameObject* go = it->object.get();
        if (go && !go->IsDestroying() && go->activeSelf()) {
            ++it;
            continue;
        }
        dropped.push_back(std::move(it->answer));
        it = open_.erase(it);
    }
    // Screens and boards are numbered apart. With a screen, a board and a second screen open in
    // that order they get 10, 40 and 11, the top bar 30. The last screen in the list decides the
    // bar; boards leave it alone, and with no screen open it shows.
    int screens = 0, boards = 0;
    bool topBar = true;
    for (const Entry& e : open_) {
        GameObject& go = *e.object.get();
        const bool board = KindOf(go) == ScreenInfo::Kind::Board;
        if (!board) topBar = WantsTopBar(go);
        if (Canvas* canvas = go.GetComponent<Canvas>())
            canvas->sortingOrder = board ? kBoardOrder + boards++ : kScreenOrder + screens++;
    }
    if (GameObject* bar = ChildNamed(gameObject(), kTopBar)) {
        if (bar->activeSelf() != topBar) bar->SetActive(topBar);
        if (Canvas* canvas = bar->GetComponent<Canvas>()) canvas->sortingOrder = kTopBarOrder;
    }
    // Called last and from a local list: an answer may open or close screens and so change open_.
    for (Answer& a : dropped)
        if (a) a({});
}

GameObject* ScreenStack::Open(std::string_view path, const std::string& arg, Answer answer) {
    const std::string_view name = Screens::NameOf(path);
    GameObject* screen = ChildNamed(gameObject(), name);
    if (!screen) {
        screen = PrefabCache::Instantiate(path, &gameObject());
        if (!screen) return nullptr;
        screen->SetName(std::string(name));
    }
    // Opened again: it comes to the front, and its earlier opener hears it closed.
    Answer previous;
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (it->object.get() == screen) {
            previous = std::move(it->answer);
            open_.erase(it);
            break;
        }
    // Must come before Refresh, which drops inactive entries and would throw the new one out at
    // once.
    screen->SetActive(true);
    open_.push_back({Ref<GameObject>(screen), std::string(path), std::move(answer)});
    Refresh();
    if (previous) previous({});
    screen->Events().send<Screens::Opened>(arg);
    return screen;
}

bool ScreenStack::Close(GameObject& screen, const std::string& answer) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->object.get() != &screen) continue;
        // The entry leaves the list before the object is hidden. Hiding may run code that closes
        // the screen again; it then finds no entry, so the opener hears one answer, and Refresh
        // does not report it dropped.
        Answer a = std::move(it->answer);
        open_.erase(it);
        screen.SetActive(false);
        Refresh();
        if (a) a(answer);
        return true;
    }
    return false;
}

GameObject* ScreenStack::Front() {
    Refresh();
    return open_.empty() ? nullptr : open_.back().object.get();
}

// ---------------------------------------------------------------- Screens

namespace Screens {

std::string_view NameOf(std::string_view path) {
    // "mainUI/ShopScreen" gives "ShopScreen"; a path without a slash is the name itself.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

ScreenStack* Stack(bool make) {
    if (!Engine::Exists()) return nullptr;
    for (GameObject* root : Engine::Instance().scene().roots()) {
        if (root->IsDestroying()) continue;
        if (ScreenStack* s = root->GetComponent<ScreenStack>()) return s;
    }
    return make ? GameObject::Create(std::string(kRootName))->AddComponent<ScreenStack>() : nullptr;
}

GameObject* Open(std::string_view path, const std::string& arg, Answer answer) {
    return Stack()->Open(path, arg, std::move(answer));
}

bool Close(GameObject& screen, const std::string& answer) {
    // Looks without making: closing must not leave an empty root in a scene that never opened a
    // screen.
    ScreenStack* s = Stack(false);
    if (s && s->Close(screen, answer)) return true;
    // Not one of the stack's (shown by other code): hidden all the same.
    screen.SetActive(false);
    return false;
}

bool Back() {
    GameObject* front = Front();
    return front && Close(*front);
}

GameObject* Find(std::string_view pathOrName) {
    ScreenStack* s = Stack(false);
    if (!s) return nullptr;
    // May run openers' callbacks, for entries that other code has hidden since the last Refresh.
    s->Refresh();
    const std::string_view name = NameOf(pathOrName);
    for (const ScreenStack::Entry& e : s->Entries())
        if (GameObject* go = e.object.get(); go && (e.path == pathOrName || go->name() == name)) return go;
    return nullptr;
}

GameObject* Front() {
    ScreenStack* s = Stack(false);
    return s ? s->Front() : nullptr;
}

}  // namespace Screens
}  // namespace hl
