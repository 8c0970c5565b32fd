#pragma once
// The time bomb a carrier plants: its light blinks while the fuse runs, and when the fuse runs
// out it blows up everything around, revival is refused and the level is lost a second later.
#include <string_view>

#include "enemies/model/EnemyModel.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {


class BombModel final : public Component {
public:
    static constexpr std::string_view kResource = "actor/common/Bomb";
    static constexpr float kFailDelay = 1.0f;

    // Plants a bomb at the carrier's body with a count-down of its item_power seconds over its
    // head: the fuse's start lights the bomb, its end blows it up; the carrier's death first
    // puts the bomb away and closes the count-down.
    static BombModel* Plant(EnemyModel& carrier);

    void SetModel(EnemyModel* carrier);
    EnemyModel* carrier() const { return m_model.get(); }
    void OnEnable() override;
    void OpenFlash();
    void OpenExplode();
    GameObject* flash() const;

    bool armed() const { return m_armed; }

private:
    void disarm();
    Ref<EnemyModel> m_model;
    bool m_armed = false;
    Subscription m_carrierDead;
};

void RegisterBombComponents();

}  // namespace hl
