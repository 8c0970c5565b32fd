/*
 * Finds the picture name of an item and shows the matching prefab inside an icon widget. The shown
 * object's name carries the picture, as in "picture:item_buff", so Show can tell from the children
 * alone what is on display.
 */
#include "battle/menus/ItemPictures.h"

#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/scene/PrefabCache.h"

namespace hl::ItemPictures {

namespace {
constexpr std::string_view kChild = "picture";
// The shown picture's object says which it is.
std::string NameFor(std::string_view picture) { return std::string(kChild) + ":" + std::string(picture); }
}  // namespace

std::string PictureOf(int itemId) {
    const std::string pic = data::items::Instance().getById(std::to_string(itemId), "items_pic").value_or("-1");
    // An unknown item and a cell of "-1" both end up as no picture.
    return pic == "-1" ? std::string() : pic;
}

bool Show(GameObject& icon, std::string_view picture) {
    for (Transform* child : icon.transform().children()) {
        GameObject& old = child->gameObject();
        // A child already being destroyed must not count as a match, or the icon would be empty
        // once it is gone.
        if (old.name().rfind(kChild, 0) != 0 || old.IsDestroying()) continue;
        // The same picture stays; another one goes.
        if (old.name() == NameFor(picture)) return true;
        Destroy(&old);
    }
    if (picture.empty()) return false;
    GameObject* shown = PrefabCache::Instantiate(std::string(kFolder) + std::string(picture), &icon);
    if (!shown) return false;
    shown->SetName(NameFor(picture));
    return true;
}

}  // namespace hl::ItemPictures
