#pragma once
// The battle's hit-point bar: follows "UpdateProgress" and turns a value at or below 0 into the
// player's death.
#include <string>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Image;

class PlayerHpProgress final : public Component {
public:
    // Fields: "fill" (path below this object of the filled image; the object itself unless given).
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    void UpdateProgress(float hp);

private:
    std::string m_fillPath;
    Ref<Image> m_fill;
    Subscription m_sub;
};

}  // namespace hl
