#include "progression/guide/GuideEffects.h"
#include "data/locale/Locale.h"

#include "arena/SceneLookup.h"
#include "battle/menus/Screens.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "progression/guide/GuideManager.h"

namespace hl {

namespace {
constexpr double kFirstChar = 0.2;
constexpr double kPerChar = 0.1;
constexpr double kCloseAfter = 1.5;
constexpr float kHandGap = 20.0f;

size_t utf8Prefix(const std::string& s, size_t chars) {
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

void setText(GameObject& root, std::string_view path, const std::string& value) {
    if (Text* t = SceneLookup::GetBelow<Text>(root, path)) t->text = value;
}
}  // namespace

std::string TypedPart(const std::string& text, double seconds) {
    if (seconds < kFirstChar) return {};
    const auto chars = static_cast<size_t>((seconds - kFirstChar) / kPerChar + 1e-9) + 1;
    return text.substr(0, utf8Prefix(text, chars));
}

void GuideEffectManager::place(GameObject& what, float cx, float cy, float w, float h) {
    auto* rt = what.GetComponent<RectTransform>();
    GameObject& root = gameObject();
    if (!rt) return;
    const Rect canvas = RectTransform::CanvasRectOf(root);
    rt->anchoredPosition = {cx - canvas.center().x, cy - canvas.center().y};
    rt->sizeDelta = {w, h};
}

void GuideEffectManager::Awake() {
    SceneLookup::OnClick(gameObject(), "skipGuide", [] { GuideManager::Instance().SkipAll(); });
}

void GuideEffectManager::Update() {
    GuideManager& g = GuideManager::Instance();
    const GuideManager::Overlay& o = g.overlay();
    const GuideStep* s = g.row(o.step);
    GameObject& root = gameObject();
    if (!o.exists || !s) {
        Destroy(&root);
        return;
    }
    if (GameObject* shade = SceneLookup::FindBelow(root, "greyShade")) shade->SetActive(o.masked);
    if (GameObject* skip = SceneLookup::FindBelow(root, "skipGuide")) skip->SetActive(o.step == 1);
    GameObject* control = o.controlFound ? GameObject::Find(o.control, true) : nullptr;
    GameObject* frame = SceneLookup::FindBelow(root, "highlight");
    GameObject* hand = SceneLookup::FindBelow(root, "hand");
    if (frame) frame->SetActive(control != nullptr);
    if (hand) hand->SetActive(control != nullptr && s->finger == 1);
    if (control) {
        const Rect r = RectTransform::CanvasRectOf(*control);
        if (frame) place(*frame, r.center().x, r.center().y, r.width + 16, r.height + 16);
        // Above the control, or below it when it sits at the top of the screen.
        const float y = r.y > 120 ? r.y - 35 - kHandGap : r.yMax() + 35 + kHandGap;
        if (hand) place(*hand, r.center().x + s->fingerX, y, 110, 70);
    }
    const double shown = Time::realtimeSinceStartup() - o.shownAt;
    setText(root, "normalSmallBoard/boardText", TypedPart(locale::Shown(s->word), shown));
    if (GameObject* board = SceneLookup::FindBelow(root, "normalSmallBoard")) board->SetActive(s->dialog >= 2 && s->dialog <= 8);
}

void TextPopEffect::Awake() {
    SceneLookup::OnClick(gameObject(), "tapArea", [this] {
        if (!m_all) ShowAllContent();
    });
}

void TextPopEffect::ShowTextContent(const std::string& text) {
    // Typed out in the player's language: a part of the Chinese has no English of its own.
    m_text = locale::Shown(text);
    m_started = Time::realtimeSinceStartup();
    m_all = false;
    m_closeAt = -1;
}

void TextPopEffect::ShowAllContent() {
    m_all = true;
    m_closeAt = Time::realtimeSinceStartup() + kCloseAfter;
    setText(gameObject(), "box/Text", m_text);
}

void TextPopEffect::Update() {
    const double now = Time::realtimeSinceStartup();
    if (!m_all) {
        const std::string part = TypedPart(m_text, now - m_started);
        setText(gameObject(), "box/Text", part);
        if (part.size() == m_text.size() && !m_text.empty()) ShowAllContent();
    } else if (m_closeAt >= 0 && now >= m_closeAt) {
        m_closeAt = -1;
        Screens::Close(gameObject());
    }
}

void RegisterGuideEffects() {
    ComponentRegistry::Register<GuideEffectManager>("GuideEffectManager");
    ComponentRegistry::Register<TextPopEffect>("TextPopEffect");
}

}  // namespace hl
