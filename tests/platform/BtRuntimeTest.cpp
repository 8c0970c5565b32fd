/*
 * Ticks small trees step by step and checks the status after each tick and the order in which task
 * hooks ran. Node, Deco and P write a tree as JSON, Tree parses it and Run starts it on a new
 * object. Each Probe leaf answers from its script and writes its hooks to one journal, which
 * TakeJournal returns and empties, so a comparison covers what happened since the last take.
 */
#include <algorithm>

#include "BtFixture.h"
#include "platform/Log.h"

using namespace hl;
using hl::test::BtJournal;
using hl::test::BtTest;
using hl::test::P;

using BtRuntimeTest = BtTest;
using Journal = std::vector<std::string>;

namespace {
// Uses the letters of the Probe scripts, so expected ticks and leaf scripts read alike; '-' stands
// for a tree that is switched off.
char Letter(TaskStatus s) {
    switch (s) {
        case TaskStatus::Success: return 'S';
        case TaskStatus::Failure: return 'F';
        case TaskStatus::Running: return 'R';
        case TaskStatus::Inactive: return '-';
    }
    return '?';
}

bool Has(const Journal& j, const std::string& entry) { return std::find(j.begin(), j.end(), entry) != j.end(); }

// Extra settings are placed right after the type and need their own leading comma, as in
// ,"success":"one".
std::string Node(const std::string& type, const std::vector<std::string>& children, const std::string& extra = "") {
    std::string s = R"({"type":")" + type + R"(")" + extra + R"(,"children":[)";
    for (std::size_t i = 0; i < children.size(); ++i) s += (i ? "," : "") + children[i];
    return s + "]}";
}
std::string Deco(const std::string& type, const std::string& child, const std::string& extra = "") {
    return R"({"type":")" + type + R"(")" + extra + R"(,"child":)" + child + "}";
}
}  // namespace

TEST_F(BtRuntimeTest, CompositeAndDecoratorResultsTickByTick) {
    // With a as SF and b as RS, a second update of a would answer F and fail the parallel on tick
    // 2, so RS shows that a finished child is left alone. With a as S and b as RF under failure
    // "all", the children neither all succeed nor all fail, and the parallel ends as F.
    struct Case {
        const char* what;
        std::string root;
        std::string ticks;                   // the tree's status after each tick
        std::vector<std::string> neverRun;   // leaves that must not have started
        std::vector<std::string> cutShort;   // leaves ended while still running
    } cases[] = {
        {"sequence of successes", Node("Sequence", {P("a"), P("b")}), "S", {}, {}},
        {"sequence stops at a failure", Node("Sequence", {P("a"), P("b", "F"), P("c")}), "F", {"c"}, {}},
        {"empty sequence succeeds", Node("Sequence", {}), "S", {}, {}},
        {"selector stops at a success", Node("Selector", {P("a", "F"), P("b"), P("c")}), "S", {"c"}, {}},
        {"selector of failures fails", Node("Selector", {P("a", "F"), P("b", "F")}), "F", {}, {}},
        {"empty selector fails", Node("Selector", {}), "F", {}, {}},
        {"parallel waits for all by default", Node("Parallel", {P("a"), P("b", "RRS")}), "RRS", {}, {}},
        {"parallel fails at the first failure and ends the rest",
         Node("Parallel", {P("a", "RF"), P("b", "R")}), "RF", {}, {"b"}},
        {"parallel succeeding on one ends the rest",
         Node("Parallel", {P("a", "RRR"), P("b", "RS")}, R"(,"success":"one")"), "RS", {}, {"a"}},
        {"parallel failing on all ignores a single failure",
         Node("Parallel", {P("a", "F"), P("b", "RS")}, R"(,"success":"one","failure":"all")"), "RS", {}, {}},
        {"parallel with both rules unmet fails once all are done",
         Node("Parallel", {P("a", "S"), P("b", "RF")}, R"(,"failure":"all")"), "RF", {}, {}},
        {"parallel does not run a finished child again", Node("Parallel", {P("a", "SF"), P("b", "RS")}), "RS", {}, {}},
        {"inverter flips success", Deco("Inverter", P("a")), "F", {}, {}},
        {"inverter flips failure and passes running", Deco("Inverter", P("a", "RF")), "RS", {}, {}},
        {"repeater runs its child count times, one per tick", Deco("Repeater", P("a"), R"(,"count":3)"), "RRS", {}, {}},
        {"repeater ignores failures unless told", Deco("Repeater", P("a", "F"), R"(,"count":2)"), "RS", {}, {}},
        {"repeater ends on failure when told",
         Deco("Repeater", P("a", "SF"), R"(,"forever":true,"endOnFailure":true)"), "RF", {}, {}},
        {"repeater forever keeps running", Deco("Repeater", P("a"), R"(,"forever":true)"), "RRRRR", {}, {}},
        {"until success retries failures", Deco("UntilSuccess", P("a", "FFS")), "RRS", {}, {}},
        {"until failure retries successes", Deco("UntilFailure", P("a", "SSF")), "RRS", {}, {}},
        {"force success hides a failure", Deco("ForceSuccess", P("a", "RF")), "RS", {}, {}},
        {"decorators nest", Deco("Inverter", Deco("ForceSuccess", P("a", "F"))), "F", {}, {}},
    };
    for (const auto& c : cases) {
        BtJournal().clear();
        BehaviorTree* bt = Run(Tree(c.root));
        ASSERT_NE(bt->tree(), nullptr) << c.what;
        // Left on, a tree that ended too early would start over on the next tick and mix two
        // passes in one string.
        bt->restartWhenComplete = false;
        std::string got;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            bt->Tick();
            got += Letter(bt->executionStatus());
        }
        EXPECT_EQ(got, c.ticks) << c.what;
        const Journal j = TakeJournal();
        // Start is looked for and not just the label, since leaves get their Awake even when they
        // are never run.
        for (const auto& leaf : c.neverRun) EXPECT_FALSE(Has(j, leaf + ".Start")) << c.what << ": " << leaf;
        for (const auto& leaf : c.cutShort) EXPECT_TRUE(Has(j, leaf + ".End")) << c.what << ": " << leaf;
        // Every leaf that started also ended: nothing is left running once the tree is done.
        for (const auto& e : j)
            if (e.ends_with(".Start") && c.ticks.back() != 'R') {
                // Cuts off the six characters of ".Start". Counts are compared because a repeater
                // starts its leaf several times: count 3 gives three Starts and needs three Ends.
                const std::string leaf = e.substr(0, e.size() - 6);
                EXPECT_EQ(std::count(j.begin(), j.end(), leaf + ".Start"), std::count(j.begin(), j.end(), leaf + ".End"))
                    << c.what << ": " << leaf;
            }
    }
}

