/*
 * Exercises the behaviour tree's named variables, from the insertion-ordered maps to values
 * declared in tree JSON and a variable type registered by the test itself. Most tests build a tree
 * with Tree and Run, then read and write its variables by name, where the type asked for has to
 * match the declared one. A default in the JSON is both the starting value and what Restart goes
 * back to. The coverMap case also goes through a task field bound with "$name", so a write made in
 * OnUpdate is read back from the tree.
 */
#include "BtFixture.h"
#include "platform/Log.h"

using namespace hl;
using hl::test::BtTest;
using hl::test::P;

using BtVariablesTest = BtTest;

namespace {
// A game-side record per point, as enemy cover tables keep them.
struct CoverSpot {
    std::string name;
    int layer = 0;
    // Lets EXPECT_EQ compare a whole record, name and layer together.
    bool operator==(const CoverSpot&) const = default;
};
using CoverMap = OrderedMap<Vector3, CoverSpot>;

// Lists the keys in iteration order, so comparing the result with a vector checks order as well as
// content. The keys must convert to std::string, which rules out CoverMap.
template <class M>
std::vector<std::string> Keys(const M& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
}  // namespace

TEST(OrderedMapTest, KeepsInsertionOrderThroughUpdatesAndErases) {
    TextFloatMap m;
    m.Set("skill_3", 3);
    m.Set("skill_1", 1);
    m.Set("skill_2", 2);
    m.Set("skill_3", 30);  // an update keeps its place
    m["skill_0"] += 5;     // a new key goes last
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"skill_3", "skill_1", "skill_2", "skill_0"}));
    EXPECT_EQ(*m.Find("skill_3"), 30);
    EXPECT_TRUE(m.Erase("skill_1"));
    // The key is already gone, so the repeat reports false instead of failing.
    EXPECT_FALSE(m.Erase("skill_1"));
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"skill_3", "skill_2", "skill_0"}));
    EXPECT_EQ(m.Find("skill_1"), nullptr);
}

