#pragma once
// Item pictures (tools/make_icons.py): a prefab "icons/<picture>" per picture name of the items
// table, shown inside an icon widget, replacing the picture it showed before.
#include <string>
#include <string_view>

namespace hl {

class GameObject;

namespace ItemPictures {

inline constexpr std::string_view kFolder = "icons/";
inline constexpr std::string_view kBuff = "item_buff";

// The picture name of an item (`items_pic`); empty for an item the table does not know.
std::string PictureOf(int itemId);
// Shows the picture inside `icon`; false (the icon left empty) when there is no such picture.
bool Show(GameObject& icon, std::string_view picture);

}  // namespace ItemPictures
}  // namespace hl
