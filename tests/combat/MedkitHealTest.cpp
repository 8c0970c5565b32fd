// The role's heal from the kit: its share of the maximum hit points, rolled on the run's
// generator, never past the maximum.
#include <gtest/gtest.h>

#include "RoleFixture.h"
#include "platform/Random.h"

namespace hl::test {
namespace {

class MedkitHealTest : public RoleFixture {
protected:
    void TearDown() override {
        Random::Global() = Random(1);
        RoleFixture::TearDown();
    }
};

TEST_F(MedkitHealTest, HealIsTheRolledShareOfMaximumHitPointsAndStopsAtTheMaximum) {
    MakeRole();
    pd_->ItemData3.item_damage_lower = 0.2f;
    pd_->ItemData3.item_damage_upper = 0.4f;
    pd_->ItemData3.SetAddFactor(1.5f);
    struct Case {
        int before;
        int after;  // -1: before plus the rolled heal
    };
    const Case cases[] = {{10, -1}, {95, 100}};
    int uses = 0;
    auto s = EventBus::Global().listen<ev::UIADDHP>([&] { ++uses; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Random::Global() = Random(99);
        Random same(99);
        const int heal = static_cast<int>(1.5f * same.Range(0.2f, 0.4f) * 100.0f);
        pd_->SetCurHP(c.before);
        EventBus::Global().send<ev::SKILLADDHP>();
        EXPECT_EQ(pd_->GetCurHP(), c.after < 0 ? c.before + heal : c.after);
    }
    EXPECT_EQ(uses, 2);
}

}  // namespace
}  // namespace hl::test
