#pragma once
// The retained widget tree: canvases, images, texts, buttons and sliders are components, so a
// screen is a tree of GameObjects found by path ("resultSucess/resultSucessImage") and pressed
// by touches, by the bot or by a test. Layout is RectTransform's; touches reach the widgets
// through UISystem.
#include <string>

#include "platform/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITypes.h"

namespace hl {

// The top of a widget tree. Screen-space canvases are drawn over the 3-D view and take touches,
// higher sortingOrder in front (then the later-made one); world-space canvases (name plates)
// hang in the scene and take no touches.
//
// Fields: "renderMode" ("Screen" or "World"), "sortingOrder".
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    enum class RenderMode { Screen, World };

    RenderMode renderMode = RenderMode::Screen;
    int sortingOrder = 0;

    // The reference canvas fits a window whole, centred: scale and window <-> canvas points.
    static float ScaleFactor(Vector2 windowSize);
    static Vector2 WindowToCanvas(Vector2 windowPoint, Vector2 windowSize);
    static Vector2 CanvasToWindow(Vector2 canvasPoint, Vector2 windowSize);

    void Deserialize(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

// Something drawn: a colour, and whether it catches touches (raycastTarget).
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    // A touch on a raycast target goes to the widget it belongs to and is kept from the ones
    // behind it and from the game.
    bool raycastTarget = true;

    Rect canvasRect() const { return RectTransform::CanvasRectOf(gameObject()); }

protected:
    void readGraphic(FieldReader& r);

private:
    Color color_;
};

// Fields: "sprite", "color", "alpha", "fillAmount", "type" ("Simple" or "Filled"),
// "fillMethod" ("Horizontal", "Vertical", "Radial360"), "raycastTarget".
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);  // 0..1

    void Deserialize(const nlohmann::json& fields) override;

private:
    float fillAmount_ = 1.0f;
};

// Fields: "text", "fontSize", "color", "alpha", "alignment" (UpperLeft ... LowerRight),
// "raycastTarget" (off unless asked for: labels do not swallow touches), "countUp".
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    Alignment alignment = Alignment::UpperLeft;
    // An amount the screen counts up to when it first shows or changes (a reward won), rather
    // than showing it at once; the text itself always holds the amount.
    bool countUp = false;

    void Deserialize(const nlohmann::json& fields) override;
};

// A widget that answers touches: it reacts only while interactable and active.
// Fields: "interactable".
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    void OnDisable() override { LosePress(); }

protected:
    // The widget stops answering (made inactive or non-interactable): a press in progress ends
    // without effect.
    virtual void LosePress() {}
    void readSelectable(FieldReader& r);

private:
    bool interactable_ = true;
};

// A click is a press and a release over the same button while it stays interactable; a press
// ends without a click when the touch is canceled or the button stops answering meanwhile.
// Listeners may change scenes: the change waits for the end of the call (SceneManager::DeferGuard).
class Button : public Selectable {
public:
    UIEvent<> onPress;
    UIEvent<> onRelease;
    UIEvent<> onClick;

    bool pressed() const { return pressed_; }
    // What a touch does; the UI system calls these, a test or bot may too. False when the
    // button does not take the press.
    bool Press();
    // Ends a press: release listeners, then a click when `inside` and still interactable.
    void Release(bool inside);
    // Press and release inside.
    void Click();

    void Deserialize(const nlohmann::json& fields) override;

protected:
    // Release listeners still hear it (a held fire button must stop firing), but no click.
    void LosePress() override;

private:
    bool pressed_ = false;
};

// A value between minValue and maxValue set by dragging across it (left is the minimum).
// Fields: "value", "minValue", "maxValue", "wholeNumbers", "interactable", "fillImage" (the path
// below the slider of an Image whose fill follows the value).
class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); listeners hear only real changes.
    void SetValue(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed range is put the right way round.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // The value under a canvas point (a drag).
    void SetValueFromCanvasPoint(Vector2 p);

    std::string fillImage;

    void Deserialize(const nlohmann::json& fields) override;
    void OnEnable() override { syncFill(); }

private:
    float constrain(float v) const;
    void syncFill();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
};

// Registers Canvas, RectTransform, Image, Text, Button and Slider for scene files.
void RegisterWidgetComponents();

}  // namespace hl
