#pragma once
// A small ImGui window with the frame time and whatever lines the game feeds it
// (event trace, state). Debug only: no game screen lives here.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "frontend/text/FrameStats.h"

namespace hl::gfx {

class DebugOverlay {
public:
    using LinesSource = std::function<void(std::vector<std::string>& lines)>;

    void SetLinesSource(LinesSource source) { source_ = std::move(source); }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }

    // The text the overlay shows this frame: the timing line, then the fed lines.
    std::vector<std::string> Lines(const FrameStats& stats);
    // Inside an ImGui frame.
    void Draw(const FrameStats& stats);

private:
    LinesSource source_;
    std::vector<std::string> scratch_;
    bool visible_ = false;
};

}  // namespace hl::gfx
