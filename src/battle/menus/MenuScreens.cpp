#include "battle/menus/MenuScreens.h"

#include <string>

#include "arena/SceneLookup.h"
#include "battle/menus/LevelScreen.h"
#include "battle/menus/Screens.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace hl::MenuScreens {

GameObject* Find(GameObject& menu, std::string_view name) {
    for (Transform* child : menu.transform().children()) {
        GameObject& go = child->gameObject();
        // A screen being destroyed can still be among the children and must not be reused.
        if (go.name() == name && !go.IsDestroying()) return &go;
    }
    return nullptr;
}

GameObject* Open(GameObject& menu, std::string_view name) {
    // The menu's root holds the menu's screens.
    ScreenStack* stack = menu.GetComponent<ScreenStack>();
    if (!stack) stack = menu.AddComponent<ScreenStack>();
    GameObject* screen = stack->Open(std::string(kTemplateFolder) + std::string(name), {}, nullptr);
    // The level screen's behaviour, when its layout does not carry it.
    if (screen && name == kLevel && !screen->GetComponent<LevelManager>()) screen->AddComponent<LevelManager>();
    return screen;
}

}  // namespace hl::MenuScreens
