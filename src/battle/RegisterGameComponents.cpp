/*
 * Runs the component registration of the engine's modules, then of the game's, as one fixed list.
 * A new module whose components appear in scene or prefab files needs its call added here, and the
 * call must come before such a file is loaded.
 */
#include "battle/RegisterGameComponents.h"

#include "arena/AudioMusicManager.h"
#include "battle/menus/FlowComponents.h"
#include "battle/rank/RankUI.h"
#include "battle/result/BattleResultLinks.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/fire/FiringComponents.h"
#include "combat/items/ItemComponents.h"
#include "combat/role/ActionManager.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/model/EnemyModel.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderData.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Widgets.h"

namespace hl {

// No guard stops a second run: a repeated call goes through the whole list again, so whatever is
// added here must bear being called twice.
void RegisterGameComponents() {
    RegisterEngineComponents();
    RegisterWidgetComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAnimationComponents();
    RegisterNavComponents();
    RegisterBehaviorTreeComponents();
    AudioMusicManager::Register();
    RegisterFlowComponents();
    RegisterRankComponents();
    RegisterRoleComponents();
    RegisterFiringComponents();
    RegisterItemComponents();
    BattleResultLinks::RegisterComponents();
    BattleResultLinks::Install();
    RegisterSpawnerComponents();
    RegisterEnemyModelComponents();
    RegisterEnemyAi();
}

}  // namespace hl
