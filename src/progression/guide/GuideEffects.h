#pragma once
// What a player sees of the tutorial. GuideEffectManager sits on the overlay "items/guideSystem"
// that the shown step opens: the grey shade with a hole over the step's control (which stays
// where it is, shows clear and alone takes touches), a frame on it, the pointing hand and the
// text board, typed out.
// TextPopEffect types a text in its own box; a tap shows all of it.
#include <array>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/ui/UITypes.h"

namespace hl {

class GameObject;

// How many characters of a text show `seconds` after typing began: the first after 0.2 s, then
// one more every 0.1 s. Characters, not bytes: the texts are Chinese.
std::string TypedPart(const std::string& text, double seconds);

// Where the overlay's pieces go for a control at `control` (canvas units, none: no control):
// the four shade pieces round its hole, the hand (inside the canvas, inside a big control) and
// the board, clear of both.
struct GuideLayout {
    std::array<Rect, 4> shade{};  // top, bottom, left, right
    Rect hand{};
    Rect board{};
};
GuideLayout LayOutGuide(const std::optional<Rect>& control, float fingerX = 0);

class GuideEffectManager final : public Component {
public:
    static constexpr const char* kResource = "items/guideSystem";
    void Awake() override;
    void Update() override;

private:
    void place(GameObject& what, float cx, float cy, float w, float h);
};

class TextPopEffect final : public Component {
public:
    static constexpr const char* kResource = "items/TextPopEffect";
    void Awake() override;
    void Update() override;
    void ShowTextContent(const std::string& text);
    void ShowAllContent();
    bool done() const { return m_all; }

private:
    std::string m_text;
    double m_started = 0;
    bool m_all = false;
    double m_closeAt = -1;
};

void RegisterGuideEffects();

}  // namespace hl
