/*
 * Connects buttons in a layout to the battle roads by name. Deserialize checks the action against
 * the table while the layout is read, and Awake looks it up again and hooks it to the button's
 * click.
 */
#include "battle/flow/FlowButton.h"

#include <array>
#include <utility>

#include "battle/flow/BattleRoads.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
using Road = void (*)();
// Roads that return a result are wrapped in lambdas that drop it, because the table holds plain
// void functions.
constexpr std::array<std::pair<std::string_view, Road>, 10> kRoads{{
    {"StartLoading", [] { StartBattle::StartLoading(); }},
    {"ReSetScene", [] { RsetScene::ReSetScene(); }},
    {"ReturnChoose", RsetScene::ReturnChoose},
    {"ReturnAdventure", RsetScene::ReturnAdventure},
    {"SucessReturnChoose", RsetScene::SucessReturnChoose},
    {"PauseReturnChoose", RsetScene::PauseReturnChoose},
    {"DirectorReturn", RsetScene::DirectorReturn},
    {"ReturnWeaponIntensify", RsetScene::ReturnWeaponIntensify},
    {"ReturnMainScene", RsetScene::ReturnMainScene},
    {"NextLevelBoard", [] { RsetScene::ShowNextLevelBoard(); }},
}};
}  // namespace

std::function<void()> FlowButton::Road(std::string_view name) {
    for (const auto& [n, road] : kRoads)
        if (n == name) return road;
    return {};
}

void FlowButton::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("action", action);
    // An unknown action fails here, at load, rather than leaving a button that silently does
    // nothing when clicked.
    if (!Road(action)) throw FieldError("field \"action\" is \"" + action + "\", which is no road");
}

void FlowButton::Awake() {
    Button* button = GetComponent<Button>();
    if (std::function<void()> road = Road(action); button && road) button->onClick.AddListener(std::move(road));
}

}  // namespace hl
