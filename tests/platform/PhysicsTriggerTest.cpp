/*
 * Checks which trigger calls the physics reports, to whom and in what order, with boxes and
 * spheres that overlap, move or are switched off. The logs of a test append to one shared journal,
 * so the order between objects is tested along with the calls themselves. A test builds its
 * objects, attaches the logs, advances frames with Step and compares the journal. Enter is read
 * after a step, but an Exit can come straight from switching an object off.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

using namespace hl;
using namespace hl::test;
using Journal = std::vector<std::string>;

namespace {

// Writes "<label>.<Hook>:<other object>" for each trigger or contact call it gets.
class ContactLog : public Component {
public:
    // Points at the test's own list and does not own it. It must be set before the first hook
    // runs, because note() writes through it; Log() does this right after adding the component.
    Journal* journal = nullptr;
    std::string label;
    void OnTriggerEnter(Component& o) override { note("Enter", o); }
    void OnTriggerStay(Component& o) override { note("Stay", o); }
    void OnTriggerExit(Component& o) override { note("Exit", o); }
    void OnCollisionEnter(Component& o) override { note("Hit", o); }
    void note(const char* what, Component& other) {
        journal->push_back(label + "." + what + ":" + other.gameObject().name());
    }
};

ContactLog* Log(GameObject* go, Journal& j, std::string label) {
    auto* log = go->AddComponent<ContactLog>();
    log->journal = &j;
    log->label = std::move(label);
    return log;
}

// Each entry once, in the order of its first appearance.
Journal Distinct(const Journal& j) {
    Journal out;
    for (const auto& e : j)
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

class PhysicsTriggerTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame
};

TEST_F(PhysicsTriggerTest, ObjectPassingThroughAZoneEntersAndExitsOnceEach) {
    Journal j;
    GameObject* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* runner = MakeSphere("runner", {-3, 0, 0}, 0.5f);
    Log(zone, j, "zone");
    Log(runner, j, "runner");

    for (int i = 0; i < 60; ++i) {
        // The runner is placed, not pushed: 60 positions from x -3.0 to 2.9, so it starts and ends
        // well outside the zone.
        runner->transform().SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
        Step(1, kStep);
    }
    EXPECT_EQ(Distinct(j), (Journal{"zone.Enter:runner", "runner.Enter:zone", "zone.Stay:runner",
                                    "runner.Stay:zone", "zone.Exit:runner", "runner.Exit:zone"}));
    for (const char* once : {"zone.Enter:runner", "runner.Enter:zone", "zone.Exit:runner", "runner.Exit:zone"})
        EXPECT_EQ(std::count(j.begin(), j.end(), once), 1) << once;
    // Touching from x -1.5 to 1.5, 0.1 a step: Stay on every step between Enter and Exit.
    const auto stays = std::count(j.begin(), j.end(), "zone.Stay:runner");
    // Touching covers i 15 to 45, which is 31 steps; one of them is the Enter, leaving 30. The
    // range leaves room for rounding at the two edges, where the sphere barely touches, and for a
    // Stay in the same step as the Enter.
    EXPECT_GE(stays, 28);
    EXPECT_LE(stays, 31);
}

TEST_F(PhysicsTriggerTest, SwitchingOffInsideEndsThePairForTheOtherSideOnly) {
    Journal j;
    GameObject* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* runner = MakeSphere("runner", {0, 0, 0}, 0.5f);
    Log(zone, j, "zone");
    Log(runner, j, "runner");
    Step(1, kStep);
    j.clear();

    runner->SetActive(false);
    // No step has run since SetActive, so the Exit is sent from within that call.
    EXPECT_EQ(j, (Journal{"zone.Exit:runner"}));
    Step(3, kStep);
    EXPECT_EQ(j, (Journal{"zone.Exit:runner"}));

    runner->SetActive(true);
    Step(1, kStep);
    // The ended pair was forgotten: coming back at the same place counts as a new Enter for both
    // sides.
    EXPECT_EQ(j, (Journal{"zone.Exit:runner", "zone.Enter:runner", "runner.Enter:zone"}));

    // Once its destroy is asked for, it is out: the same single Exit, and nothing after.
    j.clear();
    Destroy(runner);
    Step(1, kStep);
    EXPECT_EQ(j, (Journal{"zone.Exit:runner"}));
    j.clear();
    Step(3, kStep);
    EXPECT_TRUE(j.empty());
}

TEST_F(PhysicsTriggerTest, PairsNeedATriggerAndLayersThatMeet) {
    Journal j;
    GameObject* solidA = MakeBox("solidA", {0, 0, 0});
    // Neither solid is a trigger, so their overlap must give no entry. A Hit would land in the
    // same journal and fail the check too.
    GameObject* solidB = MakeBox("solidB", {0.2f, 0, 0});
    GameObject* ghostZone = MakeBox("ghostZone", {10, 0, 0}, {2, 2, 2}, 9, true);
    GameObject* ghost = MakeSphere("ghost", {10, 0, 0}, 0.5f, 10);
    // Two colliders of one body do not meet, even when one is a trigger.
    GameObject* enemy = GameObject::Create("enemy");
    enemy->transform().SetPosition({20, 0, 0});
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* sense = MakeSphere("sense", {20, 0, 0}, 2.0f, 0, true);
    sense->transform().SetParent(&enemy->transform());
    GameObject* hull = MakeBox("hull", {20, 0, 0});
    hull->transform().SetParent(&enemy->transform());
    for (GameObject* go : {solidA, solidB, ghostZone, ghost, sense, hull}) Log(go, j, go->name());

    Physics::IgnoreLayerCollision(9, 10);
    Step(2, kStep);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(j.empty()) << j.front();

    // Nothing has moved, so the Enter that follows shows that the layer rule alone kept this pair
    // apart.
    Physics::IgnoreLayerCollision(9, 10, false);
    Step(1, kStep);
    EXPECT_EQ(j, (Journal{"ghostZone.Enter:ghost", "ghost.Enter:ghostZone"}));
}

TEST_F(PhysicsTriggerTest, ABodyHearsTheTriggersOfItsChildColliders) {
    Journal j;
    GameObject* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    GameObject* enemy = GameObject::Create("enemy");
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* head = MakeSphere("head", {0, 0, 0}, 0.2f);
    head->transform().SetParent(&enemy->transform());
    Log(zone, j, "zone");
    Log(enemy, j, "enemy");
    Log(head, j, "head");
    Step(1, kStep);
    // The zone hears of the pair once, under the name of the collider's object. The other side is
    // told twice: first the collider's object, then the parent that holds the Rigidbody.
    EXPECT_EQ(j, (Journal{"zone.Enter:head", "head.Enter:zone", "enemy.Enter:zone"}));
}

TEST_F(PhysicsTriggerTest, TriggersWaitForGameTime) {
    Journal j;
    GameObject* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    MakeSphere("runner", {0, 0, 0}, 0.5f);
    Log(zone, j, "zone");
    // At scale 0 frames pass but game time does not, so five of them leave the overlap unreported.
    Time::SetTimeScale(0);
    Step(5, kStep);
    EXPECT_TRUE(j.empty());
    Time::SetTimeScale(1);
    Step(1, kStep);
    EXPECT_EQ(j, (Journal{"zone.Enter:runner"}));
}

}  // namespace
