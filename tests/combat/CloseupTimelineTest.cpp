// The last-bullet close-up: slow motion 0.01 while the bullet flies, 0.2 as it nears, 1 again
// 0.14 s later; the kill is delivered exactly once, and always, even without a close-up.
#include <gtest/gtest.h>

#include <vector>

#include "FireFixture.h"
#include "arena/TimeScale.h"
#include "combat/closeup/BulletEffect.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace hl::test {
namespace {

// Fires one shot at one enemy and follows the kill through the close-up: the hit points drop at
// once, while the death waits for the end of the bullet's flight. Build makes the scene with or
// without a close-up bullet, and RunUntilSettled records how the time scale changes. The tests
// without a BulletEffect check the two other ways the kill arrives, at once or after a timeout.
class CloseupTimelineTest : public FireFixture {
protected:
    void Build(bool withBullet) {
        rig = MakeRig(Weapon(100));
        enemy = MakeEnemy({0, 0, 30});
        // 20 hit points against a weapon power of 100: a single shot kills.
        enemy.model->hp = 20;
        if (withBullet) {
            GameObject* holder = GameObject::Create("gunHolder", rig.player);
            holder->transform().SetLocalPosition({0.3f, 1.4f, 0.5f});
            GameObject* flying = GameObject::Create("BulletEffect", holder);
            GameObject::Create("bullet", flying);
            GameObject::Create("bulletTail", flying);
            GameObject::Create("BulletCameraRoot", flying);
            bullet = flying->AddComponent<BulletEffect>();
        }
        // Answers the question whether this is the last enemy with yes in each test, so that
        // condition is met and the others can be varied.
        m_subs.push_back(EventBus::Global().listen<ev::ISLASTENMEY>([] { return true; }));
        m_subs.push_back(EventBus::Global().listen<ev::MessageType>([this](int) { ++messages; }));
        Frames(1);
        AimAt(rig, enemy.body->transform().position());
    }

    // Runs frames, noting each new time scale, until the kill is in or the frames run out.
    void RunUntilSettled(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            const float s = Time::timeScale();
            // The scale is read before the frame runs, so the value set by the shot becomes the
            // first entry. Equal values in a row are stored once, and the final 1 is stored before
            // the loop can break.
            if (scales.empty() || scales.back() != s) scales.push_back(s);
            if (enemy.model->deaths > 0 && s == 1.0f && i > 0) break;
            Frames(1);
        }
    }

    Rig rig;
    Enemy enemy;
    BulletEffect* bullet = nullptr;
    int messages = 0;
    std::vector<float> scales;
    // Held as a member so the listeners outlive Build.
    std::vector<Subscription> m_subs;
};

TEST_F(CloseupTimelineTest, SlowMotionTimelineDeliversTheKillOnce) {
    Build(true);
    rig.gun->Fire();
    EXPECT_FLOAT_EQ(enemy.model->hp, 0);
    EXPECT_EQ(enemy.model->deaths, 0) << "the kill waits for the close-up";
    EXPECT_TRUE(bullet->flying());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_EQ(rig.camera->transform().parent()->gameObject().name(), "BulletCameraRoot");

    RunUntilSettled(2000);
    // Extra frames after the kill, in which a second delivery would show up in the counts.
    Frames(30);
    EXPECT_EQ(scales, (std::vector<float>{0.01f, 0.2f, 1.0f}));
    EXPECT_EQ(enemy.model->deaths, 1);
    EXPECT_EQ(messages, 1);
    EXPECT_FALSE(bullet->flying());
    EXPECT_EQ(rig.camera->transform().parent(), &rig.root->transform());
    EXPECT_EQ(rig.camera->transform().localEulerAngles(), Vector3::zero());
    EXPECT_EQ(enemy.receiver->PendingKill(), nullptr);

    // The late message goes out on the global bus and then on the enemy's own events, so neither
    // route may repeat the kill.
    EventBus::Global().send<ev::LASTBULLETEND>(enemy.root);
    enemy.root->Events().send<ev::LASTBULLETEND>(enemy.root);
    EXPECT_EQ(enemy.model->deaths, 1) << "a late end message kills nothing twice";
}

TEST_F(CloseupTimelineTest, WithoutACloseUpBulletTheKillIsDeliveredAtOnce) {
    Build(false);
    LogSystem::ScopedLogCapture log;
    rig.gun->Fire();
    EXPECT_EQ(enemy.model->deaths, 1);
    EXPECT_TRUE(log.contains("m_bulllet is null"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(CloseupTimelineTest, ACloseUpThatNeverEndsStillDeliversTheKill) {
    Build(false);
    GameObject* mute = GameObject::Create("muteBullet");
    // The muted object is handed out as the close-up bullet but has no BulletEffect, so nothing
    // reports the end of a flight and the timeout has to deliver the kill.
    m_subs.push_back(EventBus::Global().listen<ev::GETBULLET>([mute] { return mute; }));
    rig.gun->Fire();
    EXPECT_EQ(enemy.model->deaths, 0);
    // Seconds times 60 gives frames; the cast drops any fraction, and 2 more frames carry the run
    // past the limit.
    Frames(static_cast<int>(DamageHandler::kCloseUpTimeout * 60) + 2);
    EXPECT_EQ(enemy.model->deaths, 1);
}

TEST_F(CloseupTimelineTest, OnlyTheKillingShotOnTheLastEnemyGetsACloseUp) {
    Build(true);
    // Raised after Build, so the shot wounds. The enemy still counts as the last one, which leaves
    // the missing kill as the reason for no close-up.
    enemy.model->hp = 1000;
    rig.gun->Fire();
    EXPECT_FALSE(bullet->flying());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EventBus::Global().send<ev::MessageType>(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "no close-up running: nothing to end";
}

TEST_F(CloseupTimelineTest, PauseDuringTheCloseUpComesBackToItsSpeed) {
    Build(true);
    rig.gun->Fire();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.01f);
    PauseGameManager::Instance().PauseGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Resuming has to restore the speed from before the pause, 0.01, and not plain 1.
    PauseGameManager::Instance().ResumeGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
}

}  // namespace
}  // namespace hl::test