TEST_F(BtVariablesTest, MapsFromTheFileKeepItsOrderAndResetToIt) {
    // The keys are written out of sorted order, 1003 before 1001 and b before a, so a parser or
    // map that sorted them would fail the checks below.
    BehaviorTree* bt = Run(Tree(P("a"), R"({
        "m_skillCdTime": {"type":"textFloatMap","default":{"1003":0.5,"1001":2,"1002":1}},
        "m_counts":      {"type":"textIntMap","default":{"b":2,"a":1}},
        "m_lskillIds":   {"type":"textList","default":["1003","1001"]},
        "m_allTarget":   {"type":"pointList","default":[[1,0,2],[3,0,4]]},
        "m_rot":         {"type":"rotation","default":[0,90,0]}
    })"));
    auto* cd = bt->variables().Find<TextFloatMap>("m_skillCdTime");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(Keys(*cd), (std::vector<std::string>{"1003", "1001", "1002"}));
    EXPECT_EQ(Keys(bt->GetVariable<TextIntMap>("m_counts")), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(bt->GetVariable<TextList>("m_lskillIds"), (TextList{"1003", "1001"}));
    EXPECT_EQ(bt->GetVariable<PointList>("m_allTarget"), (PointList{{1, 0, 2}, {3, 0, 4}}));
    EXPECT_LT(Quaternion::Angle(bt->GetVariable<Quaternion>("m_rot"), Quaternion::Euler(0, 90, 0)), 0.01f);

    // Drops a default key and adds a foreign one, so Restart has to undo both: 1003 must be back
    // in first place and 2000 gone. The map is looked up again afterwards rather than read through
    // cd.
    cd->Erase("1003");
    cd->Set("2000", 9);
    bt->Restart();
    EXPECT_EQ(Keys(bt->GetVariable<TextFloatMap>("m_skillCdTime")), (std::vector<std::string>{"1003", "1001", "1002"}));
}

TEST_F(BtVariablesTest, UndeclaredOrMistypedNamesReadEmptyAndDropWrites) {
    auto* holder = GameObject::Create("hostage");
    BehaviorTree* bt = Run(Tree(P("a"), R"({"m_aiState":{"type":"int","default":4},"SurrenderGo":"object",
                                          "m_target":{"type":"point","default":[1,2,3]}})"));
    // Wrong type or no such name: the empty value, and the write is lost.
    EXPECT_EQ(bt->GetVariable<float>("m_aiState"), 0.0f);
    // The float is refused, not converted: the int read next still gives its default 4, not 7.
    EXPECT_FALSE(bt->SetVariable<float>("m_aiState", 7.5f));
    EXPECT_EQ(bt->GetVariable<int>("m_aiState"), 4);
    // Writing to an undeclared name does not create it, so the read that follows gives 0.
    EXPECT_FALSE(bt->SetVariable<int>("m_lastAiState", 3));
    EXPECT_EQ(bt->GetVariable<int>("m_lastAiState"), 0);
    EXPECT_EQ(bt->GetVariable<Vector3>("m_nextTarget"), Vector3());
    EXPECT_EQ(bt->variables().GetObject("KidnapGO"), nullptr);

    // Declared: read and written from outside the tree by name.
    EXPECT_TRUE(bt->SetVariable<int>("m_aiState", 7));
    EXPECT_EQ(bt->GetVariable<int>("m_aiState"), 7);
    EXPECT_TRUE(bt->variables().SetObject("SurrenderGo", holder));
    EXPECT_EQ(bt->variables().GetObject("SurrenderGo"), holder);
    EXPECT_EQ(bt->GetVariable<Vector3>("m_target"), Vector3(1, 2, 3));

    // An object variable never hands out a parked-and-reused or destroyed object.
    holder->BumpLife();
    // Nothing was destroyed here: BumpLife alone makes the stored reference stale, so callers must
    // be ready for null even after a successful SetObject.
    EXPECT_EQ(bt->variables().GetObject("SurrenderGo"), nullptr);
}

TEST_F(BtVariablesTest, GameTypesRegisterAsVariableTypes) {
    // Registering can return false when the name is already known, for instance when the test is
    // repeated in one process; the lookup accepts that case.
    ASSERT_TRUE(RegisterCustomVarType<CoverMap>("coverMap") || VarTypeFromName("coverMap"));
    EXPECT_FALSE(RegisterCustomVarType<CoverMap>("int"));  // built-in names stay built-in

    // Writes one cover spot into the bound map and succeeds at once. Describe ties the JSON field
    // name to the member, which is how "$m_allTargetDic" reaches covers.
    struct ClaimCover : public ActionTask {
        Shared<CoverMap> covers;
        static void Describe(TaskFields<ClaimCover>& f) { f.Field("covers", &ClaimCover::covers); }
        TaskStatus OnUpdate() override {
            covers.Ptr()->Set({1, 0, 1}, {"blindage_a1", 12});
            return TaskStatus::Success;
        }
    };
    TaskRegistry::Register<ClaimCover>("ClaimCover");
    BehaviorTree* bt = Run(Tree(R"({"type":"ClaimCover","fields":{"covers":"$m_allTargetDic"}})",
                                R"({"m_allTargetDic":"coverMap"})"));
    EXPECT_EQ(bt->variables().TypeNameOf("m_allTargetDic"), "coverMap");
    bt->Tick();
    const CoverMap* m = bt->variables().Find<CoverMap>("m_allTargetDic");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Find({1, 0, 1}), nullptr);
    EXPECT_EQ(*m->Find({1, 0, 1}), (CoverSpot{"blindage_a1", 12}));
    // The variable was declared without a default, so Restart takes it back to an empty map.
    bt->Restart();
    EXPECT_TRUE(bt->variables().Find<CoverMap>("m_allTargetDic")->empty());

    // Custom values come only from variables; a literal or a default is refused.
    LogSystem::ScopedLogCapture log;
    // Both refusals compare the whole text: the name passed to Parse, then the path to the state
    // or variable, then the reason.
    EXPECT_EQ(TreeLoader::Parse(R"({"states":{"main":{"type":"ClaimCover","fields":{"covers":{}}}}})", "c.json").error,
              "c.json: states.main (ClaimCover): field 'covers' takes a variable (\"$name\") of custom");
    EXPECT_EQ(TreeLoader::Parse(R"({"variables":{"m_d":{"type":"coverMap","default":{}}},"states":{"main":{"type":"Sequence"}}})",
                                "d.json")
                  .error,
              "d.json: variables.m_d: a coverMap variable takes no default");
}
