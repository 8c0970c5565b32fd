#include <gtest/gtest.h>

#include "AiFixture.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class TreeWalkersTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"person", 8}, {"runner", 9}, {"double", 91}});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        arrived = EventBus::Global().listen<ev::PEOPLE_ARRIVED>([this] { ++arrivals; });
    }
    EnemyModel* Walker(const std::string& id, std::vector<std::string> route) {
        EnemyModel* e = MakeSoldier(id, {0, 0, 10}, std::move(route));
        e->Activate();
        return e;
    }
    // The points the walker heads for, each time it picks a new one, over `seconds`.
    static std::vector<float> Heading(EnemyModel& e, float seconds) {
        std::vector<float> xs;
        for (float t = 0; t < seconds; t += 0.1f) {
            Step(1, 0.1f);
            const float x = e.GetBehaviorTree()->GetVariable<Vector3>("m_nextTarget").x;
            if (e.GetBehaviorTree()->GetVariable<int>("m_aiState") != 0 && (xs.empty() || xs.back() != x)) xs.push_back(x);
        }
        return xs;
    }

    Subscription arrived;
    int arrivals = 0;
};

// The guarded person walks its route and reports its arrival once, at the end.
TEST_F(TreeWalkersTest, TheGuardedPersonArrivesOnceAtTheEnd) {
    EnemyModel* p = Walker("person", {"A", "B"});
    EXPECT_EQ(Heading(*p, 12.0f), (std::vector<float>{-6, 0}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(p->GetBehaviorTree()->GetVariable<int>("m_aiState"), 3);
    Step(20, 0.1f);
    EXPECT_EQ(arrivals, 1);
}

// The covert mode's target gets away at the end of its route: the mode is lost, once.
TEST_F(TreeWalkersTest, TheRealTargetEscapesAtTheEnd) {
    EnemyModel* r = Walker("runner", {"A", "C"});
    Heading(*r, 15.0f);
    EXPECT_TRUE(r->m_IsEscaped);
    EXPECT_EQ(events.fail, 1);
    Step(20, 0.1f);
    EXPECT_EQ(events.fail, 1);
}

// A look-alike strolls up and down its route for ever.
TEST_F(TreeWalkersTest, ALookAlikeWalksUpAndDown) {
    EnemyModel* d = Walker("double", {"A", "B", "C"});
    const std::vector<float> xs = Heading(*d, 40.0f);
    ASSERT_GE(xs.size(), 6u);
    EXPECT_EQ(std::vector<float>(xs.begin(), xs.begin() + 6), (std::vector<float>{-6, 0, 6, 0, -6, 0}));
}

}  // namespace
