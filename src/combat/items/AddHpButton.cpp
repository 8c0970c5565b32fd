/*
 * Links the kit button to the rest of the battle through the global event bus. A press only sends
 * SKILLADDHP; the kit is spent when UIADDHP arrives, and that handler also starts the cooldown
 * that Update runs down. The number on the button is the cached m_itemNum, reloaded on every
 * PLAYERDATACHANGE. Widgets are looked up once in Awake and tested at each use, so a missing child
 * costs its display but not the logic.
 */
#include "combat/items/AddHpButton.h"

#include <string>

#include "arena/GameStatistics.h"
#include "arena/LevelLockManager.h"
#include "combat/items/ItemOffers.h"
#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/AddObjectManager.h"

namespace hl {

namespace {
constexpr int kControlLock = 7;
constexpr int kGuideKitUsed = 27;
}  // namespace

bool SpendBattleItem(int itemId) {
    // Tested first so that the entry of -1 below cannot push the stock under zero, and so that an
    // empty inventory adds nothing to the daily count.
    if (ItemManager::Instance().getItemNumById(itemId) < 1) return false;
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, itemId, -1});
    SaveManager::Instance().addDailyDataByType(DailyDataType::e_useItem, 1);
    return true;
}

void AddHpButton::Awake() {
    if (Transform* t = transform().FindDeep("ef_yiliaobaotishi_item_3")) {
        m_HpEffect = Ref<GameObject>(&t->gameObject());
        t->gameObject().SetActive(false);
    }
    if (Transform* t = transform().FindDeep("item3_progress")) m_coolingProgress = Ref<Image>(t->GetComponent<Image>());
    if (Transform* t = transform().FindDeep("Text")) m_text = Ref<Text>(t->GetComponent<Text>());
    m_button = Ref<Button>(GetComponent<Button>());
    if (Button* b = m_button.get()) b->onClick.AddListener([this] { OnPress(); });
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::UIADDHP>([this] { UIAddHp(); }));
    m_subs.push_back(bus.listen<ev::UIHPEFEECT>([this](bool on) { ShowHPEffect(on); }));
    m_subs.push_back(bus.listen<ev::PLAYERDATACHANGE>([this] { updateItemNum(); }));
}

void AddHpButton::Start() {
    updateItemNum();
    // The lock state goes through SetButtonStatus because it does two jobs: it makes the button
    // unclickable and makes ShowHPEffect ignore its events.
    SetButtonStatus(!LevelLockManager::Instance().GetInterfaceIsLock(kControlLock));
}

void AddHpButton::OnDestroy() { m_subs.clear(); }

void AddHpButton::OnPress() {
    // While cooling, a press does nothing at all, so the purchase offer stays closed too, even if
    // the last kit has just been used.
    if (m_isCoolingTime) return;
    if (m_itemNum > 0)
        EventBus::Global().send<ev::SKILLADDHP>();
    else
        ItemOffers::Show(ItemOfferKind::e_AntitankPre);
}

void AddHpButton::UIAddHp() {
    EventBus::Global().send<ev::GUIDE_FINISH>(kGuideKitUsed);
    minItemNum(kItemId);
    GameStatistics::addHpItemCount(1);
    m_isCoolingTime = true;
    m_updateTime = 0;
    if (Image* img = m_coolingProgress.get()) img->SetFillAmount(1);
}

void AddHpButton::minItemNum(int itemId) {
    // The unlimited-kit buff shows 999 but still uses up kits while there are any.
    SpendBattleItem(itemId);
    m_itemNum -= 1;
    refreshItemNum();
}

void AddHpButton::updateItemNum() {
    m_itemNum = PlayerDataManager::GetInstance().m_battlebuffID == kUnlimitedBuff
                    ? 999
                    : ItemManager::Instance().getItemNumById(kItemId);
    refreshItemNum();
}

void AddHpButton::refreshItemNum() {
    if (Text* t = m_text.get()) t->text = std::to_string(m_itemNum);
}

void AddHpButton::SetButtonStatus(bool on) {
    m_isShowButton = on;
    if (Button* b = m_button.get()) b->SetInteractable(on);
}

void AddHpButton::ShowHPEffect(bool show) {
    if (!m_isShowButton) return;
    // The object named item_4 is shown or hidden as a whole, while others toggle just their effect
    // child. Hiding it does not drop the subscription, which lasts until OnDestroy.
    if (gameObject().name() == "item_4") {
        gameObject().SetActive(show);
    } else if (GameObject* fx = m_HpEffect.get()) {
        fx->SetActive(show);
    }
}

void AddHpButton::Update() {
    if (!m_isCoolingTime) return;
    m_updateTime += Time::deltaTime();
    // The fill shrinks in step with the elapsed time: 1.5 s into the 3 s cooldown it stands at
    // 0.5.
    if (Image* img = m_coolingProgress.get()) img->SetFillAmount(Mathf::Lerp(1, 0, m_updateTime / kCooldown));
    // Frame times summed in floats can end a hair under 3, so the small tolerance avoids one extra
    // frame of cooldown.
    if (m_updateTime >= kCooldown - 1e-4f) CoolingEnding();
}

void AddHpButton::CoolingEnding() {
    m_isCoolingTime = false;
    if (Image* img = m_coolingProgress.get()) img->SetFillAmount(0);
}

}  // namespace hl
