/*
 * Builds JSON objects with a name, a component list and a child list, which the tests dump into
 * scene and prefab files. Widget makes the nodes; the button and text helpers preset its
 * components, and SceneFile wraps a list of root objects under one key. LevelScreen assembles a
 * whole level screen from these pieces.
 */
#pragma once
// Small widget layouts for the flow's screens, as JSON object entries.
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace hl::test::layout {

using nlohmann::json;

inline json Widget(std::string name, std::initializer_list<json> components = {}, json children = json::array()) {
    json o = {{"name", std::move(name)}, {"components", json::array()}, {"children", std::move(children)}};
    // The list starts as an empty array and grows one entry at a time, so a widget without
    // components still gets [] and not null.
    for (const json& c : components) o["components"].push_back(c);
    return o;
}
inline json ButtonNamed(std::string name, json children = json::array()) {
    return Widget(std::move(name), {{{"type", "Image"}}, {{"type", "Button"}}}, std::move(children));
}
inline json TextNamed(std::string name) { return Widget(std::move(name), {{{"type", "Text"}}}); }
inline json SceneFile(json objects) { return {{"objects", std::move(objects)}}; }

inline json LevelScreen() {
    json children = json::array();
    for (int k = 1; k <= 40; ++k)
        children.push_back(ButtonNamed("level_" + std::to_string(k),
                                       {Widget("lock"), Widget("star_1"), Widget("star_2"), Widget("star_3")}));
    for (const char* b : {"simple", "difficult", "leftButton", "rightButton"}) children.push_back(ButtonNamed(b));
    children.push_back(Widget("chapterImage", {{{"type", "Image"}}}));
    children.push_back(Widget("chapterLock", {}, {TextNamed("title"), TextNamed("unlock")}));
    json info = json::array({TextNamed("title"), TextNamed("goal_1"), TextNamed("goal_2"), TextNamed("goal_3"),
                             TextNamed("coin"), TextNamed("exp"),
                             Widget("levelLockPanel", {}, {TextNamed("condition_1"), TextNamed("condition_2"),
                                                           TextNamed("condition_3")}),
                             ButtonNamed("battleStart", {TextNamed("energy")})});
    for (int k = 1; k <= 4; ++k)
        info.push_back(Widget("itemChooseBoard_" + std::to_string(k), {}, {Widget("greyShader"), ButtonNamed("buy")}));
    // The panel's name is part of the path the walk presses: with the screen under menu, the start
    // button is menu/LevelScreen/info/battleStart.
    children.push_back(Widget("info", {{{"type", "LevelInfoBoard"}}}, info));
    return Widget("LevelScreen", {{{"type", "LevelManager"}}}, children);
}

}  // namespace hl::test::layout
