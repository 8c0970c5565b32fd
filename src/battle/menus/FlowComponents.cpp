/*
 * Links the type names written in scene and prefab files to the component classes of the level
 * flow and its screens. One call covers the engine's types, the audio manager and the types listed
 * here, so it has to come before the first scene or prefab that uses them is loaded.
 */
#include "battle/menus/FlowComponents.h"

#include "arena/AudioMusicManager.h"
#include "arena/BattleEventMask.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/FeatureUI.h"
#include "battle/flow/FlowButton.h"
#include "battle/flow/GameModeManager.h"
#include "battle/flow/PauseBoard.h"
#include "battle/menus/EconomyButtons.h"
#include "battle/menus/EquipScreen.h"
#include "battle/menus/LevelScreen.h"
#include "battle/menus/MainMenu.h"
#include "battle/menus/MenuBoards.h"
#include "battle/menus/PopUpBoards.h"
#include "battle/menus/Screens.h"
#include "battle/menus/TopBar.h"
#include "battle/menus/ShopScreen.h"
#include "battle/menus/StartScreens.h"
#include "battle/menus/WeaponScreen.h"
#include "platform/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

namespace hl {

// A new component needs its own entry here before a file can name it. The string is what the files
// contain and is independent of the class name, so a class can be renamed freely while a changed
// string breaks the files that use it.
void RegisterFlowComponents() {
    RegisterEngineComponents();
    // This type registers itself, so the name it goes by is not found in this list.
    AudioMusicManager::Register();
    ComponentRegistry::Register<GameModeManager>("GameModeManager");
    ComponentRegistry::Register<RsetScene>("RsetScene");
    ComponentRegistry::Register<BattleEventMask>("BattleEventMask");
    ComponentRegistry::Register<FeatureUI>("FeatureUI");
    ComponentRegistry::Register<FlowButton>("FlowButton");
    ComponentRegistry::Register<PauseBoard>("PauseBoard");
    ComponentRegistry::Register<Splash>("Splash");
    ComponentRegistry::Register<TitleMain>("TitleMain");
    ComponentRegistry::Register<Loading>("Loading");
    ComponentRegistry::Register<MainFunc>("MainFunc");
    ComponentRegistry::Register<MainUiControl>("MainUiControl");
    ComponentRegistry::Register<SelectModeUI>("SelectModeUI");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    // A layout may also leave this one out: LevelManager and NextLevelBoard add it to their board
    // when it is absent.
    ComponentRegistry::Register<LevelInfoBoard>("LevelInfoBoard");
    ComponentRegistry::Register<ScreenInfo>("ScreenInfo");
    ComponentRegistry::Register<NextLevelBoard>("NextLevelBoard");
    ComponentRegistry::Register<ScreenStack>("ScreenStack");
    ComponentRegistry::Register<TopBar>("TopBar");
    ComponentRegistry::Register<SettingsBoard>("SettingsBoard");
    ComponentRegistry::Register<KeyBoard>("KeyBoard");
    ComponentRegistry::Register<PlayerBoard>("PlayerBoard");
    ComponentRegistry::Register<EnergyBoard>("EnergyBoard");
    ComponentRegistry::Register<MessageBoard>("MessageBoard");
    ComponentRegistry::Register<OfferBoard>("OfferBoard");
    ComponentRegistry::Register<BombOfferBoard>("BombOfferBoard");
    ComponentRegistry::Register<EconomyButtons>("EconomyButtons");
    ComponentRegistry::Register<WeaponScreen>("WeaponScreen");
    // Creates its own EquipManager in Awake, so a layout has to name just the screen.
    ComponentRegistry::Register<EquipScreen>("EquipScreen");
    ComponentRegistry::Register<ShopScreen>("ShopScreen");
}

}  // namespace hl
