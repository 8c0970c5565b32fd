/*
 * Writes scene files into a temporary assets root, loads them through SceneManager, and checks
 * either the object tree that results or the refusal. Two test components stand in for game code:
 * one logs what it can see at Awake into a shared list, the other accepts no fields. Both are
 * registered by type name before each test, since a scene file can refer to components only by
 * such names. The refusal tests first load a good scene with one object, then check that this
 * object and the active scene name survive the failed load.
 */
#include <string>
#include <vector>

#include "SceneAssets.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::SceneAssetsTest;

namespace {
// Filled by Probe::Awake in call order. It is a global and so outlives a test, which is why SetUp
// empties it.
std::vector<std::string> g_awakes;

// Notes what it finds at Awake: later components and children must already be there.
class Probe : public Component {
public:
    std::string label;
    void Deserialize(const nlohmann::json& f) override {
        // The reader is asked for "label" alone; label keeps its empty default if the entry has no
        // such field.
        FieldReader r(f);
        r.Read("label", label);
    }
    void Awake() override {
        // Builds one line per woken probe, such as "tip children=0 text=yes". The line records the
        // state at the moment of Awake, so a loader that woke components while still building
        // would give a lower child count or "text=no".
        g_awakes.push_back(label + " children=" + std::to_string(transform().childCount()) +
                           " text=" + (GetComponent<Text>() ? "yes" : "no"));
    }
};

// Takes no fields.
class Plain : public Component {};

class SceneLoaderTest : public SceneAssetsTest {
protected:
    void SetUp() override {
        // The base goes first: it makes the assets root and the layer table that gives "Enemy" 6
        // and "UI" 7.
        SceneAssetsTest::SetUp();
        ComponentRegistry::Register<Probe>("TestProbe");
        ComponentRegistry::Register<Plain>("TestPlain");
        g_awakes.clear();
    }
};
}  // namespace

TEST_F(SceneLoaderTest, BuildsTheTreeWithLayersTransformsAndComponentFields) {
    // The layout is chosen for order. The "tip" probe is listed before the Text beside it, and the
    // "enemies" probe sits on a parent whose two children come later in the file, so both depend
    // on Awake waiting for the full tree. The "hidden" probe is under an inactive parent.
    WriteScene("Menu", R"({"objects": [
      {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "resultSucess", "active": false, "children": [
          {"name": "resultSucessImage", "tag": "Board",
           "components": [{"type": "Image", "color": "#FF000080", "fillAmount": 0.25},
                          {"type": "TestProbe", "label": "hidden"}]}]},
        {"name": "TextTip", "transform": {"position": [1, 2, 3], "scale": [2, 2, 1]},
         "components": [{"type": "TestProbe", "label": "tip"},
                        {"type": "Text", "text": "小心", "alignment": "MiddleCenter"}]}]},
      {"name": "Enemies", "layer": "Enemy", "components": [{"type": "TestProbe", "label": "enemies"},
                                                           {"type": "BoxCollider", "size": [1, 2, 3]}],
       "children": [{"name": "a"}, {"name": "b"}]}]})");

    const SceneLoadResult r = SceneManager::LoadScene("Menu");
    ASSERT_EQ(r.status, SceneLoadStatus::Loaded) << r.error;
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");

    // The image object is not inactive itself, but its parent is, and that is enough for a plain
    // Find to miss it. Passing true includes inactive objects.
    EXPECT_EQ(GameObject::Find("Canvas/resultSucess/resultSucessImage"), nullptr);
    GameObject* board = GameObject::Find("Canvas/resultSucess/resultSucessImage", true);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->tag(), "Board");
    // The Canvas above it is on layer 7, yet an entry without "layer" gets 0: layers are not
    // inherited from the parent.
    EXPECT_EQ(board->layer(), 0);
    const Image* img = board->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    // The last two hex digits are alpha: 80 is 128, hence 128/255.
    EXPECT_EQ(img->color(), (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);

    EXPECT_EQ(GameObject::Find("Canvas")->layer(), 7);
    EXPECT_EQ(GameObject::Find("Enemies")->layer(), 6);
    EXPECT_EQ(GameObject::Find("Enemies")->GetComponent<BoxCollider>()->size(), (Vector3{1, 2, 3}));
    GameObject* tip = GameObject::Find("Canvas/TextTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(tip->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(tip->GetComponent<Text>()->text, "小心");
    EXPECT_EQ(tip->GetComponent<Text>()->alignment, Text::Alignment::MiddleCenter);

    // Awake ran once the whole tree stood; the inactive board was not woken.
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"tip children=0 text=yes", "enemies children=2 text=no"}));
}

