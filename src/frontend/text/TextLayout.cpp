/*
 * Turns a text run into placed lines, with all widths coming from the caller's measure function.
 * LayoutText has BreakLines split the text, shrinks the size and breaks again while Fits refuses
 * the result, then aligns the lines in the box. BreakLines works on the units Pieces cuts, so
 * UTF-8 characters stay whole.
 */
#include "frontend/text/TextLayout.h"

namespace hl::gfx {

namespace {

// Length of the UTF-8 sequence starting with byte c (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Closing marks that must not start a line; they ride on the piece before them.
bool ClosesPiece(std::string_view rest) {
    // ，。！？、；：）」』》…
    static constexpr std::string_view kMarks[] = {"\xEF\xBC\x8C", "\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F", "\xE3\x80\x81", "\xEF\xBC\x9B", "\xEF\xBC\x9A", "\xEF\xBC\x89", "\xE3\x80\x8D", "\xE3\x80\x8F", "\xE3\x80\x8B", "\xE2\x80\xA6"};
    for (std::string_view m : kMarks)
        if (rest.substr(0, m.size()) == m) return true;
    return false;
}

// The pieces a line may break between: a run of ASCII non-space characters, one space, or one
// non-ASCII character, each with the closing marks that follow it.
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        std::size_t n;
        if (c == ' ' || c >= 0x80) {
            n = c == ' ' ? 1 : SequenceLength(c);
        } else {
            n = 0;
            while (i + n < line.size() && line[i + n] != ' ' && static_cast<unsigned char>(line[i + n]) < 0x80) ++n;
        }
        // A sequence cut off at the end of the line announces more bytes than are left, for
        // example 3 with 1 remaining, so the length is held to what is there.
        n = std::min(n, line.size() - i);
        if (c != ' ')
            while (i + n < line.size() && ClosesPiece(line.substr(i + n)))
                n += SequenceLength(static_cast<unsigned char>(line[i + n]));
        n = std::min(n, line.size() - i);
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

void TrimTrailingSpaces(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

namespace {

// Always gives at least one line: empty text yields one empty line, and a final newline adds
// another. A box without a positive width turns wrapping off.
std::vector<std::string> BreakLines(const TextRun& run, const MeasureWidth& measure) {
    std::vector<std::string> lines;
    std::string_view rest = run.text;
    while (true) {
        const std::size_t nl = rest.find('\n');
        std::string_view hard = rest.substr(0, nl);
        if (!hard.empty() && hard.back() == '\r') hard.remove_suffix(1);
        if (!run.wrap || !(run.box.w > 0)) {
            lines.emplace_back(hard);
        } else {
            std::string current;
            bool broke = false;  // spaces right after a break are dropped
            for (std::string_view piece : Pieces(hard)) {
                if (broke && piece == " ") continue;
                std::string candidate = current + std::string(piece);
                std::string trimmed = candidate;
                TrimTrailingSpaces(trimmed);
                // Breaks only when the line already holds something visible, so a piece wider than
                // the box stands alone and sticks out. With room for 4 one-unit characters, "ab
                // cd" becomes "ab" and "cd". Trailing spaces are left out of the measured width.
                if (current.find_first_not_of(' ') != std::string::npos && measure(trimmed, run.size) > run.box.w) {
                    TrimTrailingSpaces(current);
                    lines.push_back(std::move(current));
                    broke = piece == " ";
                    current = broke ? std::string() : std::string(piece);
                } else {
                    current = std::move(candidate);
                    broke = false;
                }
            }
            TrimTrailingSpaces(current);
            lines.push_back(std::move(current));
        }
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return lines;
}

bool Fits(const std::vector<std::string>& lines, const TextRun& run, const MeasureWidth& measure) {
    constexpr float kSlack = 0.5f;
    if (run.size * static_cast<float>(lines.size()) > run.box.h + kSlack) return false;
    for (const std::string& line : lines)
        if (!line.empty() && measure(line, run.size) > run.box.w + kSlack) return false;
    return true;
}

}  // namespace

std::vector<TextLine> LayoutText(const TextRun& original, const MeasureWidth& measure) {
    TextRun run = original;
    std::vector<std::string> lines = BreakLines(run, measure);
    if (run.fit && run.box.w > 0 && run.box.h > 0) {
        const float least = original.size * kMinFit;
        // Each round takes a tenth off, so 30 goes to 27 and then 24.3, and breaks afresh because
        // smaller text may need fewer lines. It stops before passing the floor, so text may still
        // overflow.
        while (!Fits(lines, run, measure) && run.size * 0.9f >= least) {
            run.size *= 0.9f;
            lines = BreakLines(run, measure);
        }
    }

    std::vector<TextLine> out;
    const float total = run.size * static_cast<float>(lines.size());
    // Two lines of 20 in a box 100 high leave 60 spare; an align.y of 0.5 starts them 30 down.
    // Overflowing text has negative spare room, so when centred it sticks out equally above and
    // below.
    float y = run.box.y + (run.box.h - total) * run.align.y;
    for (std::string& text : lines) {
        // Measured before the text is moved into the result on the next line.
        const float w = text.empty() ? 0 : measure(text, run.size);
        out.push_back({std::move(text), {run.box.x + (run.box.w - w) * run.align.x, y}, w, run.size});
        y += run.size;
    }
    return out;
}

}  // namespace hl::gfx
