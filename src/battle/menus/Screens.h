#pragma once
// The screens and boards between battles, and the road back through them.
//
// A screen fills the canvas (the level screen, weapons, the shop); a board is a pop-up over
// whatever shows (settings, energy, a purchase's result). Both are UI prefabs, opened by their
// resource path with an argument for their behaviour and, for a board, a callback for its answer:
//
//     Screens::Open("mainUI/ShopScreen", "diamond");
//     Screens::Open("common/BuyEnergyBoard", {}, [](const std::string& answer) { ... });
//
// The prefab's root carries a ScreenInfo (written by tools/make_screens.py): "kind" is "screen" or
// "board", "topBar" whether the top bar shows over the screen, "back" the paths (comma-separated,
// below the root) of the buttons that close it. A prefab without one opens as a screen with the
// top bar and no back button of its own.
//
// Open puts the prefab's object (made under the scene's screen root on first use, named after the
// last part of its path, shown again later) in front of everything open: screens above the menu,
// the top bar above the front-most screen when it wants it, boards above all. Behaviour on the
// root hears each opening on its object's own bus:
//
//     gameObject().Events().listen<Screens::Opened>([this](const std::string& arg) { ... });
//
// Closing: a back button, Esc (which taps the front-most "closeButton" or "BackBtn"), Back() for
// the front-most, Close(object, answer) for one; code that hides a screen itself closes it too.
// The opener's callback gets the answer once however often the board is closed ("" when it closed
// without one). Screens belong to their scene: the menu's root holds the menu's, other scenes get
// a root when something first opens there, and a scene change drops them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class GameObject;

// How a prefab opens (see above).
class ScreenInfo : public Component {
public:
    enum class Kind { Screen, Board };
    Kind kind = Kind::Screen;
    bool topBar = true;
    std::string back;  // comma-separated paths below the root

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
};

// The screens open in a scene, back to front; on the scene's screen root.
class ScreenStack : public Component {
public:
    // The object the menu's top bar sits on, below the root.
    static constexpr std::string_view kTopBar = "TopBar";
    static constexpr int kScreenOrder = 10;  // canvases of screens count up from here
    static constexpr int kTopBarOrder = 30;
    static constexpr int kBoardOrder = 40;   // and boards from here

    using Answer = std::function<void(const std::string&)>;
    struct Entry {
        Ref<GameObject> object;
        std::string path;
        Answer answer;
    };

    void LateUpdate() override;

    GameObject* Open(std::string_view path, const std::string& arg, Answer answer);
    // Closes it (hides it) and gives its opener the answer, once. False when it was not open.
    bool Close(GameObject& screen, const std::string& answer);
    // The front-most open one; null when only the menu shows.
    GameObject* Front();
    const std::vector<Entry>& Entries() const { return open_; }
    // Drops what was hidden or destroyed behind the stack's back, then orders the canvases and
    // shows or hides the top bar.
    void Refresh();

private:
    std::vector<Entry> open_;
};

namespace Screens {

using Opened = Event<"ScreenOpened", void(const std::string&)>;
using Answer = ScreenStack::Answer;

// The shown object; null (the reason logged) when the prefab cannot be made.
GameObject* Open(std::string_view path, const std::string& arg = {}, Answer answer = nullptr);
bool Close(GameObject& screen, const std::string& answer = {});
// Closes the front-most one; false when only the menu shows.
bool Back();
// The open object made from that prefab path (or named so); null when it is not open.
GameObject* Find(std::string_view pathOrName);
GameObject* Front();
// The scene's stack: the root's (made when `make`), or null.
ScreenStack* Stack(bool make = true);
// The object name a prefab path gives: its last part.
std::string_view NameOf(std::string_view path);

}  // namespace Screens
}  // namespace hl
