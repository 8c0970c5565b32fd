#pragma once
// The battle screen's warning of an incoming grenade or rocket: its picture shows fully and fades
// out over 5 s (an image or a text). A grenade also moves the tutorial on (steps 12 and 54) a
// second later.
//
// Fields: "grenade" and "rocket", the paths of the two pictures below this object.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class Graphic;

// Shows the graphic at `alpha` and fades it out over `seconds` (an earlier fade of it stops).
void ShowAndFade(Graphic& graphic, float alpha, float seconds);

class WaringEffect final : public Component {
public:
    static constexpr float kFadeTime = 5.0f;
    static constexpr float kGuideDelay = 1.0f;
    static constexpr int kGuideSteps[2] = {12, 54};

    std::string grenadePath = "grenadeWarning";
    std::string rocketPath = "rocketWarning";

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    // The picture's own image or text (a warning may be written rather than drawn).
    Graphic* Picture(const std::string& path) const;

private:
    void show(const std::string& path);
    std::vector<Subscription> m_subs;
};

}  // namespace hl
