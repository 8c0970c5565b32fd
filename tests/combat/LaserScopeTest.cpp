// The bullet lines of an enemy's weapon: how many a weapon gets and how they fan, the steady line
// that ends where a bullet would stop, and the flickering lines that answer only their own shots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "FireFixture.h"
#include "combat/items/LaserScope.h"
#include "platform/Random.h"
#include "platform/render/Presentation.h"

namespace hl::test {
namespace {

class LaserScopeTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        source = GameObject::Create("enemy");
        LaserScope::SetRandom(&looks);
        Presentation::SetDrawn(true);
    }
    void TearDown() override {
        Presentation::SetDrawn(false);
        LaserScope::SetRandom(nullptr);
        FireFixture::TearDown();
    }

    // A holder at 1 m height facing +z with the lines of a weapon of `type`.
    LaserOwer* MakeOwner(float type) {
        GameObject* holder = GameObject::Create("laser");
        holder->transform().SetPosition({0, 1, 0});
        WeaponData weapon;
        weapon.wpn_type = type;
        CreateLaser(weapon, source, holder);
        auto* owner = holder->AddComponent<LaserOwer>();
        owner->SetLaserScope();
        return owner;
    }
    static float Degrees(const Vector3& a, const Vector3& b) {
        return std::acos(std::clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * 57.29578f;
    }

    GameObject* source = nullptr;
    Random looks{5};
};

TEST_F(LaserScopeTest, LinesByWeaponType) {
    struct Case {
        float type;
        std::size_t lines;
        int laserType;
    };
    for (const Case c : {Case{2, 1, 2}, Case{3, 9, 1}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.type);
        LaserOwer* owner = MakeOwner(c.type);
        ASSERT_EQ(owner->scopes().size(), c.lines);
        std::set<int> numbers;
        for (LaserScope* line : owner->scopes()) {
            EXPECT_EQ(line->m_laserType, c.laserType);
            numbers.insert(line->m_number);
            // Fanned a few tenths of a degree about the holder's aim.
            EXPECT_LE(Degrees(line->transform().forward(), Vector3::forward()), 0.43f);
        }
        EXPECT_EQ(numbers.size(), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(*numbers.begin(), 0);
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(c.lines) - 1);
        }
        if (c.lines == 9) {
            // The middle line of the fan lies on the aim, the corner ones furthest off it.
            EXPECT_LT(Degrees(owner->scopes()[4]->transform().forward(), Vector3::forward()), 0.001f);
            EXPECT_GT(Degrees(owner->scopes()[0]->transform().forward(), Vector3::forward()), 0.4f);
        }
        Destroy(&owner->gameObject());
        Frames(1);
    }
}

// A sniper's line is always drawn: to what stops bullets within 100 units, 200 long past nothing.
TEST_F(LaserScopeTest, SteadyLineEndsWhereABulletWouldStop) {
    LaserScope* line = MakeOwner(2)->scopes().front();
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({0, 1, 12.5f});
    wall->AddComponent<BoxCollider>();  // one unit thick: its face at 12
    struct Case {
        bool wall;
        float length;
    };
    for (const Case c : {Case{true, 12}, Case{false, 200}}) {
        SCOPED_TRACE(c.wall);
        wall->SetActive(c.wall);
        Frames(2);
        ASSERT_TRUE(line->Shown());
        const auto& ends = line->lRenderer->positions();
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_NEAR(Vector3::Distance(ends[0], {0, 1, 0}), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(ends[1], {0, 1, c.length}), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(line->lRenderer->startWidth, line->maxWidth);
    }
}

// With nothing drawing the frames the line still comes and goes with the shots, but its ray is
// never cast and its ends never placed.
TEST_F(LaserScopeTest, NothingDrawingLeavesTheLineUncast) {
    Presentation::SetDrawn(false);
    LaserScope* line = MakeOwner(2)->scopes().front();
    Frames(2);
    EXPECT_TRUE(line->Shown());
    EXPECT_TRUE(line->lRenderer->positions().empty());
    Presentation::SetDrawn(true);
    Frames(1);
    EXPECT_EQ(line->lRenderer->positions().size(), 2u);
}

// A machine gun's line lights up on about half of the shots that fall to it (one in five by
// number), stays for its short glow and goes out; shot -1 puts it out at once.
TEST_F(LaserScopeTest, FlickeringLineAnswersItsOwnShots) {
    LaserOwer* owner = MakeOwner(3);
    LaserScope* line = owner->scopes()[2];
    Frames(1);
    ASSERT_GE(line->m_enableTimeC, 0.2f);
    ASSERT_LE(line->m_enableTimeC, 0.4f);
    EXPECT_FALSE(line->Shown());
    int lit = 0;
    for (int count = 1; count <= 100; ++count) {
        line->Shoot(count);
        if (!line->Shown()) continue;
        ++lit;
        EXPECT_EQ((count - 1) % 5, 2) << count;
        Frames(static_cast<int>(std::ceil(line->m_enableTimeC * 60.0f)) + 1);
        EXPECT_FALSE(line->Shown()) << count;
    }
    EXPECT_GT(lit, 3);
    EXPECT_LT(lit, 20);

    owner->Shoot(3);  // the line of shot 3 is number 2
    EXPECT_TRUE(owner->gameObject().activeSelf());
    owner->Shoot(-1);
    EXPECT_FALSE(owner->gameObject().activeSelf());
    EXPECT_FALSE(line->Shown());
}

}  // namespace
}  // namespace hl::test
