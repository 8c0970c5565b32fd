/*
 * Folds the report's counters, the player's pose and each enemy's state into one 64-bit number.
 * The result depends on the order of the calls, so moving, adding or removing one changes every
 * hash and breaks comparison with stored values. The player and enemies are read from the live
 * scene, not from the report.
 */
#include "battle/bot/StateHash.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "battle/bot/BattleSim.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace hl::sim {

namespace {

class Fnv {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // XOR before multiply is the FNV-1a order; swapping them gives other hashes.
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ULL;
    }
    void num(std::int64_t v) { bytes(&v, sizeof v); }
    // Takes the exact bits, so even a last-digit rounding difference shows.
    void real(double v) { num(std::bit_cast<std::int64_t>(v)); }
    void text(std::string_view s) {
        // The length goes first so that "ab", "c" and "a", "bc" do not feed the same bytes.
        num(static_cast<std::int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    void point(const Vector3& v) {
        real(v.x);
        real(v.y);
        real(v.z);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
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
