#pragma once
// The widget tree as the 2-D layer and the text layer draw it. Widgets come back to front from
// UISystem; shapes and texts are cut into layers so that a panel drawn after a label covers it:
// each layer draws its shapes, then its texts.
#include <functional>
#include <string>
#include <vector>

#include "frontend/gl/DrawList2D.h"
#include "frontend/gl/Math3D.h"
#include "frontend/text/TextRun.h"
#include "platform/ui/UISystem.h"

namespace hl {
class Scene;
class Text;
}

namespace hl::gfx {

struct WidgetLayer {
    DrawList2D shapes;
    std::vector<TextRun> texts;
};

struct WidgetFrame {
    std::vector<WidgetLayer> layers;
    bool Empty() const { return layers.empty(); }
};

// Tints of a button's own graphic while it is held or cannot be used.
inline constexpr float kPressedTint = 0.78f;
inline constexpr float kDisabledTint = 0.6f;
inline constexpr float kDisabledAlpha = 0.5f;
// Text on a plate in the world (a name over an enemy) never draws smaller than this many canvas
// units, however far off it is: its box grows about its centre to hold it.
inline constexpr float kWorldTextMinSize = 15.0f;
// A key hint's height and its gap from the button's edges, canvas units.
inline constexpr float kKeyHintSize = 15.0f;
inline constexpr float kKeyHintInset = 4.0f;
// Buttons narrower than this (a board's X) carry no hint: it would cover their caption.
inline constexpr float kKeyHintMinWidth = 60.0f;

// What a live frame adds to the widgets' own look.
struct WidgetFrameOptions {
    // Another text to show for a label (a number counting up); null keeps the label's own.
    std::function<const std::string*(const Text&)> textOf;
    // Playing effects inside the canvases (a star's sparkle), as bursts over their rectangles,
    // after the last widget of their canvas.
    bool effects = false;
    // The key that presses a button, by the button's object name ("fireButton" -> "Space"); null
    // or empty for none. Shown small in the button's top-right corner, so the desktop names its
    // key beside the touch.
    std::function<std::string(const std::string& buttonName)> keyHint;
};

WidgetFrame BuildWidgetFrame(const std::vector<UISystem::Item>& items, const WidgetFrameOptions& options = {});
// The screen-space canvases of the running game, with their effects; empty when there is no
// interface.
WidgetFrame BuildWidgetFrame(const WidgetFrameOptions& options);
WidgetFrame BuildWidgetFrame();

// The world-space canvases (name plates, bars over heads) as the camera sees them, over the 3-D
// layer without depth: far canvases first. A canvas's plane is its object's x/y plane, one unit
// of the plane per unit of the object.
WidgetFrame BuildWorldWidgetFrame(const Scene& scene, const Camera3D& camera);

}  // namespace hl::gfx
