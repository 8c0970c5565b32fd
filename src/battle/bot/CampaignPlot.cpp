// The balance run's plot: on top the win rate of every level as bars (general level n in blue,
// its difficult mirror n + 40 in red beside it), below the mean share of hit points left in the
// won battles as two lines on the same level axis. Drawn into a pixel buffer of our own; the
// labels are stb's small vector font filled as rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

#include "battle/bot/CampaignRun.h"
#include "battle/flow/LevelRules.h"

namespace hl::sim {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{30, 30, 30};
constexpr Rgb kGrid{215, 215, 215};
constexpr Rgb kGeneral{52, 101, 164};
constexpr Rgb kDifficult{204, 60, 50};
constexpr Rgb kNoBattle{170, 170, 170};

// Pixels are three bytes each, row by row from the top left, and start out white. All drawing ends
// in Fill, which clips to the image, so callers may pass shapes that hang over an edge.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 3, 255) {}

    // Both corners belong to the rectangle and may come in either order. A rectangle wholly
    // outside the image ends up with its start past its end after the clamping, so the loops draw
    // nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w_ - 1);
        y1 = std::min(y1, h_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, c);
    }

    void Line(float x0, float y0, float x1, float y1, Rgb c, int width = 1) {
        // One step more than the longer side keeps neighbouring stamps at most a pixel apart, so
        // the line has no holes. It also keeps the divisor below above zero when both ends are the
        // same point.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // The stamp is a square of exactly `width` pixels: width 1 covers x alone, width 2
            // covers x - 1 to x, and width 3 covers x - 1 to x + 1.
            Fill(x - width / 2, y - width / 2, x + (width - 1) / 2, y + (width - 1) / 2, c);
        }
    }

    // Text with its top left at (x, y), `scale` pixels per font unit.
    void Text(int x, int y, const std::string& text, Rgb c, int scale = 2) {
        std::vector<char> buffer(text.size() * 2000 + 256);  // some glyphs take dozens of quads
        char* mutableText = const_cast<char*>(text.c_str());
        // The return value is the number of quads. Each has four vertices of 16 bytes (three float
        // coordinates and four colour bytes), which is the 64 bytes that v takes; the colour is
        // ignored in favour of c.
        const int quads = stb_easy_font_print(0, 0, mutableText, nullptr, buffer.data(), static_cast<int>(buffer.size()));
        for (int q = 0; q < quads; ++q) {
            float v[4][4];
            std::memcpy(v, buffer.data() + static_cast<std::size_t>(q) * sizeof v, sizeof v);
            // Vertices 0 and 2 are opposite corners. Fill includes its far corner, hence the - 1:
            // a quad from 0 to 1 at scale 2 covers pixels 0 and 1.
            Fill(x + static_cast<int>(v[0][0] * scale), y + static_cast<int>(v[0][1] * scale),
                 x + static_cast<int>(v[2][0] * scale) - 1, y + static_cast<int>(v[2][1] * scale) - 1, c);
        }
    }
    static int TextWidth(const std::string& text, int scale = 2) {
        return stb_easy_font_width(const_cast<char*>(text.c_str())) * scale;
    }

    // The last argument is the row stride in bytes; rows follow each other without padding, so it
    // is simply three times the width.
    bool Write(const std::string& file) const {
        return stbi_write_png(file.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
    }

private:
    // There is no bounds check here, so coordinates must already be clipped, as Fill does.
    void set(int x, int y, Rgb c) {
        std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

struct Panel {
    int left, top, right, bottom;
    // Each level owns an equal slot and the half step puts X in its centre. In the win panel (110
    // to 1460, 40 levels) a slot is 33.75 wide, so level 1 sits at 126.875.
    float X(float level) const { return left + (right - left) * (level - 0.5f) / LevelRules::kGeneralCount; }
    // Pixel rows grow downwards, so the share is subtracted from the bottom: in the win panel 0.5
    // gives 430 - 330 * 0.5 = 265.
    float Y(float share) const { return bottom - (bottom - top) * share; }
};

void axes(Canvas& c, const Panel& p, const std::string& yLabel) {
    for (int pct = 0; pct <= 100; pct += 25) {
        const int y = static_cast<int>(p.Y(pct / 100.0f));
        c.Line(static_cast<float>(p.left), static_cast<float>(y), static_cast<float>(p.right), static_cast<float>(y),
               pct == 0 ? kInk : kGrid);
        const std::string label = std::to_string(pct) + "%";
        // Subtracting the text width aligns the labels on the right, 12 pixels clear of the axis.
        c.Text(p.left - 12 - Canvas::TextWidth(label), y - 6, label, kInk);
    }
    c.Line(static_cast<float>(p.left), static_cast<float>(p.top), static_cast<float>(p.left), static_cast<float>(p.bottom), kInk, 2);
    for (int n = 1; n <= LevelRules::kGeneralCount; ++n) {
        const float x = p.X(static_cast<float>(n));
        c.Line(x, static_cast<float>(p.bottom), x, static_cast<float>(p.bottom + 5), kInk);
        if (n == 1 || n % 5 == 0) {
            const std::string label = std::to_string(n);
            c.Text(static_cast<int>(x) - Canvas::TextWidth(label) / 2, p.bottom + 10, label, kInk);
        }
        // Chapter boundaries.
        if (n % 5 == 0 && n < LevelRules::kGeneralCount) {
            // Half a level further is the border between two slots: after level 5 in the win panel
            // it is 110 + 1350 * 5 / 40 = 278.75. The last level is left out because its border is
            // the panel's right edge.
            const float edge = p.X(n + 0.5f);
            c.Line(edge, static_cast<float>(p.top), edge, static_cast<float>(p.bottom), kGrid);
        }
    }
    c.Text(p.left, p.top - 26, yLabel, kInk);
}

}  // namespace

bool WriteCampaignPlot(const std::vector<CampaignRow>& rows, const std::filesystem::path& file, const std::string& title,
                       std::string* error) {
    constexpr int kW = 1500, kH = 900;
    Canvas c(kW, kH);
    // The result is indexed by level number and has an entry for unplayed levels too, so the
    // lookups below need no check.
    const std::vector<LevelSummary> levels = SummariseCampaign(rows);
    c.Text(90, 18, title, kInk, 3);
    // The key.
    const int keyX = kW - 560;
    c.Fill(keyX, 22, keyX + 18, 36, kGeneral);
    c.Text(keyX + 26, 22, "general level n", kInk);
    c.Fill(keyX + 230, 22, keyX + 248, 36, kDifficult);
    c.Text(keyX + 256, 22, "difficult level n + 40", kInk);

    const Panel wins{110, 100, kW - 40, 430};
    const Panel hp{110, 540, kW - 40, 830};
    axes(c, wins, "win rate per level");
    axes(c, hp, "hit points left when won (mean share of the maximum)");
    c.Text(kW / 2 - 120, kH - 36, "level (general numbering, 1-40)", kInk);

    const float slot = (wins.right - wins.left) / static_cast<float>(LevelRules::kGeneralCount);
    for (int n = 1; n <= LevelRules::kGeneralCount; ++n) {
        for (int hard = 0; hard < 2; ++hard) {
            const LevelSummary& s = levels[static_cast<std::size_t>(n + hard * LevelRules::kGeneralCount)];
            // The pair meets at the slot's centre: the general bar starts 0.4 of a slot to its
            // left, the difficult one a pixel to its right. For level 1 the general bar covers x
            // 113 to 125 and the difficult one 127 to 140.
            const float x = wins.X(static_cast<float>(n)) + (hard ? 1.0f : -slot * 0.4f);
            const int x0 = static_cast<int>(x), x1 = static_cast<int>(x + slot * 0.4f) - 1;
            if (s.battles == 0) {
                c.Fill(x0, static_cast<int>(wins.Y(0)) - 3, x1, static_cast<int>(wins.Y(0)), kNoBattle);
                continue;
            }
            const float share = static_cast<float>(s.wins) / s.battles;
            // Played and never won: a stub in the bar's colour below the axis, so it reads apart
            // from a level not played (grey) and from a small win rate.
            const int top = s.wins == 0 ? static_cast<int>(wins.Y(0)) + 3 : static_cast<int>(wins.Y(share));
            c.Fill(x0, top, x1, static_cast<int>(wins.Y(0)) + (s.wins == 0 ? 8 : 0), hard ? kDifficult : kGeneral);
        }
    }
    // Each difficulty is drawn as its own line; px and py hold the last point, and count only
    // while `have` is set.
    for (int hard = 0; hard < 2; ++hard) {
        bool have = false;
        float px = 0, py = 0;
        for (int n = 1; n <= LevelRules::kGeneralCount; ++n) {
            const LevelSummary& s = levels[static_cast<std::size_t>(n + hard * LevelRules::kGeneralCount)];
            if (s.wins == 0) {
                have = false;  // a gap where no battle was won
                continue;
            }
            const float x = hp.X(static_cast<float>(n));
            // The clamp keeps the point inside the panel even if the mean share is above 1.
            const float y = hp.Y(static_cast<float>(std::clamp(s.hpShare, 0.0, 1.0)));
            const Rgb colour = hard ? kDifficult : kGeneral;
            // Only neighbouring levels that both have a win are joined. A won level between two
            // gaps shows as its square marker alone.
            if (have) c.Line(px, py, x, y, colour, 3);
            c.Fill(static_cast<int>(x) - 4, static_cast<int>(y) - 4, static_cast<int>(x) + 4, static_cast<int>(y) + 4, colour);
            px = x;
            py = y;
            have = true;
        }
    }
    if (!c.Write(file.string())) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace hl::sim
