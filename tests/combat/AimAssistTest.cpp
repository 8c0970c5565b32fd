// Assist aim: with the setting on and no drag, the view turns onto the enemy's head or body,
// whichever is nearer the screen centre.
#include <gtest/gtest.h>

#include "FireFixture.h"

#include <cmath>

#include "combat/camera/AimMath.h"
#include "combat/camera/CameraRootController.h"
#include "profile/SaveManager.h"

namespace hl::test {
namespace {

class AimAssistTest : public FireFixture {
protected:
    void Build(const Vector3& enemyAt, bool assist = true, float hp = 100) {
        rig = MakeRig(Weapon(10));
        enemy = MakeEnemy(enemyAt);
        enemy.model->hp = hp;
        SaveManager::Instance().SaveAssistAim(assist);
        Frames(1);
    }
    // Degrees between the view and the direction to a part.
    float offBy(GameObject* part) const {
        const Transform& cam = rig.camera->transform();
        return Vector3::Angle(cam.forward(), part->transform().position() - cam.position());
    }

    Rig rig;
    Enemy enemy;
};

TEST_F(AimAssistTest, ConvergesOnTheNearerOfHeadAndBody) {
    struct Case {
        const char* why;
        Vector3 at;
        bool head;
    };
    for (const Case& c : {Case{"head level with the view", {1.0f, 0.0f, 20.0f}, true},
                          Case{"torso level with the view", {1.0f, 0.5f, 20.0f}, false}}) {
        SCOPED_TRACE(c.why);
        Build(c.at);
        GameObject* want = c.head ? enemy.head : enemy.body;
        GameObject* other = c.head ? enemy.body : enemy.head;
        const float start = offBy(want);
        ASSERT_GT(start, 1.0f);
        Frames(120);
        EXPECT_LT(offBy(want), 0.2f);
        EXPECT_GT(offBy(other), 0.5f);
        Destroy(rig.player);
        Destroy(enemy.root);
        Frames(1);
    }
}

TEST_F(AimAssistTest, IdleWhenSwitchedOffOrTheEnemyIsClose) {
    struct Case {
        const char* why;
        Vector3 at;
        bool assist;
    };
    for (const Case& c : {Case{"assist off", {1.0f, 0.0f, 20.0f}, false},
                          Case{"closer than 5 units across the ground", {1.0f, 0.0f, 4.5f}, true}}) {
        SCOPED_TRACE(c.why);
        Build(c.at, c.assist);
        const Quaternion before = rig.root->transform().rotation();
        Frames(60);
        EXPECT_EQ(rig.root->transform().rotation(), before);
        Destroy(rig.player);
        Destroy(enemy.root);
        Frames(1);
    }
}

TEST_F(AimAssistTest, DeadEnemyIsNoTarget) {
    Build({1.0f, 0.0f, 20.0f}, true, 0);
    const Quaternion before = rig.root->transform().rotation();
    Frames(60);
    EXPECT_EQ(rig.root->transform().rotation(), before);
}

// An enemy just past the cover's turning limits: the assist stops at the limit, where a drag
// would, so the next drag does not snap the view back.
TEST_F(AimAssistTest, TurnsNoFurtherThanADragMay) {
    rig = MakeRig(Weapon(10));
    rig.cameraRoot->m_limitAnglesUp = {1, 1, 0};
    rig.cameraRoot->m_limitAnglesDown = {1, 1, 0};
    enemy = MakeEnemy({1.0f, 0.0f, 20.0f});
    SaveManager::Instance().SaveAssistAim(true);
    Frames(1);
    const Vector3 origin = rig.cameraRoot->m_limitOrgAngles;
    Frames(120);
    const Vector3 now = NormalizeAngles(rig.cameraRoot->transform().localEulerAngles());
    EXPECT_GT(now.y - origin.y, 0.5f) << "it turned toward the enemy";
    EXPECT_LE(now.y - origin.y, 1.0f + 1e-3f);
    EXPECT_LE(std::fabs(now.x - origin.x), 1.0f + 1e-3f);
    rig.cameraRoot->UpDateCameraRoot({0.0f, 0.0f});
    EXPECT_NEAR(NormalizeAngles(rig.cameraRoot->transform().localEulerAngles()).y, now.y, 1e-3f)
        << "a still drag leaves the view where the assist put it";
}

}  // namespace
}  // namespace hl::test
