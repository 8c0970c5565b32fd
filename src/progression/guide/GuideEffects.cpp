/*
 * Draws the tutorial hints over the game: a shade with a hole round the control to touch, a
 * pointing hand and a board whose text types itself out. LayOutGuide does the geometry on a 1280
 * by 720 canvas without touching objects; GuideEffectManager::Update reads the current overlay and
 * step from GuideManager, asks for that layout and applies it through place. TextPopEffect is a
 * separate popup that shares the typing in TypedPart and closes itself once its text has been
 * shown in full.
 */
#include "progression/guide/GuideEffects.h"
#include "data/locale/Locale.h"

#include <algorithm>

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
// Times are in seconds: the first character appears after 0.2, each further one 0.1 later.
constexpr double kFirstChar = 0.2;
constexpr double kPerChar = 0.1;
constexpr double kCloseAfter = 1.5;
constexpr float kHandGap = 20.0f;
constexpr float kHandWidth = 110.0f;
constexpr float kHandHeight = 70.0f;
constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;
constexpr float kHoleMargin = 8.0f;
constexpr float kBigControl = 400.0f;
constexpr float kBoardWidth = 640.0f;
constexpr float kBoardHeight = 120.0f;
constexpr float kBoardTopY = 190.0f;  // below the battle bar and the screens' title rows
constexpr float kEdge = 20.0f;

// Gives the byte length of the first `chars` characters. Bytes of the form 10xxxxxx continue a
// character, so a three-byte Chinese character is stepped over whole and never cut.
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

namespace {
bool overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge don't overlap.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
Rect centred(float cx, float cy, float w, float h) { return {cx - w / 2, cy - h / 2, w, h}; }
// The rectangle must fit within the area, because std::clamp needs its lower bound not to exceed
// the upper one.
Rect clampInto(Rect r, const Rect& area) {
    r.x = std::clamp(r.x, area.x, area.xMax() - r.width);
    r.y = std::clamp(r.y, area.y, area.yMax() - r.height);
    return r;
}
}  // namespace

GuideLayout LayOutGuide(const std::optional<Rect>& control, float fingerX) {
    const Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
    GuideLayout out;
    out.shade[0] = canvas;  // no control: the shade is whole
    if (!control) {
        out.board = centred(canvas.center().x, kBoardTopY, kBoardWidth, kBoardHeight);
        return out;
    }
    // The shade leaves a hole round the control: it shows clear and takes its touches there.
    const float left = std::clamp(control->x - kHoleMargin, 0.0f, kCanvasWidth);
    // A control at 600,300 of size 100 by 50 gives a hole from 592 to 708 across and 292 to 358
    // down. The strips above and below span the full width, and the left and right ones fill only
    // the hole's height, so no two overlap.
    const float right = std::clamp(control->xMax() + kHoleMargin, 0.0f, kCanvasWidth);
    const float top = std::clamp(control->y - kHoleMargin, 0.0f, kCanvasHeight);
    const float bottom = std::clamp(control->yMax() + kHoleMargin, 0.0f, kCanvasHeight);
    out.shade[0] = {0, 0, kCanvasWidth, top};
    out.shade[1] = {0, bottom, kCanvasWidth, kCanvasHeight - bottom};
    out.shade[2] = {0, top, left, bottom - top};
    out.shade[3] = {right, top, kCanvasWidth - right, bottom - top};

    // The part of the control on screen; a big area (the aiming area) gets the hand inside it.
    const Rect seen{left, top, right - left, bottom - top};
    const bool big = control->width > kBigControl || control->height > kBigControl;
    // y grows downwards. The hand goes above the control if there is room, which takes a y over
    // 110: at 300 its centre is 300 - 35 - 20 = 245. At 100 it would go below instead.
    float hx = seen.center().x + fingerX, hy;
    if (big)
        hy = seen.center().y;
    else
        hy = control->y > kHandHeight + kHandGap * 2 ? control->y - kHandHeight / 2 - kHandGap
                                                   : control->yMax() + kHandHeight / 2 + kHandGap;
    out.hand = clampInto(centred(hx, hy, kHandWidth, kHandHeight), canvas);

    // The board goes on the other side of the screen from the control, clear of it and the hand,
    // and below the screens' title rows where it can.
    const bool controlHigh = seen.center().y < canvas.center().y;
    // For the control at 600,300 the visible centre is 650,325, high and right of the middle, so
    // sideX is 340 and nearY 640.
    const bool controlLeft = seen.center().x < canvas.center().x;
    const float sideX = controlLeft ? kCanvasWidth - kBoardWidth / 2 - kEdge : kBoardWidth / 2 + kEdge;
    const float nearY = controlHigh ? kCanvasHeight - kBoardHeight / 2 - kEdge : kBoardTopY + kBoardHeight;
    const float farY = controlHigh ? canvas.center().y + kBoardHeight / 2 : kBoardTopY;
    // The order is the preference, as the first candidate clear of control and hand wins. In the
    // same example the first one covers 580 to 700 down, well below both, and is taken.
    const Rect candidates[] = {
        centred(canvas.center().x, nearY, kBoardWidth, kBoardHeight), centred(sideX, nearY, kBoardWidth, kBoardHeight),
        centred(canvas.center().x, farY, kBoardWidth, kBoardHeight),  centred(sideX, farY, kBoardWidth, kBoardHeight),
        centred(sideX, canvas.center().y, kBoardWidth, kBoardHeight),
    };
    // Nothing is clear of a control as big as the aiming area: the board goes up, off the
    // crosshair.
    out.board = big ? centred(canvas.center().x, kBoardTopY - kBoardHeight / 3, kBoardWidth, kBoardHeight) : candidates[0];
    // If no candidate is clear, the board keeps the fallback set just before.
    for (const Rect& c : candidates)
        if (!overlaps(c, seen) && !overlaps(c, out.hand)) {
            out.board = c;
            break;
        }
    return out;
}

