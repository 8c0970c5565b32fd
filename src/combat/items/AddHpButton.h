#pragma once
// The medical kit button: a press asks the role to heal, each use spends a kit and starts a
// 3 s cooldown; with no kit left it opens the offer instead.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Button;
class GameObject;
class Image;
class Text;

class AddHpButton final : public Component {
public:
    static constexpr float kCooldown = 3.0f;
    static constexpr int kItemId = 403;
    static constexpr int kUnlimitedBuff = 609;

    bool m_isCoolingTime = false;
    float m_updateTime = 0;
    Ref<Image> m_coolingProgress;
    int m_itemNum = 0;
    bool m_isShowButton = true;
    Ref<GameObject> m_HpEffect;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPress();
    void UIAddHp();
    void minItemNum(int itemId);
    void updateItemNum();
    void refreshItemNum();
    void SetButtonStatus(bool on);
    void ShowHPEffect(bool show);
    void CoolingEnding();

private:
    Ref<Text> m_text;
    Ref<Button> m_button;
    std::vector<Subscription> m_subs;
};

// Takes one of the item from the inventory, when it holds any, and counts the use for the day.
// False when there was none to take.
bool SpendBattleItem(int itemId);

}  // namespace hl
