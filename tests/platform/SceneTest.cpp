/*
 * Checks what a scene unload destroys, when it takes effect, and which object a lookup by name
 * returns. The unload tests record component callbacks in a journal and compare it whole, so a
 * missing, extra or misplaced callback fails. The lookup tests build a small tree and run a list
 * of changes over it, comparing answers after each one. One compares a kept FoundByName with a
 * fresh Find, the other compares Find with a plain recursive walk. The changes build on each
 * other, so their order is part of the test.
 */
#include <functional>

#include "EngineFixture.h"
#include "platform/Scene.h"

using namespace hl;
using hl::test::AddRecorder;
using hl::test::EngineTest;
using Journal = std::vector<std::string>;

using SceneTest = EngineTest;

// The level tree goes while two persistent trees stay, one marked at its root and one marked
// through a child. The count of 4 at the end is AudioMgr, source, rig and camera.
TEST_F(SceneTest, UnloadKeepsPersistentTreesOnly) {
    Journal j;
    GameObject* audio = GameObject::Create("AudioMgr");
    DontDestroyOnLoad(audio);
    GameObject* source = GameObject::Create("source", audio);
    GameObject* level = GameObject::Create("level");
    GameObject* spawner = GameObject::Create("spawner", level);
    AddRecorder(spawner, j, "spawner");
    GameObject* keepViaChild = GameObject::Create("rig");
    DontDestroyOnLoad(GameObject::Create("camera", keepViaChild));  // keeps the whole tree
    Ref<GameObject> levelRef(level);

    Scene::Current().UnloadNonPersistent();  // outside a frame: at once
    EXPECT_FALSE(levelRef);
    // No frame has run, so the journal holds no Update: Awake and OnEnable came when the recorder
    // was added, the other two from the unload.
    EXPECT_EQ(j, (Journal{"spawner.Awake", "spawner.OnEnable", "spawner.OnDisable", "spawner.OnDestroy"}));
    EXPECT_EQ(Scene::Current().roots(), (std::vector<GameObject*>{audio, keepViaChild}));
    EXPECT_EQ(audio->transform().Find("source"), &source->transform());
    EXPECT_EQ(Scene::Current().objectCount(), 4u);
}

namespace {
// A button that changes the scene from its Update, as a menu does.
class LeaveButton : public Component {
public:
    bool clicked = false;
    bool* stillFound = nullptr;
    void Update() override {
        if (!clicked) return;
        // Cleared before the unload is asked for, so a further Update would not ask again.
        clicked = false;
        Scene::Current().UnloadNonPersistent();
        *stillFound = GameObject::Find("menu") == &gameObject();
    }
};
}  // namespace

TEST_F(SceneTest, UnloadFromInsideAFrameWaitsForTheDestroyStep) {
    GameObject* menu = GameObject::Create("menu");
    auto* button = menu->AddComponent<LeaveButton>();
    Journal j;
    AddRecorder(GameObject::Create("later"), j, "later");
    Step(1, 0.001f);
    // Drops what the first frame wrote, leaving the journal with the callbacks of the frame that
    // unloads.
    j.clear();
    bool stillFound = false;
    // Set before clicked, because Update writes through this pointer without testing it.
    button->stillFound = &stillFound;
    button->clicked = true;
    Ref<GameObject> menuRef(menu);
    Step(1, 0.001f);
    EXPECT_TRUE(stillFound);  // the caller is not pulled from under its own Update
    EXPECT_FALSE(menuRef);
    // Objects after the caller still ran their frame before going.
    EXPECT_EQ(j, (Journal{"later.Update", "later.LateUpdate", "later.OnDisable", "later.OnDestroy"}));
    EXPECT_EQ(Scene::Current().objectCount(), 0u);
}

