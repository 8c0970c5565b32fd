#pragma once
// What the autoplay bot and the battle report see of a running battle: the player, the aim
// camera, the living enemies and their head and body points, the boards showing, and the
// counters of the report (shots, damage taken, loot). It reads the game freely; it changes
// nothing.
#include <map>
#include <string>
#include <vector>

#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Vector3.h"

namespace hl {
class Camera;
class CameraRootController;
class EnemyModel;
class GameObject;
class PlayerData;
}  // namespace hl

namespace hl::sim {

struct EnemyView {
    EnemyModel* model = nullptr;
    Vector3 head;  // world centres of the head and torso colliders (the root's when missing)
    Vector3 body;
    bool hasHead = false;
    Vector3 aim;  // the point chosen to shoot at
    bool inSight = true;  // the aim point can be seen (else only watched)
};

class BattleProbe {
public:
    BattleProbe();

    // Once a frame, after it ran.
    void Observe();

    PlayerData* Player() const;
    CameraRootController* CameraRoot() const;
    Camera* ViewCamera() const;
    std::vector<EnemyView> Enemies() const;
    // The living hostages, bystanders and guarded persons (no enemies, and no target for a shot).
    std::vector<EnemyView> People() const;

    // Won or lost for good: the boards decide, or the battle manager's outcome.
    bool Decided() const;
    bool Won() const;
    // The revive board is up, waiting for an answer.
    bool ReviveOffered() const;

    int ShotsFired() const { return m_shots; }
    // The scripted boss escape has ended the battle ("level1GuideOver").
    bool BossEscaped() const { return m_escaped; }
    int DamageTaken() const { return m_damage; }
    int PlayerHp() const;
    std::map<std::string, int> Loot() const;

    // One line for a trace.
    std::string Describe() const;

private:
    // The boards, asked about every frame.
    mutable FoundByName m_winBoard{"resultSucessImage"};
    mutable FoundByName m_lossBoard{"resultFailImage"};
    mutable FoundByName m_reviveBoard{"ReBornPresent"};
    mutable FoundByName m_clipButton{"addBulletButton"};
    int m_shots = 0;
    int m_damage = 0;
    int m_lastHp = -1;
    bool m_escaped = false;
    Subscription m_fire;
    Subscription m_escape;
};

}  // namespace hl::sim
