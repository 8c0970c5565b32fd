#pragma once
// Small helpers of the menu screens that fill a generated layout by object names: a missing
// object is skipped, so a layout without some part still works.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "arena/SceneLookup.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/render/Color.h"
#include "platform/ui/Widgets.h"
#include "profile/items/ItemManager.h"

namespace hl::ScreenWidgets {

inline constexpr Color kTabOn{0.878f, 0.627f, 0.188f};   // the chosen tab
inline constexpr Color kTabOff{0.42f, 0.455f, 0.502f};
inline constexpr Color kItemOn{0.227f, 0.431f, 0.647f};  // the chosen list entry
inline constexpr Color kItemOff{0.106f, 0.157f, 0.212f};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kShort{1.0f, 0.35f, 0.35f};  // a price the player cannot pay
inline constexpr Color kGold{0.91f, 0.773f, 0.278f};

// The first Text at or below the path.
inline Text* TextAt(GameObject& root, std::string_view path) {
    GameObject* go = SceneLookup::FindBelow(root, path);
    return go ? go->GetComponentInChildren<Text>(true) : nullptr;
}

inline void SetText(GameObject& root, std::string_view path, const std::string& text) {
    if (Text* t = TextAt(root, path)) t->text = text;
}

inline void SetTextColor(GameObject& root, std::string_view path, const Color& color) {
    if (Text* t = TextAt(root, path)) t->SetColor(color);
}

inline void Show(GameObject& root, std::string_view path, bool shown) {
    if (GameObject* go = SceneLookup::FindBelow(root, path)) go->SetActive(shown);
}

inline void SetColor(GameObject& root, std::string_view path, const Color& color) {
    if (GameObject* go = SceneLookup::FindBelow(root, path))
        if (Image* image = go->GetComponent<Image>()) image->SetColor(color);
}

inline void SetInteractable(GameObject& root, std::string_view path, bool on) {
    if (Button* b = SceneLookup::GetBelow<Button>(root, path)) b->SetInteractable(on);
}

// A number as the screens write it: whole numbers without decimals, others with up to two.
inline std::string Number(float v) {
    char buf[32];
    if (v == static_cast<float>(static_cast<long long>(v)))
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// A fraction as a percentage with one decimal ("12.5%").
inline std::string Percent(float fraction) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", static_cast<double>(fraction) * 100.0);
    return buf;
}

// "name_3"
inline std::string Indexed(std::string_view name, int k) { return std::string(name) + "_" + std::to_string(k); }

inline std::string ItemName(int id) {
    return data::items::Instance().getById(id, "items_name").value_or(std::to_string(id));
}

// "材料：零件 2/3，图纸 0/1" (held / needed), "材料：无" for none. Entries have m_id and m_count.
template <class Materials>
std::string MaterialsText(const Materials& list) {
    std::string text;
    for (const auto& m : list) {
        if (!text.empty()) text += "，";
        text += ItemName(m.m_id) + " " + std::to_string(ItemManager::Instance().getItemNumById(m.m_id)) + "/" +
                std::to_string(m.m_count);
    }
    return "材料：" + (text.empty() ? std::string("无") : text);
}

}  // namespace hl::ScreenWidgets