TEST_F(BtRuntimeTest, RunningLeafResumesWithoutReenteringEarlierSiblings) {
    BehaviorTree* bt = Run(Tree(Node("Sequence", {P("a"), P("b", "RRS"), P("c")})));
    EXPECT_EQ(TakeJournal(), (Journal{"a.Awake", "b.Awake", "c.Awake"}));
    bt->Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "a.End", "b.Start", "b.Update"}));
    bt->Tick();
    // Only b runs: the sequence remembers its place and does not ask a again.
    EXPECT_EQ(TakeJournal(), (Journal{"b.Update"}));
    bt->Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"b.Update", "b.End", "c.Start", "c.Update", "c.End"}));
    EXPECT_EQ(bt->executionStatus(), TaskStatus::Success);
    // A finished pass starts over from the root on the next tick.
    bt->Tick();
    // Probe counts its updates over its whole life, so b is past the end of RRS, repeats the last
    // S and finishes within one tick. Awake does not come again.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "a.End", "b.Start", "b.Update", "b.End", "c.Start",
                                      "c.Update", "c.End"}));
}

TEST_F(BtRuntimeTest, RandomSelectorOrderFollowsTheSeedAndTriesEachChildOnce) {
    // With all four leaves failing, the selector has to try each one, so the Starts spell out the
    // full order.
    const auto tree = Tree(Node("RandomSelector", {P("a", "F"), P("b", "F"), P("c", "F"), P("d", "F")}));
    auto order = [&](uint64_t seed) {
        Random random(seed);
        BehaviorTree* bt = Run(tree);
        // The generator is local to the lambda while the component lives on, which is why the
        // pointer is taken away again before returning.
        bt->SetRandom(&random);
        TakeJournal();
        bt->Tick();
        EXPECT_EQ(bt->executionStatus(), TaskStatus::Failure);
        std::string o;
        for (const auto& e : TakeJournal())
            if (e.ends_with(".Start")) o += e[0];
        bt->SetRandom(nullptr);
        return o;
    };
    const std::string first = order(7);
    EXPECT_EQ(order(7), first);
    std::string sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the order must be exactly abcd: no leaf is left out and none is tried twice.
    EXPECT_EQ(sorted, "abcd");
    // Over a few seeds every child gets to go first.
    std::string leaders;
    for (uint64_t seed = 1; seed <= 40; ++seed) leaders += order(seed)[0];
    for (char c : std::string("abcd")) EXPECT_NE(leaders.find(c), std::string::npos) << c;
}

