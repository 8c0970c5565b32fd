/*
 * Checks delayed and repeating calls by stepping the engine in fixed frames and comparing what the
 * callbacks recorded. The callbacks capture the test's locals by reference and count themselves or
 * push the game time. A call is scheduled with a bare function, or through TimerCall or Method,
 * which can add a name to cancel by and a target whose life is checked before the call. The later
 * tests cover what drops pending calls: destroying the host object, DestroyAll and a process
 * reset.
 */
#include "EngineFixture.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TimerUtil.h"

using namespace hl;
using hl::test::EngineTest;

using TimerUtilTest = EngineTest;

namespace {
const char* kAborted = "Error: (TimerUtil) Aborted event because function is null.";

// Frames of 0.25 s keep the arithmetic exact.
std::vector<double> FireTimes(int frames, const std::function<void(std::vector<double>&)>& schedule) {
    // Scheduled callbacks keep a reference to this vector, and an endless one outlives the loop.
    // The caller must reset the process before the engine steps again.
    std::vector<double> fired;
    schedule(fired);
    for (int i = 0; i < frames; ++i) Engine::Instance().Step(0.25f);
    return fired;
}
}  // namespace

TEST_F(TimerUtilTest, DelaysRunInGameTime) {
    std::vector<double> fired;
    TimerUtil::In(1.0f, [&] { fired.push_back(Time::time()); });
    int handed = 0;
    // Trailing arguments are stored and passed when the call is made, so 42 arrives only after the
    // delay.
    TimerUtil::In(1.0f, [&](int n) { handed = n; }, 42);
    // Three frames reach 0.75 s, one short of the delay. The 20 paused frames add nothing, so the
    // call still lands at exactly 1.0.
    Step(3);
    Time::SetTimeScale(0);  // paused: the delay waits
    Step(20);
    EXPECT_TRUE(fired.empty());
    Time::SetTimeScale(1);
    Step(2);
    EXPECT_EQ(fired, (std::vector<double>{1.0}));
    EXPECT_EQ(handed, 42);
}

TEST_F(TimerUtilTest, RepeatCountsAndSchedules) {
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> schedule;
        std::vector<double> times;
    } cases[] = {
        {"three calls half a second apart",
         [](auto& f) { TimerUtil::In(0.5f, [&f] { f.push_back(Time::time()); }, 3, 0.5f); },
         {0.5, 1.0, 1.5}},
        {"no calls", [](auto& f) { TimerUtil::In(0.5f, [&f] { f.push_back(Time::time()); }, 0, 0.5f); }, {}},
        {"forever every 0.75 s",
         [](auto& f) { TimerUtil::InSchedule(0.25f, [&f] { f.push_back(Time::time()); }, 0.75f); },
         {0.25, 1.0, 1.75, 2.5}},
        // Shorter than a frame: the calls owed are made, in the frame they fall in.
        {"interval below the frame time",
         [](auto& f) { TimerUtil::In(0.0f, [&f] { f.push_back(Time::time()); }, 4, 0.125f); },
         {0.25, 0.25, 0.25, 0.5}},
    };
    // Ten frames cover 2.5 s, so the endless case yields 0.25, 1.0, 1.75 and 2.5. In the
    // short-interval case calls fall due at 0, 0.125, 0.25 and 0.375: the frame ending at 0.25
    // makes three, the next one the fourth.
    for (const auto& c : cases) {
        resetProcessState();
        EXPECT_EQ(FireTimes(10, c.schedule), c.times) << c.what;
    }
}

