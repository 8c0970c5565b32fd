/*
 * Picks the object that enemies go for. GetEnemyTarget takes the guarded person in GUARD mode and
 * the player otherwise, then narrows the choice to a body part. GetEnemyTargetRoot keeps to the
 * player whatever the mode and gives null once the game is over.
 */
#include "enemies/targeting/EnemyTarget.h"

#include "arena/BodyPoints.h"
#include "arena/GameMode.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "platform/GameObject.h"
#include "profile/PlayerDataManager.h"

namespace hl {
namespace {

GameObject* guardedPerson() {
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    EnemyModel* person = spawner ? spawner->GetPeople(kGuardedPerson) : nullptr;
    return person ? &person->gameObject() : nullptr;
}

GameObject* player() {
    // An unanswered request and a null answer end the same way, as no player.
    PlayerData* data = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    return data ? &data->gameObject() : nullptr;
}

}  // namespace

GameObject* TargetPartOf(GameObject* target, int part) {
    if (!target) return nullptr;
    if (part == TargetPart::kHead) {
        if (auto* head = target->GetComponentInChildren<HitPoint>(true)) return &head->gameObject();
    } else if (part == TargetPart::kBody) {
        if (auto* body = target->GetComponentInChildren<BodyPoint>(true)) return &body->gameObject();
    }
    // Reached for other part numbers and when the part is absent, so a target that exists never
    // turns into null.
    return target;
}

GameObject* GetEnemyTarget(int part) {
    GameObject* target = nullptr;
    if (CurrentGameMode() == E_MODE::GUARD)
        target = guardedPerson();
    else
        target = player();
    return TargetPartOf(target, part);
}

GameObject* GetEnemyTargetRoot() {
    if (PlayerDataManager::GetInstance().m_IsGameOver) return nullptr;
    return player();
}

}  // namespace hl
