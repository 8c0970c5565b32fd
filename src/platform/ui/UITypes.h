#pragma once
// Values the widgets share. Canvas units: the 1280 x 720 reference canvas, origin top-left,
// x to the right, y down.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Vector3.h"
#include "platform/render/Color.h"

namespace hl {

class FieldReader;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and top edges inside, right and bottom outside, so two neighbours never share a point.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// Listeners of a widget (a click, a new slider value), called in the order they were added.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        listeners_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls the listeners present now. Works on a copy: a listener may add or remove listeners,
    // or have the widget destroyed.
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

// Reads a colour: [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(FieldReader& r, std::string_view key, Color& out);

}  // namespace hl