// A kept lookup gives Find's answer after every kind of change that can alter it.
TEST_F(SceneTest, AKeptLookupAnswersAsFindDoes) {
    // Made before any object exists and kept through the whole list, so each must notice that an
    // earlier answer, including "not found", has gone stale.
    FoundByName board("board");
    FoundByName boardPath("ui/board");
    FoundByName anyBoard("board", true);
    GameObject* ui = GameObject::Create("ui");
    GameObject* other = nullptr;
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"nothing named so yet", [] {}},
        {"made", [&] { other = GameObject::Create("panel", ui); }},
        {"renamed to the name", [&] { other->SetName("board"); }},
        {"its parent made inactive", [&] { ui->SetActive(false); }},
        {"active again", [&] { ui->SetActive(true); }},
        {"moved to the top", [&] { other->transform().SetParent(nullptr); }},
        {"back below ui", [&] { other->transform().SetParent(&ui->transform()); }},
        {"a second one in front of it", [&] { GameObject::Create("board")->transform().SetSiblingIndex(0); }},
        {"renamed away", [&] { other->SetName("panel"); }},
        {"the second destroyed", [&] {
             // The first object is called "panel" by now, so this finds the second one.
             // Destruction waits for a frame, and the local type named Step hides the fixture's
             // function, hence the direct call to the engine.
             Destroy(GameObject::Find("board"));
             Engine::Instance().Step(0.01f);
         }},
    };
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(board.get(), GameObject::Find("board")) << s.what;
        EXPECT_EQ(boardPath.get(), GameObject::Find("ui/board")) << s.what;
        EXPECT_EQ(anyBoard.get(), GameObject::Find("board", true)) << s.what;
    }
}

namespace {
// Find as a plain walk: roots in order, depth first, an inactive object hiding its subtree.
GameObject* WalkFind(GameObject& go, const std::string& name, bool includeInactive) {
    // Tested before the name, so an inactive object is neither returned itself nor searched below.
    if (!includeInactive && !go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* c : go.transform().children())
        if (GameObject* hit = WalkFind(c->gameObject(), name, includeInactive)) return hit;
    return nullptr;
}
GameObject* WalkFind(const std::string& name, bool includeInactive) {
    for (GameObject* r : Scene::Current().roots())
        if (GameObject* hit = WalkFind(*r, name, includeInactive)) return hit;
    return nullptr;
}
}  // namespace

// Several objects share a name at different depths; Find picks the one a walk meets first.
TEST_F(SceneTest, FindByNameTakesTheFirstInWalkOrder) {
    // After the set-up, r1's children are a (inactive, holding an x), b (with an x two levels
    // down) and the shallow x. Find("x") should then give the deep one, and with inactive objects
    // included the one under a.
    GameObject* r1 = GameObject::Create("r1");
    GameObject* deep = GameObject::Create("x", GameObject::Create("y", GameObject::Create("b", r1)));
    GameObject* hiddenParent = GameObject::Create("a", r1);
    GameObject* underHidden = GameObject::Create("x", hiddenParent);
    GameObject* r2 = GameObject::Create("x");
    GameObject* shallow = GameObject::Create("x", r1);
    hiddenParent->SetActive(false);
    hiddenParent->transform().SetSiblingIndex(0);
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"the hidden parent shows", [&] { hiddenParent->SetActive(true); }},
        {"the deep one moves first among r1's children",
         [&] {
             hiddenParent->SetActive(false);
             // Child 1 of r1 is b, the branch that holds the deep x, because a was put at index 0
             // above.
             deep->transform().root().GetChild(1)->SetSiblingIndex(0);
         }},
        {"the root x moves to the front", [&] { r2->transform().SetAsFirstSibling(); }},
        {"the root x renamed", [&] { r2->SetName("z"); }},
        {"the shallow one made inactive", [&] { shallow->SetActive(false); }},
        {"the deep one moved below the hidden parent", [&] { deep->transform().SetParent(&hiddenParent->transform()); }},
        {"the one under the hidden parent destroyed",
         [&] {
             Destroy(underHidden);
             Engine::Instance().Step(0.01f);
         }},
        {"a new root named x", [] { GameObject::Create("x"); }},
    };
    for (const Step& s : steps) {
        s.apply();
        // Both forms are compared after each change, since one change can alter one answer and not
        // the other: with the deep x below the inactive a, the first is null and the second is the
        // x already under a.
        EXPECT_EQ(GameObject::Find("x"), WalkFind("x", false)) << s.what;
        EXPECT_EQ(GameObject::Find("x", true), WalkFind("x", true)) << s.what;
    }
    EXPECT_EQ(GameObject::Find("z"), r2);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}
