/*
 * Builds small JSON behaviour trees as text and checks what becomes of them: exact refusal
 * messages, loading by name, field values and shared variables. Doc wraps a root node and its
 * variables into a whole document, which goes straight to TreeLoader::Parse or is written to disk
 * for TreeLoader::Load. Field values are observed from inside a running tree: AllFields copies its
 * fields into g_seen when it updates, and the test compares that record after a Tick. g_seen and
 * the shared variable set outlive a single tree, so a result can depend on what ran earlier in the
 * same test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "BtFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/scene/FieldReader.h"

using namespace hl;
using hl::test::BtTest;
using hl::test::P;

using BtLoaderTest = BtTest;

namespace {
// The JSON gives a stance as its number, so "stance":2 has to arrive as Prone; renumbering these
// breaks the literal case below.
enum class Stance { Stand = 0, Crouch = 1, Prone = 2 };

// Keeps what its fields were set to, for the field tests.
struct FieldRecord {
    int count = 0;
    float speed = 0;
    bool loud = false;
    std::string clip;
    Vector3 offset;
    Stance stance = Stance::Stand;
    float shared = 0;
};
// The task instance sits inside the tree, out of the test's reach, so it reports through this
// global.
FieldRecord g_seen;

// Its defaults of -1 and "unset" differ from FieldRecord's 0 and empty text, so a task that never
// updated cannot pass for one that kept its defaults.
class AllFields : public ActionTask {
public:
    int count = -1;
    float speed = -1;
    bool loud = false;
    std::string clip = "unset";
    Vector3 offset;
    Stance stance = Stance::Stand;
    Shared<float> shared{0.5f};
    static void Describe(TaskFields<AllFields>& f) {
        f.Field("count", &AllFields::count)
            .Field("speed", &AllFields::speed)
            .Field("loud", &AllFields::loud)
            .Field("clip", &AllFields::clip)
            .Field("offset", &AllFields::offset)
            .Field("stance", &AllFields::stance)
            .Field("shared", &AllFields::shared);
    }
    TaskStatus OnUpdate() override {
        // The values are matched to FieldRecord's members by position, so both lists must stay in
        // the same order. shared.Get() yields the literal or the bound variable's current value.
        g_seen = {count, speed, loud, clip, offset, stance, shared.Get()};
        return TaskStatus::Success;
    }
};

// `extra` lands between the variables and the states, so it must be empty or begin with a comma:
// passing ,"start":"attack" gives {"variables":{},"start":"attack","states":{"main":...}}.
std::string Doc(const std::string& variables, const std::string& root, const std::string& extra = "") {
    return R"({"variables":)" + variables + extra + R"(,"states":{"main":)" + root + "}}";
}
}  // namespace

TEST_F(BtLoaderTest, RefusesFilesItCannotRunWithTheNodeAndReason) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // the whole text after "bad.json: "
    } cases[] = {
        {"unknown task", Doc("{}", R"({"type":"Sequence","children":[)" + P("a") + R"(,{"type":"Shoot"}]})"),
         "states.main.children[1]: unknown task 'Shoot'"},
        {"unknown field", Doc("{}", R"({"type":"Probe","fields":{"lable":"a"}})"),
         "states.main (Probe): unknown field 'lable'"},
        {"field refers to an undeclared variable",
         Doc("{}", R"({"type":"Inverter","child":{"type":"AddInt","fields":{"target":"$m_count"}}})"),
         "states.main.child (AddInt): field 'target' refers to the undeclared variable 'm_count'"},
        {"task needs an undeclared variable", Doc("{}", R"({"type":"IsState","fields":{"m_status":7}})"),
         "states.main (IsState): needs the variable 'm_aiState' (int), which is not declared"},
        {"task needs a variable of another type", Doc(R"({"m_aiState":"float"})", R"({"type":"IsState"})"),
         "states.main (IsState): needs the variable 'm_aiState' as int, declared as float"},
        {"field bound to a variable of another type",
         Doc(R"({"m_aiTime":"float"})", R"({"type":"AddInt","fields":{"target":"$m_aiTime"}})"),
         "states.main (AddInt): field 'target' needs int, variable 'm_aiTime' is float"},
        {"literal of the wrong type", Doc("{}", R"({"type":"AddInt","fields":{"amount":1.5}})"),
         "states.main (AddInt): field 'amount' expects an int"},
        {"plain field given a variable", Doc(R"({"x":"text"})", R"({"type":"Probe","fields":{"label":"$x"}})"),
         "states.main (Probe): field 'label' takes no variable"},
        {"key of another node kind", Doc("{}", R"({"type":"Sequence","child":)" + P("a") + "}"),
         "states.main (Sequence): unknown key 'child'"},
        {"decorator without a child", Doc("{}", R"({"type":"Inverter"})"),
         "states.main (Inverter): a decorator needs a \"child\""},
        {"repeat count below one", Doc("{}", R"({"type":"Repeater","count":0,"child":)" + P("a") + "}"),
         "states.main (Repeater): \"count\" expects a whole number of at least 1"},
        {"unknown variable type", Doc(R"({"m_dir":"vec4"})", P("a")), "variables.m_dir: unknown variable type 'vec4'"},
        {"default of the wrong type", Doc(R"({"m_aiState":{"type":"int","default":"one"}})", P("a")),
         "variables.m_aiState: default expects an int"},
        {"a name both local and shared", Doc(R"({"m_list":"pointList"})", P("a"), R"(,"globals":{"m_list":"pointList"})"),
         "globals.m_list: 'm_list' is declared both as a tree and as a shared variable"},
        {"no states", R"({"variables":{}})", "states: a tree needs at least one state"},
        {"start state missing", Doc("{}", P("a"), R"(,"start":"attack")"), "start: no state named 'attack'"},
        {"unknown top-level key", Doc("{}", P("a"), R"(,"vars":{})"), "unknown key 'vars'"},
    };
    // Each case gets its own log capture, so the count of 1 speaks for that case alone: the reason
    // is both returned and logged, once.
    for (const auto& c : cases) {
        LogSystem::ScopedLogCapture log;
        const auto r = TreeLoader::Parse(c.text, "bad.json");
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.error, "bad.json: " + c.message) << c.what;
        EXPECT_EQ(log.count(r.error), 1) << c.what;
    }
    // The text is 11 characters long, so column 12 is the point just past its end, where a value
    // was still expected. Just the start of the message is compared, which leaves the parser's own
    // wording free to differ.
    LogSystem::ScopedLogCapture log;
    const auto broken = TreeLoader::Parse(R"({"states": )", "broken.json");
    EXPECT_FALSE(broken);
    EXPECT_TRUE(broken.error.starts_with("broken.json:1:12: bad JSON")) << broken.error;
}

TEST_F(BtLoaderTest, LoadsTreesByNameFromTheAssetsFolder) {
    const auto previous = Resources::Root();
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("holdline-trees-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "trees");
    Resources::SetRoot(root);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / "trees" / "N_NormalAi.json") << Doc(R"({"m_aiState":"int"})", R"({"type":"IsState"})");
    std::ofstream(root / "trees" / "Broken.json") << Doc("{}", R"({"type":"IsState"})");

    // Load turns a bare name into trees/<name>.json under the resource root, and that relative
    // path is what file() and the error texts show, so the temporary folder's name never enters
    // the comparison.
    LogSystem::ScopedLogCapture log;
    const auto good = TreeLoader::Load("N_NormalAi");
    ASSERT_TRUE(good) << good.error;
    EXPECT_EQ(good.tree->file(), "trees/N_NormalAi.json");
    EXPECT_EQ(TreeLoader::Load("Broken").error,
              "trees/Broken.json: states.main (IsState): needs the variable 'm_aiState' (int), which is not declared");
    EXPECT_EQ(TreeLoader::Load("Missing").error, "trees/Missing.json: no such tree");

    // A prefab's component names its tree by file.
    RegisterBehaviorTreeComponents();
    // restartWhenComplete is set to false so that the check below can tell a value read from the
    // fields apart from an untouched default of true.
    const nlohmann::json fields = {{"tree", "N_NormalAi"}, {"restartWhenComplete", false}};
    auto* bt = static_cast<BehaviorTree*>(
        GameObject::Create("enemy")->AddComponent(ComponentRegistry::Create("BehaviorTree"), &fields));
    // Nothing here calls SetTree or EnableBehavior: the fields alone must give the component its
    // tree and get it running.
    ASSERT_NE(bt->tree(), nullptr);
    EXPECT_EQ(bt->tree()->file(), "trees/N_NormalAi.json");
    EXPECT_FALSE(bt->restartWhenComplete);
    EXPECT_TRUE(bt->isRunning());
    // A tree that fails to load makes Deserialize throw, and the component must still hold the
    // tree it had before.
    EXPECT_THROW(bt->Deserialize({{"tree", "Broken"}}), FieldError);
    EXPECT_EQ(bt->tree()->file(), "trees/N_NormalAi.json");

    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST_F(BtLoaderTest, FieldsTakeLiteralsOfEachTypeAndKeepTheirDefaultsOtherwise) {
    // The common setup registers just Probe, AddInt and IsState, so this task has to be registered
    // before a tree names it.
    TaskRegistry::Register<AllFields>("AllFields");
    struct Case {
        const char* what;
        std::string fields;
        FieldRecord want;
    } cases[] = {
        {"nothing set: the task's own defaults", "{}", {-1, -1, false, "unset", {}, Stance::Stand, 0.5f}},
        {"every literal",
         R"({"count":3,"speed":2,"loud":true,"clip":"Base Layer.Run","offset":[0,-1.5,0.25],"stance":2,"shared":4.5})",
         {3, 2, true, "Base Layer.Run", {0, -1.5f, 0.25f}, Stance::Prone, 4.5f}},
        {"doubled dollar is a text", R"({"clip":"$$cash"})", {-1, -1, false, "$cash", {}, Stance::Stand, 0.5f}},
        {"shared field reads its variable", R"({"shared":"$m_speed"})", {-1, -1, false, "unset", {}, Stance::Stand, 7}},
    };
    // Every case declares m_speed with default 7, but the last alone binds to it, so its shared
    // field reads 7 where the others read 0.5 or the literal 4.5. "$$cash" loses one dollar and
    // stays text instead of naming a variable.
    for (const auto& c : cases) {
        // Clearing the record stops a tree that never reaches its task from passing on the
        // previous case's values.
        g_seen = {};
        BehaviorTree* bt = Run(Tree(R"({"type":"AllFields","fields":)" + c.fields + "}",
                                    R"({"m_speed":{"type":"float","default":7}})"));
        bt->Tick();
        EXPECT_EQ(g_seen.count, c.want.count) << c.what;
        EXPECT_EQ(g_seen.speed, c.want.speed) << c.what;
        EXPECT_EQ(g_seen.loud, c.want.loud) << c.what;
        EXPECT_EQ(g_seen.clip, c.want.clip) << c.what;
        EXPECT_EQ(g_seen.offset, c.want.offset) << c.what;
        EXPECT_EQ(g_seen.stance, c.want.stance) << c.what;
        EXPECT_EQ(g_seen.shared, c.want.shared) << c.what;
    }
}

TEST_F(BtLoaderTest, SharedVariablesAreOneSetAcrossTrees) {
    const std::string root = R"({"type":"AddInt","fields":{"target":"$m_claimed"}})";
    const std::string text = R"({"globals":{"m_claimed":"int"},"states":{"main":)" + root + "}}";
    // AddInt adds its default amount of 1 to the shared variable. One tick of a and two of b make
    // 0 + 1 + 1 + 1 = 3, which also needs b to run its finished root again on the second tick.
    auto a = Run(TreeLoader::Parse(text, "a.json").tree);
    auto b = Run(TreeLoader::Parse(text, "b.json").tree);
    a->Tick();
    b->Tick();
    b->Tick();
    EXPECT_EQ(GlobalVariables().Get<int>("m_claimed"), 3);
    a->Restart();  // a tree's restart leaves the shared set alone
    EXPECT_EQ(GlobalVariables().Get<int>("m_claimed"), 3);

    // A later tree that wants the shared name with another type is told so and reads nothing.
    LogSystem::ScopedLogCapture log;
    // This document has no conflict within itself. It clashes with the live shared set, where
    // m_claimed is already an int, and the empty Sequence makes sure no task touches the variable.
    auto c = Run(TreeLoader::Parse(R"({"globals":{"m_claimed":"float"},"states":{"main":{"type":"Sequence"}}})", "c.json")
                     .tree);
    EXPECT_EQ(log.count("c.json: shared variable 'm_claimed' is already declared as int"), 1);
    EXPECT_EQ(c->variables().size(), 0u);
}
