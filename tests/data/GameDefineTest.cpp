/*
 * Checks the action name tables of GameDefine, and that event types built on one name string stay
 * apart on an EventBus.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/EventName.h"
#include "data/GameDefine.h"

using namespace hl;

namespace {

TEST(GameDefine, ActionStateNames) {
    EXPECT_EQ(GameDefine::ActionStateName(RoleActionType::E_RunForward), "run_forward");
    EXPECT_EQ(GameDefine::ActionStateName(RoleActionType::E_ReloadRight), "ReloadRight");
    for (auto none : {RoleActionType::E_UpEnable, RoleActionType::E_Empty, RoleActionType::E_CrouchAim,
                      RoleActionType::E_AvatarSkill}) {
        EXPECT_EQ(GameDefine::ActionStateName(none), "") << ToInt(none);
    }
    // Every name of the state array is the state of some action.
    for (auto name : GameDefine::G_ActionArray) {
        // The names are the mapped values, not the keys, so finding one means scanning the pairs.
        const bool found = std::any_of(GameDefine::m_ActionDir.begin(), GameDefine::m_ActionDir.end(),
                                       [&](const auto& e) { return e.second == name; });
        EXPECT_TRUE(found) << name;
    }
}

TEST(EventName, VariantsOfOneNameAreSeparateChannels) {
    static_assert(EventName::ENEMYDEAD == "EnemyDead");
    // Two distinct types with equal strings: a bus that routed by name alone would mix such events
    // up.
    static_assert(ev::ENEMYDEAD::name == ev::ENEMYDEAD_Model::name);
    EventBus bus;
    int plain = 0, withTarget = 0;
    auto a = bus.listen<ev::RPG_FIRE>([&] { ++plain; });
    auto b = bus.listen<ev::RPG_FIRE_Vec>([&](Vector3 target) { withTarget += static_cast<int>(target.x); });
    bus.send<ev::RPG_FIRE_Vec>(Vector3{4, 0, 0});
    bus.send<ev::RPG_FIRE>();
    // The Vec send adds x = 4 to withTarget and leaves plain at 0; the plain send then raises
    // plain to 1.
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withTarget, 4);
}

}  // namespace
