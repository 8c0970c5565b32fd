/*
 * Loads the widgets from scene fields, converts between window and canvas points, and turns
 * presses and value changes into listener calls. Enabled canvases register with UISystem, which in
 * turn drives Button::Press and Release and Slider::SetValueFromCanvasPoint from touches. Slider
 * changes made at run time pass through SetValue, which constrains, stores, updates the fill and
 * then notifies. Listeners may destroy the widget that calls them, so after an Invoke no member
 * may be used unless a Ref taken beforehand is still alive.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"

namespace hl {

void RegisterWidgetComponents() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Slider>("Slider");
}

// A missing key returns false and leaves out untouched; a malformed or out-of-range colour throws
// instead of being clamped. NaN components fail the comparisons and throw too.
bool ReadColor(FieldReader& r, std::string_view key, Color& out) {
    const nlohmann::json* v = r.Take(key);
    if (!v) return false;
    Color c;
    const bool inRange = Color::FromJson(*v, c) && c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 &&
                         c.b <= 1 && c.a >= 0 && c.a <= 1;
    if (!inRange)
        throw FieldError("field \"" + std::string(key) + "\" must be [r, g, b(, a)] in 0..1 or \"#RRGGBB(AA)\", not " +
                         v->dump());
    out = c;
    return true;
}

// ---------------------------------------------------------------- Canvas

float Canvas::ScaleFactor(Vector2 windowSize) {
    // Negated comparisons, so that a NaN size gives 0 as well.
    if (!(windowSize.x > 0) || !(windowSize.y > 0)) return 0.0f;
    return std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight);
}

namespace {
// Where the scaled reference canvas starts in the window: centred, bars on the sides that do not fit.
Vector2 fitOffset(Vector2 windowSize, float scale) {
    // A 1920 x 1200 window has scale min(1.5, 1.67) = 1.5 and offset (0, 60), so canvas point
    // (640, 360) lands at (960, 600).
    return {(windowSize.x - Canvas::kReferenceWidth * scale) * 0.5f,
            (windowSize.y - Canvas::kReferenceHeight * scale) * 0.5f};
}
}  // namespace

Vector2 Canvas::WindowToCanvas(Vector2 windowPoint, Vector2 windowSize) {
    const float s = ScaleFactor(windowSize);
    if (s <= 0) return {};
    return (windowPoint - fitOffset(windowSize, s)) / s;
}

Vector2 Canvas::CanvasToWindow(Vector2 canvasPoint, Vector2 windowSize) {
    const float s = ScaleFactor(windowSize);
    return fitOffset(windowSize, s) + canvasPoint * s;
}

void Canvas::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.ReadEnum("renderMode", renderMode, {{"Screen", RenderMode::Screen}, {"World", RenderMode::World}});
    r.Read("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() { UISystem::Instance().addCanvas(this); }

void Canvas::OnDisable() {
    // Asks Exists first so that disabling a canvas never creates the system.
    if (UISystem::Exists()) UISystem::Instance().removeCanvas(this);
}

// ---------------------------------------------------------------- Graphic, Image, Text

void Graphic::SetAlpha(float a) { color_.a = std::isfinite(a) ? Mathf::Clamp01(a) : color_.a; }

void Graphic::readGraphic(FieldReader& r) {
    ReadColor(r, "color", color_);
    float a = 0;
    // Read after the colour, so "alpha" wins over the colour's fourth component: [1, 1, 1, 0.2]
    // with alpha 0.5 ends at 0.5.
    if (r.Read("alpha", a)) SetAlpha(a);
    r.Read("raycastTarget", raycastTarget);
}

void Image::SetFillAmount(float f) { fillAmount_ = std::isfinite(f) ? Mathf::Clamp01(f) : fillAmount_; }

void Image::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    readGraphic(r);
    r.Read("sprite", sprite);
    float f = 0;
    if (r.Read("fillAmount", f)) SetFillAmount(f);
    // "type" names the component in scene files, so the image kind has a key of its own; a file
    // that gives a fill method means a filled image.
    const bool kindGiven = r.ReadEnum("imageType", type, {{"Simple", Type::Simple}, {"Filled", Type::Filled}});
    const bool methodGiven = r.ReadEnum("fillMethod", fillMethod,
                                        {{"Horizontal", FillMethod::Horizontal},
                                         {"Vertical", FillMethod::Vertical},
                                         {"Radial360", FillMethod::Radial360}});
    if (methodGiven && !kindGiven) type = Type::Filled;
}

void Text::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    readGraphic(r);
    r.Read("text", text);
    r.Read("fontSize", fontSize);
    r.Read("countUp", countUp);
    using A = Alignment;
    r.ReadEnum("alignment", alignment,
               {{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter}, {"UpperRight", A::UpperRight},
                {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter}, {"LowerRight", A::LowerRight}});
}

// ---------------------------------------------------------------- Selectable, Button

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The flag is already off here, so onRelease listeners see the new state, and a repeated
    // SetInteractable(false) from one of them returns early.
    if (!on) LosePress();
}

void Selectable::readSelectable(FieldReader& r) { r.Read("interactable", interactable_); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    const Ref<Button> self(this);
    SceneManager::DeferGuard defer;
    pressed_ = true;
    onPress.Invoke();
    // Answered from the local Ref, as a listener may have destroyed this button.
    return self.alive();
}

void Button::Release(bool inside) {
    if (!pressed_) return;
    // Cleared before any listener runs, so a nested Release does nothing. It also means that a
    // button switched off in mid-press gives no click when the finger lifts, even if it was
    // switched on again meanwhile.
    pressed_ = false;
    const Ref<Button> self(this);
    SceneManager::DeferGuard defer;
    onRelease.Invoke();
    // Checked again because onRelease may have destroyed or disabled the button; alive() must come
    // first, before any member is used.
    if (self.alive() && inside && IsInteractable()) onClick.Invoke();
}

void Button::LosePress() { Release(false); }

void Button::Click() {
    if (Press()) Release(true);
}

void Button::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    readSelectable(r);
}

// ---------------------------------------------------------------- Slider

float Slider::constrain(float v) const {
    // Must come before the clamp, which would let NaN through. In a whole-number range 0..10, 7.6
    // becomes 8, 12 becomes 10 and NaN becomes 0.
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = constrain(v);
    // An unchanged value notifies nobody, so a listener that sets the same value again does not
    // recurse.
    if (next == value_) return;
    value_ = next;
    syncFill();
    SceneManager::DeferGuard defer;
    onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Fits the value to the new bounds and reports it if it moved: 8 in 0..10 becomes 5 when the
    // range shrinks to 0..5.
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    SetValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::SetValueFromCanvasPoint(Vector2 p) {
    const Rect r = RectTransform::CanvasRectOf(gameObject());
    // Only x counts. With the rectangle at x 200 and 400 wide, a touch at 300 gives 0.25, which is
    // 2 in a range 0..8; points beyond either side clamp to the ends.
    SetNormalizedValue(r.width > 0 ? (p.x - r.x) / r.width : 0.0f);
}

void Slider::syncFill() {
    if (fillImage.empty() || !isActiveAndEnabled()) return;
    if (Transform* t = transform().Find(fillImage))
        if (Image* img = t->gameObject().GetComponent<Image>()) img->SetFillAmount(normalizedValue());
}

void Slider::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    readSelectable(r);
    float lo = min_, hi = max_;
    r.Read("minValue", lo);
    r.Read("maxValue", hi);
    // Unlike SetRange, which swaps reversed bounds, loading rejects them, before min_ and max_ are
    // touched.
    if (lo > hi) throw FieldError("minValue " + std::to_string(lo) + " is above maxValue " + std::to_string(hi));
    min_ = lo;
    max_ = hi;
    r.Read("wholeNumbers", whole_);
    // Without a "value" key the slider starts at its minimum. The range and whole_ have to be set
    // by now because constrain uses them; storing directly means loading calls no listener.
    float v = min_;
    r.Read("value", v);
    value_ = constrain(v);
    r.Read("fillImage", fillImage);
}

}  // namespace hl
