#pragma once
// Touches to widgets. Every frame, right after Input has taken the frame's events, each touch
// that begins is tested against the screen-space canvases front to back: the front-most raycast
// target under it decides. Its nearest Button or Slider (on it or above it) takes the press when
// interactable; a target without one, or with a non-interactable one, just keeps the touch from
// what is behind. A press ends when the finger lifts: a click when it lifts over the same button,
// nothing when the touch is canceled. Touches that began on no target are the game's (aim drag).
// What a touch can hit is kept until the trees holding the canvases change shape (Scene::TreeVersion); the
// rectangles themselves are worked out at each test, as layout fields change freely.
//
// Created by the first Canvas that is enabled; process-wide.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/WidgetWalk.h"

namespace hl {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem& Instance();
    static bool Exists();

    using Item = WidgetItem;
    // The active graphics of the screen-space canvases, back to front: the order the front end
    // draws them in and the reverse of the order touches try them in.
    std::vector<Item> DrawList() const;

    struct Hit {
        GameObject* object = nullptr;     // the front-most raycast target under the point
        Selectable* handler = nullptr;    // its nearest enabled Button or Slider, if any
    };
    Hit Raycast(Vector2 canvasPoint) const;

    // The touch began on a raycast target; false for touches the interface does not know.
    bool IsPointerOverUI(int fingerId) const;
    // The touches that began on no raycast target, in Input's order.
    std::vector<Touch> GameTouches() const;

    // Runs after Input::BeginFrame in the engine's input phase.
    void ProcessTouches();

private:
    friend class Canvas;
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    std::vector<Item> items(WidgetPass pass) const;

    // The widgets of one top screen-space canvas, back to front.
    struct CanvasWidgets {
        Canvas* canvas;
        std::vector<WidgetEntry> entries;
    };
    // The top canvases that are on, in front-to-back order, rebuilt when the tree has changed.
    std::vector<const CanvasWidgets*> screens() const;
    static Hit hitOn(const WidgetEntry& e);

    struct Pointer {
        Ref<Selectable> target;
        bool overUI = false;
    };
    std::vector<Ref<Canvas>> canvases_;
    // The roots above the registered canvases and their tree counts when tree_ was built.
    struct RootSeen {
        Ref<GameObject> root;
        std::uint64_t version;
    };
    bool treeChanged() const;
    mutable std::vector<CanvasWidgets> tree_;
    mutable std::vector<RootSeen> roots_;
    mutable bool treeStale_ = true;
    std::map<int, Pointer> pointers_;
    std::uint64_t hook_ = 0;
};

}  // namespace hl
