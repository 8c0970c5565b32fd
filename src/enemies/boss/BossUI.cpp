#include "enemies/boss/BossUI.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss/BossLog.h"
#include "enemies/boss/BossParts.h"
#include "enemies/boss/BossScene.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/TimerUtil.h"
#include "platform/Transform.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {

// The panel of the running battle; it goes with the battle's scene.
struct PanelHolder {
    Ref<BossUIMgr> panel;
};
Ref<BossUIMgr>& panel() { return ProcessSingleton<PanelHolder>::Instance().panel; }

constexpr std::string_view kBattleInterface = "sceneUI";

}  // namespace

// ---------------------------------------------------------------------------- health bar

void BossKingBlood::Awake() { Collect(); }

void BossKingBlood::Collect() {
    m_dSlider.clear();
    // Only children that carry a slider advance the key, so a text or frame between them does not
    // shift the colours. The order of the sliders in the panel decides which one is Red, 0, up to
    // Green, 3.
    int key = 0;
    for (Transform* child : transform().children())
        if (auto* slider = child->GetComponent<Slider>()) m_dSlider[key++] = Ref<Slider>(slider);
    if (Transform* t = transform().Find("BossName")) m_name = Ref<Text>(t->GetComponent<Text>());
    if (Transform* t = transform().Find("SliderCount")) m_count = Ref<Text>(t->GetComponent<Text>());
}

void BossKingBlood::Init(float max, std::string_view name) {
    SetMax(max);
    ResetSlider();
    SetName(name);
}

void BossKingBlood::ResetSlider() {
    for (auto& [key, ref] : m_dSlider)
        if (Slider* s = ref.get()) {
            s->SetRange(0, kQuarter);
            s->SetValue(kQuarter);
        }
    // The count is the number of full quarters behind the one being drained, so a full bar shows
    // X3 and the last quarter X0.
    SetCount(3);
}

void BossKingBlood::SetName(std::string_view name) {
    m_names = std::string(name);
    if (Text* t = m_name.get()) t->text = m_names;
}

void BossKingBlood::SetCount(float n) {
    count = n;
    if (Text* t = m_count.get()) t->text = "X" + std::to_string(static_cast<int>(n));
}

void BossKingBlood::setQuarter(SliderColor c, float v) {
    const auto it = m_dSlider.find(static_cast<int>(c));
    if (it == m_dSlider.end()) return;
    if (Slider* s = it->second.get()) s->SetValue(v);
}

float BossKingBlood::Quarter(SliderColor c) const {
    const auto it = m_dSlider.find(static_cast<int>(c));
    const Slider* s = it == m_dSlider.end() ? nullptr : it->second.get();
    return s ? s->value() : -1.0f;
}

void BossKingBlood::SetCur(float hp) {
    m_cur = hp;
    // No maximum yet (the bar was never set up): nothing sensible to draw.
    if (m_max <= 0) return;
    const float p = m_cur * 100.0f / m_max;
    // Every quarter is written: below the active one full, above it empty. A heal that lifts the
    // hit points into a higher quarter must also fill the quarter it left.
    constexpr SliderColor kOrder[] = {SliderColor::Red, SliderColor::Org, SliderColor::Yel, SliderColor::Green};
    int active = 0;  // the quarter p falls in: (0, 25] red ... (75, 100] green
    if (p > 75) active = 3;
    else if (p > 50) active = 2;
    else if (p > 25) active = 1;
    for (int q = 0; q < 4; ++q) {
        float v = 0;
        if (q < active) v = kQuarter;
        else if (q == active) v = std::clamp(p - kQuarter * static_cast<float>(q), 0.0f, kQuarter);
        setQuarter(kOrder[q], v);
    }
    SetCount(static_cast<float>(active));
}

// ---------------------------------------------------------------------------- panel

GameObject* BattleInterfaceCanvas() {
    GameObject* ui = GameObject::Find(kBattleInterface, true);
    if (!ui) return nullptr;
    // The interface's widgets hang below its canvas; below the bare root they would not show.
    Canvas* canvas = ui->GetComponentInChildren<Canvas>(true);
    return canvas ? &canvas->gameObject() : ui;
}

BossUIMgr* BossUIMgr::Current() { return panel().get(); }

BossUIMgr* BossUIMgr::Get() {
    if (BossUIMgr* existing = Current()) return existing;
    GameObject* ui = BattleInterfaceCanvas();
    GameObject* obj = PrefabCache::Instance().Fetch(kResource) ? PrefabCache::Instantiate(kResource, ui) : nullptr;
    if (!obj) {
        obj = GameObject::Create("BossUI", ui);
        GameObject::Create("BossBlood", obj);
        GameObject::Create("Axe", obj)->SetActive(false);
    }
    obj->SetName("BossUI");
    // Without the battle interface the panel is a screen of its own.
    if (!ui && !obj->GetComponent<Canvas>()) obj->AddComponent<Canvas>();
    obj->SetActive(false);
    BossUIMgr* mgr = obj->GetComponent<BossUIMgr>();
    if (!mgr) mgr = obj->AddComponent<BossUIMgr>();
    // A hidden panel is not awake yet: its parts are found now all the same.
    mgr->Bind();
    return mgr;
}

void BossUIMgr::Awake() { Bind(); }

void BossUIMgr::Bind() {
    if (Transform* axe = transform().Find("Axe")) m_tranAxe = Ref<GameObject>(&axe->gameObject());
    // A second Bind keeps the bar it already has, so the sliders are not collected again.
    if (Transform* blood = transform().Find("BossBlood"); blood && !m_kingBlood) {
        auto* bar = blood->GetComponent<BossKingBlood>();
        if (!bar) bar = blood->gameObject().AddComponent<BossKingBlood>();
        bar->Collect();
        m_kingBlood = Ref<BossKingBlood>(bar);
    }
    panel() = Ref<BossUIMgr>(this);
}

void BossUIMgr::OnDestroy() {
    // Clears the holder only if it still points here; a panel bound later has replaced the entry
    // and must keep it.
    if (panel().get() == this) panel().reset();
}

void BossUIMgr::SetAxeEff() {
    GameObject* axe = m_tranAxe.get();
    // A strike during the overlay does not extend it: the timer of the first strike still hides
    // it.
    if (!axe || axe->activeSelf()) return;
    axe->SetActive(true);
    TimerUtil::In(kAxeTime, Method(this, "DestroyAxe", &BossUIMgr::DestroyAxe));
}

void BossUIMgr::DestroyAxe() {
    if (GameObject* axe = m_tranAxe.get()) axe->SetActive(false);
}

void BossUIMgr::SetVisible(bool shown) {
    if (shown) BossLog::Instance().PanelShown();
    gameObject().SetActive(shown);
}

bool BossUIMgr::Visible() const { return gameObject().activeSelf(); }

void RegisterBossUIComponents() {
    ComponentRegistry::Register<BossKingBlood>("BossKingBlood");
    ComponentRegistry::Register<BossUIMgr>("BossUIMgr");
    RegisterBossPartComponents();
    RegisterBossSceneComponents();
}

}  // namespace hl
