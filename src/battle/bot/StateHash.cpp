#include "battle/bot/StateHash.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "battle/bot/BattleSim.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Engine.h"
#include "platform/Fnv1a.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace hl::sim {

namespace {

// The battle's fields in a fixed order and width, so one state gives one hash everywhere.
class Fnv {
public:
    void num(std::int64_t v) { h_.value(v); }
    void real(double v) { num(std::bit_cast<std::int64_t>(v)); }
    void text(std::string_view s) {
        num(static_cast<std::int64_t>(s.size()));
        h_.bytes(s.data(), s.size());
    }
    void point(const Vector3& v) {
        real(v.x);
        real(v.y);
        real(v.z);
    }
    std::uint64_t value() const { return h_.get(); }

private:
    Fnv1a h_;
};

}  // namespace

std::uint64_t HashBattleState(const SimReport& r) {
    Fnv h;
    h.num(static_cast<int>(r.result));
    h.num(r.level);
    h.num(r.frames);
    h.num(r.kills);
    h.num(r.headShots);
    h.num(r.shotsFired);
    h.num(r.damageTaken);
    h.num(r.hpLeft);
    // The map iterates in key order, so the order of pickup does not matter.
    for (const auto& [name, n] : r.loot) {
        h.text(name);
        h.num(n);
    }
    if (PlayerData* p = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr)) {
        h.point(p->transform().position());
        h.point(p->m_cureentOrAngles);
    }
    // Enemy objects in scene order, pooled ones included: the order is the scene's, so it is the
    // same in two runs that created the same objects.
    if (Engine::Exists()) {
        for (GameObject* root : Engine::Instance().scene().roots()) {
            for (EnemyModel* e : root->GetComponentsInChildren<EnemyModel>(true)) {
                h.text(e->gameObject().name());
                h.point(e->transform().position());
                h.real(e->Enemy_CurrentHp());
                h.num(e->IsDead() ? 1 : 0);
            }
        }
    }
    return h.value();
}

}  // namespace hl::sim