TEST_F(TimerUtilTest, CancelAllByMethodNameLeavesOthers) {
    int recover = 0, other = 0, anonymous = 0;
    TimerUtil::In(0.5f, TimerCall("StateRecover", [&] { ++recover; }));
    TimerUtil::InSchedule(0.5f, TimerCall("StateRecover", [&] { ++recover; }), 0.25f);
    TimerUtil::In(0.5f, TimerCall("ShowWarning", [&] { ++other; }));
    TimerUtil::In(0.5f, [&] { ++anonymous; });
    // Cancels both the single and the repeating call of that name before either has run. The
    // unnamed call does not match and still fires.
    TimerUtil::CancelAll("StateRecover");
    Step(4);
    EXPECT_EQ(recover, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(anonymous, 1);

    TimerUtil::InSchedule(0.0f, [&] { ++anonymous; }, 0.25f);
    TimerUtil::CancelAll();
    // The count stays at 1 from the first half, which shows that CancelAll without a name reaches
    // unnamed calls too.
    Step(4);
    EXPECT_EQ(anonymous, 1);
    EXPECT_EQ(TimerUtil::Instance().pendingCount(), 0u);
}

namespace {
class Enemy : public Component {
public:
    int disappeared = 0;
    int damage = 0;
    void Disappear() { ++disappeared; }
    void SetDamage(int d) { damage += d; }
};
}  // namespace

TEST_F(TimerUtilTest, CallOnADeadOrRecycledTargetIsDroppedWithTheErrorLine) {
    GameObject* a = GameObject::Create("a");
    Enemy* ea = a->AddComponent<Enemy>();
    GameObject* b = GameObject::Create("b");
    Enemy* eb = b->AddComponent<Enemy>();
    GameObject* c = GameObject::Create("c");
    Enemy* ec = c->AddComponent<Enemy>();
    bool ranOnDead = false;
    // The function itself could run, so only the check on the destroyed target can stop it.
    TimerUtil::In(0.5f, TimerCall(a, "Disappear", [&] { ranOnDead = true; }));
    TimerUtil::In(0.5f, Method(eb, "Disappear", &Enemy::Disappear));
    TimerUtil::In(0.5f, Method(ec, "SetDamage", &Enemy::SetDamage, 7));
    TimerUtil::In(0.5f, TimerCall(std::function<void()>{}));  // no function at all
    Destroy(a);
    // The object and its component still exist here, so eb can be read below. It is the changed
    // life that makes the pending call stale.
    b->BumpLife();  // parked and reused before the call

    LogSystem::ScopedLogCapture cap;
    Step(2);
    EXPECT_FALSE(ranOnDead);
    EXPECT_EQ(eb->disappeared, 0);
    EXPECT_EQ(ec->damage, 7);
    // One line each for the destroyed target, the recycled one and the empty function. The call on
    // c runs and logs nothing, so the total number of records is three as well.
    EXPECT_EQ(cap.count(kAborted), 3);
    EXPECT_EQ(cap.records().size(), 3u);
    EXPECT_EQ(cap.records()[0].level, LogSystem::LogLevel::Error);
    (void)ea;
}

TEST_F(TimerUtilTest, CallbacksMayScheduleAndCancelReentrantly) {
    std::vector<std::string> order;
    // Captured by reference because the id is known only once InSchedule has returned. The
    // callback first reads it on its third tick, long after the assignment.
    TimerUtil::TimerId self = 0;
    int ticks = 0;
    self = TimerUtil::InSchedule(0.25f, TimerCall("Pulse", [&] {
        ++ticks;
        if (ticks == 3) TimerUtil::Cancel(self);  // stops itself
    }), 0.25f);
    TimerUtil::In(0.25f, [&] {
        order.push_back("first");
        // Due at once, but calls made from a tick wait for the next one.
        TimerUtil::In(0.0f, [&] { order.push_back("nested"); });
        TimerUtil::CancelAll("Later");
    });
    // Due in the same tick as the call above but scheduled after it, so the cancel has to reach a
    // call that is already due.
    TimerUtil::In(0.25f, TimerCall("Later", [&] { order.push_back("cancelled"); }));
    Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Step(5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "nested"}));
    EXPECT_EQ(ticks, 3);

    // A repeating call that cancels its own name ends too.
    int named = 0;
    TimerUtil::InSchedule(0.0f, TimerCall("Loop", [&] {
        if (++named == 2) TimerUtil::CancelAll("Loop");
    }), 0.25f);
    Step(5);
    EXPECT_EQ(named, 2);
}

TEST_F(TimerUtilTest, HostSurvivesSceneUnloadAndDestroyAllStartsOver) {
    // The timers live on a scene object named "Timers". It has to survive a scene unload, or
    // delays would be lost with the level.
    int fired = 0;
    TimerUtil::In(0.5f, [&] { ++fired; });
    GameObject* host = GameObject::Find("Timers");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(TimerUtil::Instance().host(), host);
    GameObject::Create("level stuff");
    Scene::Current().UnloadNonPersistent();
    EXPECT_EQ(GameObject::Find("level stuff"), nullptr);
    EXPECT_EQ(GameObject::Find("Timers"), host);
    Step(2);
    EXPECT_EQ(fired, 1);

    TimerUtil::In(0.5f, [&] { ++fired; });
    // Drops the pending call together with the host, so four frames later fired is still 1.
    TimerUtil::DestroyAll();
    Step(4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(GameObject::Find("Timers"), nullptr);

    TimerUtil::In(0.25f, [&] { ++fired; });  // first use again: a new host
    EXPECT_NE(GameObject::Find("Timers"), nullptr);
    Step(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(TimerUtilTest, DestroyingTheHostDropsItsTimers) {
    int fired = 0;
    TimerUtil::In(0.5f, [&] { ++fired; });
    Destroy(TimerUtil::Instance().host());
    Step(4);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(TimerUtil::Instance().pendingCount(), 0u);
}

TEST_F(TimerUtilTest, ProcessResetDropsEngineSceneAndTimers) {
    int fired = 0;
    TimerUtil::In(0.5f, [&] { ++fired; });
    // Refs can be tested after the reset, when raw pointers to these objects could not be.
    Ref<GameObject> host(TimerUtil::Instance().host());
    Ref<GameObject> obj(GameObject::Create("obj"));
    Time::SetTimeScale(0.5f);
    resetProcessState();
    EXPECT_FALSE(host);
    EXPECT_FALSE(obj);
    // Existence is asked before Step brings the engine back into use.
    EXPECT_FALSE(Engine::Exists());
    EXPECT_FALSE(ProcessSingleton<TimerUtil>::Exists());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Step(4);
    EXPECT_EQ(fired, 0);
    // An empty scene also shows that no timer host was made again by stepping alone.
    EXPECT_EQ(Scene::Current().objectCount(), 0u);
}
