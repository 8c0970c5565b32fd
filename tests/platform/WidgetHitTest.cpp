/*
 * Checks which widget a touch reaches and what that touch then causes. The fixture writes a prefab
 * as JSON, instantiates it and has its buttons note press, release and click in one journal. Tests
 * push touch events and run a frame, or ask the UI system directly with Raycast. A raycast result
 * has two sides used here: object is what was touched, and handler is the widget that reacts to
 * it. The tests at the end compare touches with the draw list, and repeat raycasts while the tree
 * and its fields change.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SceneAssets.h"
#include "platform/input/Input.h"
#include "platform/scene/PrefabCache.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::SceneAssetsTest;
using Journal = std::vector<std::string>;

namespace {
// Rectangles are placed from the canvas's top-left corner: "at": [x, y] and "size": [w, h].
std::string Widget(const std::string& name, Vector2 at, Vector2 size, const std::string& components,
                   const std::string& extra = "") {
    // Builds one JSON object. The components argument is a bare list that gets its comma here,
    // while extra goes in after the closing bracket of the list and must therefore start with its
    // own comma, as the "children" of "labelled" do.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "sizeDelta": [)" + std::to_string(size.x) +
           ", " + std::to_string(size.y) + "]}" + (components.empty() ? "" : ", " + components) + "]" + extra + "}";
}
const std::string kButton = R"({"type": "Image"}, {"type": "Button"})";

// Two canvases; the one made first sorts in front.
std::string Screen() {
    // Shares its rectangle with "bottom" on the other canvas, so a touch there is decided by the
    // canvases' sorting order alone.
    const std::string front = Widget("top", {1000, 600}, {100, 50}, kButton);
    // Within a canvas, later siblings lie in front. "back" spans x 540 to 740 and "front" 640 to
    // 840, so they overlap from 640 to 740. "hiddenBtn" comes after "under" on the same rectangle
    // and would take its touches if inactive objects counted. "blocker" is an image without a
    // button, placed over "blocked".
    const std::string main =
        Widget("back", {540, 310}, {200, 100}, kButton) + ", " +
        Widget("front", {640, 310}, {200, 100}, kButton) + ", " +
        Widget("locked", {10, 10}, {100, 50}, R"({"type": "Image"}, {"type": "Button", "interactable": false})") + ", " +
        Widget("under", {10, 100}, {100, 50}, kButton) + ", " +
        R"({"name": "hidden", "active": false, "children": [)" + Widget("hiddenBtn", {10, 100}, {100, 50}, kButton) + "]}, " +
        Widget("blocked", {300, 600}, {200, 100}, kButton) + ", " +
        Widget("blocker", {300, 600}, {200, 100}, R"({"type": "Image"})") + ", " +
        Widget("labelled", {900, 100}, {200, 100}, kButton,
               R"(, "children": [)" + Widget("icon", {0, 0}, {50, 50}, R"({"type": "Image", "sprite": "star"})") + ", " +
                   Widget("caption", {0, 0}, {200, 100}, R"({"type": "Text", "text": "GO"})") + "]") +
        ", " + Widget("bottom", {1000, 600}, {100, 50}, kButton) + ", " +
        Widget("slider", {100, 500}, {200, 20}, R"({"type": "Image"}, {"type": "Slider", "maxValue": 10, "wholeNumbers": true})");
    return R"({"name": "ui", "children": [
        {"name": "overlay", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [)" + front + R"(]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + main + "]}]}";
}

const Vector2 kBack{560, 360};       // in "back" only
const Vector2 kBoth{700, 360};       // in "back" and "front"
const Vector2 kOutside{100, 700};    // on no widget
const Vector2 kLocked{50, 30};
const Vector2 kUnder{50, 120};
const Vector2 kBlocked{400, 650};
// Inside the icon, which covers 900 to 950 by 100 to 150 because children are placed from their
// parent's corner.
const Vector2 kIcon{920, 120};
const Vector2 kCaption{1050, 180};   // on the caption only, which takes no touches
const Vector2 kTopBottom{1050, 625};

// Gives each test the same screen, with listeners on its buttons that write "name.event" into the
// journal. The order of entries shows the order of callbacks, across buttons too.
class WidgetHitTest : public SceneAssetsTest {
protected:
    void SetUp() override {
        SceneAssetsTest::SetUp();
        WritePrefab("ui/screen", Screen());
        ui_ = PrefabCache::Instantiate("ui/screen");
        // Stops the set-up here on a failed load, before ui_ is dereferenced.
        ASSERT_NE(ui_, nullptr);
        // Inactive buttons are included, so a press that wrongly reached "hiddenBtn" would show up
        // in the journal.
        for (Button* b : ui_->GetComponentsInChildren<Button>(true)) {
            const std::string n = b->gameObject().name();
            b->onPress.AddListener([this, n] { journal_.push_back(n + ".press"); });
            b->onRelease.AddListener([this, n] { journal_.push_back(n + ".release"); });
            b->onClick.AddListener([this, n] { journal_.push_back(n + ".click"); });
        }
    }
public:
    // Public because the cases call it through a WidgetHitTest reference, and a test's derived
    // class may not reach a protected member that way. The path starts below the prefab's root and
    // must exist, since the result of Find is used without a test. Inactive objects on the way are
    // no obstacle.
    template <class T>
    T* Get(const std::string& path) {
        return ui_->transform().Find(path)->gameObject().GetComponent<T>();
    }
protected:
    // Queues the events, then runs one frame of a sixtieth of a second, so events passed together
    // are handled in the same frame. An empty list just lets a frame pass.
    static void Frame(std::vector<InputEvent> events) {
        for (auto& e : events) Input::Push(e);
        Step(1, 1.0f / 60);
    }

    GameObject* ui_ = nullptr;
    Journal journal_;
};
}  // namespace

// A button hears a press when a touch begins on it, and a release when that touch ends. A click
// follows the release if the finger lifts over the same button while it can still be used.
TEST_F(WidgetHitTest, TouchesPressReleaseAndClickByTheRules) {
    using E = InputEvent;
    struct Case {
        const char* what;
        std::function<void(WidgetHitTest&)> play;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"a tap (down and up between two frames)", [](auto&) { Frame({E::Down(0, kBack), E::Up(0, kBack)}); Frame({}); },
         {"back.press", "back.release", "back.click"}},
        {"released outside", [](auto&) { Frame({E::Down(0, kBack)}); Frame({E::Up(0, kOutside)}); },
         {"back.press", "back.release"}},
        {"pressed outside, released inside", [](auto&) { Frame({E::Down(0, kOutside)}); Frame({E::Up(0, kBack)}); }, {}},
        {"slid out and back in", [](auto&) {
             // Leaving the button does not end the press. The journal shows one press and one
             // release, and the click is decided by where the finger lifts, not by the path it
             // took.
             Frame({E::Down(0, kBack)});
             Frame({E::Move(0, kOutside)});
             Frame({E::Move(0, kBack)});
             Frame({E::Up(0, kBack)});
         }, {"back.press", "back.release", "back.click"}},
        {"overlapping: the front-most", [](auto&) { Frame({E::Down(0, kBoth)}); Frame({E::Up(0, kBoth)}); },
         {"front.press", "front.release", "front.click"}},
        {"higher sorting order beats later creation", [](auto&) { Frame({E::Down(0, kTopBottom)}); Frame({E::Up(0, kTopBottom)}); },
         {"top.press", "top.release", "top.click"}},
        {"non-interactable: no press", [](auto&) { Frame({E::Down(0, kLocked)}); Frame({E::Up(0, kLocked)}); }, {}},
        {"an inactive button is not there", [](auto&) { Frame({E::Down(0, kUnder)}); Frame({E::Up(0, kUnder)}); },
         {"under.press", "under.release", "under.click"}},
        {"an image in front blocks", [](auto&) { Frame({E::Down(0, kBlocked)}); Frame({E::Up(0, kBlocked)}); }, {}},
        {"a child image belongs to its button", [](auto&) { Frame({E::Down(0, kIcon)}); Frame({E::Up(0, kIcon)}); },
         {"labelled.press", "labelled.release", "labelled.click"}},
        {"a caption takes no touches", [](auto&) { Frame({E::Down(0, kCaption)}); Frame({E::Up(0, kCaption)}); },
         {"labelled.press", "labelled.release", "labelled.click"}},
        {"a canceled touch", [](auto&) { Frame({E::Down(0, kBack)}); Frame({E::Cancel(0)}); }, {"back.press", "back.release"}},
        {"made non-interactable while held", [](WidgetHitTest& t) {
             Frame({E::Down(0, kBack)});
             // The held button still gets its release, so it is not left pressed, but no click
             // follows. It is made interactable again for the cases after this one, which use the
             // same screen.
             t.Get<Button>("Canvas/back")->SetInteractable(false);
             Frame({E::Up(0, kBack)});
             t.Get<Button>("Canvas/back")->SetInteractable(true);
         }, {"back.press", "back.release"}},
        {"hidden while held", [](WidgetHitTest& t) {
             Frame({E::Down(0, kBack)});
             t.Get<Button>("Canvas/back")->gameObject().SetActive(false);
             Frame({E::Up(0, kBack)});
             t.Get<Button>("Canvas/back")->gameObject().SetActive(true);
         }, {"back.press", "back.release"}},
        {"two fingers on two buttons", [](auto&) {
             // Each finger keeps its own pressed button: lifting finger 1 clicks "under" while
             // finger 0 still holds "back".
             Frame({E::Down(0, kBack), E::Down(1, kUnder)});
             Frame({E::Up(1, kUnder)});
             Frame({E::Up(0, kBack)});
         }, {"back.press", "under.press", "under.release", "under.click", "back.release", "back.click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal_.clear();
        c.play(*this);
        // One more empty frame, so that a callback arriving late is still counted against the case
        // that caused it.
        Frame({});
        EXPECT_EQ(journal_, c.expected);
    }
}

TEST_F(WidgetHitTest, OnlyTouchesThatBeganOffTheInterfaceAreTheGames) {
    using E = InputEvent;
    // One finger starts off the interface and three on it: on a button, on a locked button, and on
    // a plain image over a button. The last two press nothing but still belong to the interface.
    Frame({E::Down(0, kOutside), E::Down(1, kBack), E::Down(2, kLocked), E::Down(3, kBlocked)});
    Frame({E::Move(0, kBack), E::Move(1, kOutside)});  // where a drag goes later does not matter
    const auto game = UISystem::Instance().GameTouches();
    ASSERT_EQ(game.size(), 1u);
    EXPECT_EQ(game[0].fingerId, 0);
    // The second frame moved finger 0 onto a button, and it stays a game touch, now in the Moved
    // phase.
    EXPECT_EQ(game[0].phase, TouchPhase::Moved);
    EXPECT_FALSE(UISystem::Instance().IsPointerOverUI(0));
    for (int f : {1, 2, 3}) EXPECT_TRUE(UISystem::Instance().IsPointerOverUI(f)) << f;
}

TEST_F(WidgetHitTest, DraggingASliderSetsItsValue) {
    using E = InputEvent;
    auto* slider = Get<Slider>("Canvas/slider");
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The slider runs from x 100 to 300 for values 0 to 10, so 150 is a quarter of the way and
    // gives 2.5 before rounding.
    Frame({E::Down(0, {150, 510})});
    // The touch stays with the slider although it has left its rectangle, and the value stops at
    // the maximum of 10. The next move, left of the start, stops at 0.
    Frame({E::Move(0, {400, 700})});  // past the right end, off the slider
    Frame({E::Move(0, {50, 510})});
    Frame({E::Up(0, {50, 510})});
    // Three entries for four events: the finger lifts where it last was, so the value does not
    // change and no further callback comes.
    EXPECT_EQ(heard, (std::vector<float>{3, 10, 0}));  // 2.5 rounds to 3

    slider->SetInteractable(false);
    // On a usable slider this point would be 7.5, well away from the 0 that has to stay.
    Frame({E::Down(0, {250, 510})});
    Frame({E::Up(0, {250, 510})});
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(WidgetHitTest, AWorldCanvasTakesNoTouches) {
    GameObject* plate = GameObject::Create("plate");
    plate->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::World;
    plate->AddComponent<RectTransform>();  // 100 x 100 around its origin
    GameObject* b = GameObject::Create("plateButton", plate);
    b->AddComponent<Image>();
    b->AddComponent<Button>();  // fills the plate
    // No widget of the screen reaches this point, the nearest starting at (10, 10), so a handler
    // here could come from the plate alone.
    EXPECT_EQ(UISystem::Instance().Raycast({5, 5}).handler, nullptr);  // on the plate, were it on screen
    EXPECT_EQ(UISystem::Instance().Raycast(kBack).handler, Get<Button>("Canvas/back"));
}

TEST_F(WidgetHitTest, AClickMayChangeTheSceneWithoutPullingTheButtonFromUnderItself) {
    WriteScene("Next", R"({"objects": [{"name": "next"}]})");
    auto* back = Get<Button>("Canvas/back");
    // Starts as a value the call is not expected to return, so Pending must come from LoadScene
    // itself.
    SceneLoadStatus status = SceneLoadStatus::Canceled;
    bool stillThere = false;
    back->onClick.AddListener([&] { status = SceneManager::LoadScene("Next").status; });
    // Runs after the listener that asks for the new scene, and so shows that the old tree is still
    // whole while the click is being delivered.
    back->onClick.AddListener([&] { stillThere = GameObject::Find("ui/Canvas/back") != nullptr; });
    back->Click();  // outside a frame, as a test or the bot may
    EXPECT_EQ(status, SceneLoadStatus::Pending);
    EXPECT_TRUE(stillThere);
    // The pending load is carried out by the next frame, which removes the old screen and brings
    // in the new objects.
    Step(1);
    EXPECT_EQ(GameObject::Find("ui"), nullptr);
    EXPECT_NE(GameObject::Find("next"), nullptr);
}

// Drawing and touches take one walk: at every point the touch lands on the front-most drawn
// widget that takes touches there, and nothing hidden is drawn.
TEST_F(WidgetHitTest, ATouchLandsOnTheFrontMostDrawnTarget) {
    const UISystem& ui = UISystem::Instance();
    // The list runs from back to front, which is why the search below reads it in reverse.
    const std::vector<UISystem::Item> drawn = ui.DrawList();
    for (const UISystem::Item& item : drawn) {
        EXPECT_TRUE(item.object->activeInHierarchy()) << item.object->name();
        EXPECT_NE(item.graphic, nullptr) << item.object->name();
    }
    const auto has = [&](const char* name) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const UISystem::Item& i) { return i.object->name() == name; });
    };
    EXPECT_TRUE(has("caption")) << "a label is drawn though it takes no touches";
    EXPECT_FALSE(has("hiddenBtn"));
    int hits = 0;
    // Samples the middle of each 10 by 10 cell of a 1280 by 720 screen: 128 columns by 72 rows, or
    // 9216 points.
    for (float y = 5; y < 720; y += 10)
        for (float x = 5; x < 1280; x += 10) {
            const Vector2 p{x, y};
            GameObject* front = nullptr;
            // The expected answer, worked out from the draw list alone: the last drawn item that
            // takes touches and contains the point, or null where there is none. Raycast has to
            // agree in both cases.
            for (auto it = drawn.rbegin(); it != drawn.rend() && !front; ++it)
                if (it->graphic->raycastTarget && it->rect.Contains(p)) front = it->object;
            ASSERT_EQ(ui.Raycast(p).object, front) << x << "," << y;
            hits += front ? 1 : 0;
        }
    // Guards against a pass in which both sides found nothing. "back" alone covers 20 by 10 of the
    // sampled points.
    EXPECT_GT(hits, 100) << "the points cover the widgets";
}

// What a touch can hit is kept between tests of it; every kind of change to the tree, and layout
// or target fields written directly, must still show in the next answer.
TEST_F(WidgetHitTest, TheKeptHitListFollowsEveryChange) {
    const UISystem& ui = UISystem::Instance();
    // Looks the object up again at each call, so the changes work on the tree as it stands at that
    // moment.
    auto object = [this](const char* path) { return &ui_->transform().Find(path)->gameObject(); };
    auto hitName = [&](Vector2 p) -> std::string {
        const GameObject* o = ui.Raycast(p).object;
        return o ? o->name() : "nothing";
    };
    // Filled in by one change and moved by the next, hence captured by reference.
    GameObject* late = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vector2 at;
        const char* expected;
    };
    // The changes add up, and each expected name depends on those before it. Most are asked about
    // at kBoth, where "front" covers "back", so hiding or moving one uncovers the other.
    const std::vector<Change> changes = {
        {"as built", [] {}, kBoth, "front"},
        {"front made inactive", [&] { object("Canvas/front")->SetActive(false); }, kBoth, "back"},
        {"front active again", [&] { object("Canvas/front")->SetActive(true); }, kBoth, "front"},
        {"front's image takes no touches", [&] { Get<Image>("Canvas/front")->raycastTarget = false; }, kBoth, "back"},
        {"front's image disabled: a bare button",
         [&] {
             // Touch-taking is restored first, so that the disabled image is the one difference
             // left. The button is then hit by its rectangle without an image.
             Get<Image>("Canvas/front")->raycastTarget = true;
             Get<Image>("Canvas/front")->SetEnabled(false);
         },
         kBoth, "front"},
        {"front moved to the top-left corner",
         [&] {
             Get<Image>("Canvas/front")->SetEnabled(true);
             // Written straight to the field with no setter call, so the kept list has to notice
             // the new value by itself. The next entry checks that the old place was given up too.
             Get<RectTransform>("Canvas/front")->anchoredPosition = {0, 0};
         },
         Vector2{150, 50}, "front"},
        {"nothing left where front was", [] {}, kBoth, "back"},
        {"a widget made in front",
         [&] {
             // Made last under the canvas and so in front. It covers 650 to 750 by 340 to 440,
             // which includes kBoth.
             late = GameObject::Create("late", object("Canvas"));
             auto* rt = late->AddComponent<RectTransform>();
             rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
             rt->anchoredPosition = {650, 340};
             rt->sizeDelta = {100, 100};
             late->AddComponent<Image>();
         },
         kBoth, "late"},
        {"it goes below an inactive object", [&] { late->transform().SetParent(&object("Canvas/hidden")->transform(), false); },
         kBoth, "back"},
        {"the blocker moved behind what it blocked", [&] { object("Canvas/blocker")->transform().SetSiblingIndex(0); },
         kBlocked, "blocked"},
        {"the overlay canvas sorted to the back", [&] { object("overlay")->GetComponent<Canvas>()->sortingOrder = -1; },
         kTopBottom, "bottom"},
        {"back destroyed",
         [&] {
             Destroy(object("Canvas/back"));
             // Destroy takes effect during a frame, so the raycast has to wait for one.
             Step(1, 1.0f / 60);
         },
         kBack, "nothing"},
        {"a canvas of its own tree in front of all",
         [&] {
             GameObject* popup = GameObject::Create("popup");
             popup->AddComponent<Canvas>()->sortingOrder = 9;
             EngineTest::AddButton(popup, "sure", {500, 300, 300, 100});
         },
         kBoth, "sure"},
        {"its tree made inactive", [&] { GameObject::Find("popup")->SetActive(false); }, kBoth, "nothing"},
        {"a button moved into a tree that is on",
         [&] {
             // The popup is inactive by now, so the lookup has to include inactive objects. Moving
             // the button under the active canvas makes it touchable again although its old tree
             // stays off.
             GameObject* sure = GameObject::Find("sure", true);
             sure->transform().SetParent(&object("Canvas")->transform(), false);
         },
         kBoth, "sure"},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(hitName(c.at), c.expected) << c.what;
    }
}
