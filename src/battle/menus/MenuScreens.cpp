#include "battle/menus/MenuScreens.h"

#include <string>

#include "arena/SceneLookup.h"
#include "battle/menus/LevelScreen.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/scene/PrefabCache.h"

namespace hl::MenuScreens {

GameObject* Find(GameObject& menu, std::string_view name) {
    for (Transform* child : menu.transform().children()) {
        GameObject& go = child->gameObject();
        if (go.name() == name && !go.IsDestroying()) return &go;
    }
    return nullptr;
}

GameObject* Open(GameObject& menu, std::string_view name) {
    GameObject* screen = Find(menu, name);
    if (!screen) {
        screen = PrefabCache::Instantiate(std::string(kTemplateFolder) + std::string(name), &menu);
        if (!screen) return nullptr;
        screen->SetName(std::string(name));
        // The level screen's behaviour, when its layout does not carry it.
        if (name == kLevel && !screen->GetComponent<LevelManager>()) screen->AddComponent<LevelManager>();
    }
    screen->SetActive(true);
    return screen;
}

}  // namespace hl::MenuScreens
