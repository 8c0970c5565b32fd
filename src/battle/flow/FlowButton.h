#pragma once
// Binds the Button on its object to one of the flow's roads, named in the layout:
//   {"type": "FlowButton", "action": "ReturnChoose"}
// Actions: StartLoading, ReSetScene, ReturnChoose, ReturnAdventure, SucessReturnChoose,
// PauseReturnChoose, DirectorReturn, ReturnWeaponIntensify, ReturnMainScene, NextLevelBoard.
#include <functional>
#include <string>

#include "platform/Component.h"

namespace hl {

class FlowButton : public Component {
public:
    std::string action;

    // The road of an action name; empty for an unknown name.
    static std::function<void()> Road(std::string_view action);

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
};

}  // namespace hl