TEST_F(BtRuntimeTest, RestartEndsRunningTasksAndRestoresDeclaredValues) {
    const auto tree = Tree(Node("Sequence", {R"({"type":"AddInt","fields":{"target":"$m_count","amount":5}})",
                                             P("wait", "R")}),
                           R"({"m_count":{"type":"int","default":2},"m_label":{"type":"text","default":"idle"}})");
    BehaviorTree* bt = Run(tree);
    bt->Tick();
    bt->Tick();
    // The first tick makes 2 + 5 = 7; the second stays in the waiting leaf, so the value does not
    // go on to 12.
    EXPECT_EQ(bt->GetVariable<int>("m_count"), 7);
    ASSERT_TRUE(bt->SetVariable<std::string>("m_label", "hurt"));
    TakeJournal();

    bt->Restart();
    // Restart ends the running leaf at once but starts nothing; the next Start comes with the next
    // tick.
    EXPECT_EQ(TakeJournal(), (Journal{"wait.End"}));
    EXPECT_EQ(bt->GetVariable<int>("m_count"), 2);
    EXPECT_EQ(bt->GetVariable<std::string>("m_label"), "idle");
    EXPECT_TRUE(bt->isRunning());
    bt->Tick();  // from the root again: the counter step runs once more
    EXPECT_EQ(bt->GetVariable<int>("m_count"), 7);
    EXPECT_EQ(TakeJournal(), (Journal{"wait.Start", "wait.Update"}));
}

TEST_F(BtRuntimeTest, DisableEndsRunningTasksPauseKeepsThem) {
    BehaviorTree* bt = Run(Tree(Node("Sequence", {P("a"), P("b", "R")})));
    bt->Tick();
    TakeJournal();

    // True means pause: b stays in its running state and ticks pass it by.
    bt->DisableBehavior(true);
    bt->Tick();
    EXPECT_TRUE(TakeJournal().empty());
    bt->EnableBehavior();
    bt->Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"b.Update"}));  // resumed where it was, no new Start

    // Without the argument the running leaf is ended and its place is lost, so enabling again
    // begins at a.
    bt->DisableBehavior();
    EXPECT_EQ(TakeJournal(), (Journal{"b.End"}));
    EXPECT_EQ(bt->executionStatus(), TaskStatus::Inactive);
    bt->Tick();
    EXPECT_TRUE(TakeJournal().empty());
    bt->EnableBehavior();
    bt->Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "a.End", "b.Start", "b.Update"}));
}

TEST_F(BtRuntimeTest, ComponentTicksOncePerFrameOfGameTimeAndStopsWithItsObject) {
    auto* go = GameObject::Create("enemy");
    auto* bt = go->AddComponent<BehaviorTree>();
    bt->SetTree(Tree(P("a", "R")));
    bt->EnableBehavior();
    Step(2);
    EXPECT_EQ(std::count(BtJournal().begin(), BtJournal().end(), "a.Update"), 2);

    Time::SetTimeScale(0);  // paused game: no ticks
    Step(3);
    // The journal was not emptied, so a total of still 2 means the three frames added no update.
    EXPECT_EQ(std::count(BtJournal().begin(), BtJournal().end(), "a.Update"), 2);
    Time::SetTimeScale(1);

    TakeJournal();
    go->SetActive(false);  // parked: the running leaf is ended
    EXPECT_EQ(TakeJournal(), (Journal{"a.End"}));
    Step(2);
    EXPECT_TRUE(TakeJournal().empty());
    go->SetActive(true);  // back in play: starts from the root
    Step();
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update"}));
}

TEST_F(BtRuntimeTest, StatesSwitchAndTasksMayChangeTheirOwnTreeMidTick) {
    // A task that asks its own tree to switch state: the switch waits for the tick to finish.
    struct GoTo : public ActionTask {
        std::string state;
        static void Describe(TaskFields<GoTo>& f) { f.Field("state", &GoTo::state); }
        TaskStatus OnUpdate() override {
            // Called while the tree is inside its own tick. Returning Running keeps the parallel
            // going, so it is the switch and not a finished pass that ends walk.
            tree().SetState(state);
            return TaskStatus::Running;
        }
    };
    TaskRegistry::Register<GoTo>("GoTo");
    auto r = TreeLoader::Parse(R"({"start":"patrol","states":{
        "hurt":   {"type":"Sequence","children":[)" + P("hit", "R") + R"(]},
        "patrol": {"type":"Parallel","children":[)" + P("walk", "R") + R"(,{"type":"GoTo","fields":{"state":"hurt"}}]}
    }})",
                               "states.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.tree->stateNames(), (std::vector<std::string>{"hurt", "patrol"}));
    BehaviorTree* bt = Run(r.tree);
    // The hurt state stands first in the text, so it is the start key that decides.
    EXPECT_EQ(bt->state(), "patrol");
    TakeJournal();
    bt->Tick();
    EXPECT_EQ(bt->state(), "hurt");
    // The switch ends walk, which was started earlier in the same tick; hit waits for the next
    // one.
    EXPECT_EQ(TakeJournal(), (Journal{"walk.Start", "walk.Update", "walk.End"}));
    bt->Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"hit.Start", "hit.Update"}));

    LogSystem::ScopedLogCapture log;
    // An unknown name changes nothing: the call returns false, logs one record and hurt stays.
    EXPECT_FALSE(bt->SetState("flee"));
    EXPECT_EQ(bt->state(), "hurt");
    EXPECT_EQ(log.records().size(), 1u);

    bt->Restart();  // back to the start state
    EXPECT_EQ(bt->state(), "patrol");
}