TEST_F(SceneLoaderTest, ABadFileIsRefusedWithItsPlaceNamedAndTheSceneKept) {
    // This scene is the witness for the cases below: "keep" must still be there after each refused
    // load.
    WriteScene("Good", R"({"objects": [{"name": "keep"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Good").ok());
    WritePrefab("ui/broken", R"({"name": "b", "components": [{"type": "Image", "sprit": "x"}]})");
    WritePrefab("ui/ok", R"({"name": "ok"})");
    // The two prefabs name each other, so expanding either would never end unless the loader
    // notices the repeat.
    WritePrefab("loop/a", R"({"name": "a", "children": [{"prefab": "loop/b"}]})");
    WritePrefab("loop/b", R"({"name": "b", "children": [{"prefab": "loop/a"}]})");

    struct Case {
        const char* what;
        std::string body;  // the entries after a good one
        // Fragments that must all occur in the error. They are matched separately, so the wording
        // between them may change freely.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"unknown component type", R"({"name": "x", "components": [{"type": "Buton"}]})",
         {"object \"x\": unknown component type \"Buton\""}},
        {"unknown field", R"({"name": "btn", "components": [{"type": "Button", "interactible": false}]})",
         {"object \"btn\": component \"Button\": unknown field \"interactible\""}},
        {"field for a component that takes none", R"({"name": "x", "components": [{"type": "TestPlain", "speed": 1}]})",
         {"component \"TestPlain\": unknown field \"speed\""}},
        {"a collider with a misspelt field", R"({"name": "x", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})",
         {"component \"BoxCollider\"", "unknown field \"sise\""}},
        {"field of the wrong type", R"({"name": "x", "components": [{"type": "Image", "fillAmount": "full"}]})",
         {"component \"Image\"", "field \"fillAmount\" must be a number"}},
        {"unknown enum name", R"({"name": "x", "components": [{"type": "Text", "alignment": "Middle"}]})",
         {"field \"alignment\" is \"Middle\", not one of"}},
        {"component without type", R"({"name": "x", "components": [{"text": "a"}]})", {"needs a \"type\""}},
        {"unknown object key", R"({"name": "x", "compnents": []})", {"object \"x\": unknown key \"compnents\""}},
        {"unknown transform key", R"({"name": "x", "transform": {"positon": [0, 0, 0]}})",
         {"transform: unknown field \"positon\""}},
        {"short vector", R"({"name": "x", "transform": {"position": [0, 0]}})",
         {"field \"position\" must be an array of 3 numbers"}},
        {"unknown layer", R"({"name": "x", "layer": "Enemies"})", {"no layer named \"Enemies\""}},
        {"deep object named by path", R"({"name": "p", "children": [{"name": "c", "components": [{"type": "Nope"}]}]})",
         {"object \"p/c\""}},
        {"missing prefab", R"({"prefab": "ui/none"})", {"resources/ui/none.json: no such prefab"}},
        {"fault inside a prefab", R"({"prefab": "ui/broken", "name": "board"})",
         {"object \"board\"", "resources/ui/broken.json", "unknown field \"sprit\""}},
        {"prefab that contains itself", R"({"prefab": "loop/a"})", {"prefab \"loop/a\" contains itself"}},
        {"prefab copy with its own children", R"({"prefab": "ui/ok", "children": []})",
         {"unknown key \"children\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases reuse one file, which is overwritten on each pass. The valid "fresh" entry
        // comes before the faulty one, so a loader that created objects before finding the fault
        // would leave "fresh" behind.
        WriteScene("Bad", R"({"objects": [{"name": "fresh"}, )" + c.body + "]}");
        // The capture has to exist before the load, because the same error text is expected both
        // in the result and in the log.
        LogSystem::ScopedLogCapture log;
        const SceneLoadResult r = SceneManager::LoadScene("Bad");
        EXPECT_EQ(r.status, SceneLoadStatus::BadFile);
        EXPECT_NE(r.error.find("scenes/Bad.json: "), std::string::npos) << r.error;
        for (const std::string& part : c.expected) EXPECT_NE(r.error.find(part), std::string::npos) << r.error;
        EXPECT_TRUE(log.contains(r.error));
        EXPECT_NE(GameObject::Find("keep"), nullptr);
        // Searches inactive objects too, so a half-built object that was merely switched off would
        // also be caught.
        EXPECT_EQ(GameObject::Find("fresh", true), nullptr);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "Good");
    }
}

TEST_F(SceneLoaderTest, FileLevelFaultsAreReported) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"bad JSON, with its line", "{\n  \"objects\": [\n    {\"name\": \"fresh\"},\n  ]\n}", "scenes/Bad.json:4:3: bad JSON: syntax error"},
        {"unknown top-level key", R"({"objects": [], "name": "x"})", "unknown key \"name\""},
        {"objects not a list", R"({"objects": {"name": "x"}})", "\"objects\" must be a list"},
        {"not an object", R"([{"name": "x"}])", "a scene file is an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteScene("Bad", c.text);
        LogSystem::ScopedLogCapture log;
        const SceneLoadResult r = SceneManager::LoadScene("Bad");
        EXPECT_EQ(r.status, SceneLoadStatus::BadFile);
        // A search backwards from position 0 can match only at the start, so this tests for a
        // prefix. No space follows the colon here, because a syntax error puts its line and column
        // there.
        EXPECT_EQ(r.error.rfind("scenes/Bad.json:", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        EXPECT_TRUE(log.contains(r.error));
    }
}

TEST_F(SceneLoaderTest, AnUnknownSceneFailsAtOnceAndChangesNothing) {
    WriteScene("Good", R"({"objects": [{"name": "keep"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Good").ok());
    // The second name would lead back to the existing Good.json if it were simply joined to the
    // scenes folder, so it shows that such a name is refused as a scene name. The empty name must
    // fail the same way.
    for (const char* name : {"Nowhere", "../scenes/Good", ""}) {
        SCOPED_TRACE(name);
        LogSystem::ScopedLogCapture log;
        const SceneLoadResult r = SceneManager::LoadScene(name);
        EXPECT_EQ(r.status, SceneLoadStatus::NotFound);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(log.contains(r.error));
        const auto op = SceneManager::LoadSceneAsync(name);
        // The operation is already finished when it is returned; no step of the engine is needed
        // to learn of the failure.
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(op->status(), SceneLoadStatus::NotFound);
    }
    EXPECT_EQ(SceneManager::LoadScene("Nowhere").error, "scenes/Nowhere.json: no such scene");
    // Steps the engine so that a load wrongly left pending by one of the asynchronous calls would
    // have a chance to replace the scene before the last checks.
    Step(3);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Good");
}