std::string TypedPart(const std::string& text, double seconds) {
    if (seconds < kFirstChar) return {};
    // At 0.5 seconds this gives 0.3 / 0.1 + 1 = 4 characters. The tiny addend stops a quotient
    // just under 3 from being cut down to 2.
    const auto chars = static_cast<size_t>((seconds - kFirstChar) / kPerChar + 1e-9) + 1;
    return text.substr(0, utf8Prefix(text, chars));
}

void GuideEffectManager::place(GameObject& what, float cx, float cy, float w, float h) {
    auto* rt = what.GetComponent<RectTransform>();
    GameObject& root = gameObject();
    if (!rt) return;
    // Canvas positions become offsets from the root's centre: with the centre at 640,360, the
    // point 650,325 turns into 10,-35.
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
    // Without an overlay or a row for its step the hint removes itself. The return matters, as `s`
    // may be null and is used below.
    if (!o.exists || !s) {
        Destroy(&root);
        return;
    }
    // Until the player can reach the step's control nothing of the hint shows.
    const bool shown = !o.covered;
    GameObject* control = shown && o.controlFound ? GameObject::Find(o.control, true) : nullptr;
    const std::optional<Rect> target = control ? std::optional<Rect>(RectTransform::CanvasRectOf(*control)) : std::nullopt;
    const GuideLayout layout = LayOutGuide(target, s->fingerX);

    GameObject* shade = SceneLookup::FindBelow(root, "greyShade");
    if (shade) shade->SetActive(shown && o.masked);
    if (shade && shown && o.masked) {
        // The names must stay in the order in which LayOutGuide fills the shade: top, bottom,
        // left, right.
        const char* pieces[] = {"shadeTop", "shadeBottom", "shadeLeft", "shadeRight"};
        for (int i = 0; i < 4; ++i)
            if (GameObject* piece = SceneLookup::FindBelow(*shade, pieces[i])) {
                const Rect& r = layout.shade[size_t(i)];
                // A control at the screen's edge leaves a strip without width or height, and that
                // piece is switched off.
                piece->SetActive(r.width > 0 && r.height > 0);
                place(*piece, r.center().x, r.center().y, r.width, r.height);
            }
    }
    if (GameObject* skip = SceneLookup::FindBelow(root, "skipGuide")) skip->SetActive(shown && o.step == 1);
    GameObject* frame = SceneLookup::FindBelow(root, "highlight");
    GameObject* hand = SceneLookup::FindBelow(root, "hand");
    if (frame) frame->SetActive(target.has_value());
    if (hand) hand->SetActive(target.has_value() && s->finger == 1);
    if (target) {
        // The extra 16 is 8 on each side, the same as the hole's margin, so the frame lies along
        // the hole's edge.
        if (frame) place(*frame, target->center().x, target->center().y, target->width + 16, target->height + 16);
        if (hand) place(*hand, layout.hand.center().x, layout.hand.center().y, layout.hand.width, layout.hand.height);
    }
    GameObject* board = SceneLookup::FindBelow(root, "normalSmallBoard");
    const bool boardShown = shown && s->dialog >= 2 && s->dialog <= 8;
    if (board) {
        board->SetActive(boardShown);
        place(*board, layout.board.center().x, layout.board.center().y, layout.board.width, layout.board.height);
    }
    // The visible part is worked out anew from the time since shownAt, so no typing position has
    // to be kept here.
    setText(root, "normalSmallBoard/boardText", TypedPart(locale::Shown(s->word), Time::realtimeSinceStartup() - o.shownAt));
}

void TextPopEffect::Awake() {
    SceneLookup::OnClick(gameObject(), "tapArea", [this] {
        // Once the text is complete further taps do nothing, so they can't put off the closing.
        if (!m_all) ShowAllContent();
    });
}

void TextPopEffect::ShowTextContent(const std::string& text) {
    // Typed out in the player's language: a part of the Chinese has no English of its own.
    m_text = locale::Shown(text);
    m_started = Time::realtimeSinceStartup();
    m_all = false;
    // A negative value means that no closing is planned; setting it here also drops the one left
    // from an earlier text.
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
        // Both sizes are in bytes, and equal sizes mean the typing has reached the end. An empty
        // text doesn't complete by itself, so that popup waits for a tap.
        if (part.size() == m_text.size() && !m_text.empty()) ShowAllContent();
    } else if (m_closeAt >= 0 && now >= m_closeAt) {
        // Cleared before the call so that later updates don't close the screen a second time.
        m_closeAt = -1;
        Screens::Close(gameObject());
    }
}

void RegisterGuideEffects() {
    ComponentRegistry::Register<GuideEffectManager>("GuideEffectManager");
    ComponentRegistry::Register<TextPopEffect>("TextPopEffect");
}

}  // namespace hl
