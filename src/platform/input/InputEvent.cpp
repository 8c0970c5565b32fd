/*
 * Converts an InputLog to text and back, one event per line: frame number, event word, then its
 * arguments, as in "12 down 0 3.5 -2". ToText and Parse share this layout, so a change to one
 * needs the same change in the other. Parse stops at the first bad line and reports its number.
 */
#include "platform/input/InputEvent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/JsonText.h"

namespace hl {
namespace {
// to_chars writes the shortest text that reads back as the same float, whatever the locale, so a
// replay gets the exact position. It adds no terminator, hence the append up to res.ptr; 32 bytes
// exceed the longest result.
void appendNumber(std::string& out, float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Parse compares against these same words.
const char* kindWord(InputEvent::Kind k) {
    switch (k) {
        case InputEvent::Kind::TouchDown: return "down";
        case InputEvent::Kind::TouchMove: return "move";
        case InputEvent::Kind::TouchUp: return "up";
        case InputEvent::Kind::TouchCancel: return "cancel";
        case InputEvent::Kind::ButtonDown: return "press";
        case InputEvent::Kind::ButtonUp: return "release";
    }
    return "?";
}

// The views point into line, so they last only as long as its text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave an empty piece, which is dropped here; callers can rely on each
        // word having a first character.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be used up: "12x" fails because reading stops at the x. A value out of range
// for T fails too.
template <class T>
bool number(std::string_view w, T& out) {
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size();
}
}  // namespace

// The heading starts with '#', so Parse skips it. A control name is written as it is and must be
// one word, or the line would not read back.
std::string InputLog::ToText() const {
    std::string out = "# input log\n";
    for (const Entry& e : entries) {
        out += std::to_string(e.frame);
        out += ' ';
        out += kindWord(e.event.kind);
        if (e.event.isTouch()) {
            out += ' ';
            out += std::to_string(e.event.finger);
            if (e.event.kind != InputEvent::Kind::TouchCancel) {
                out += ' ';
                appendNumber(out, e.event.position.x);
                out += ' ';
                appendNumber(out, e.event.position.y);
            }
        } else {
            out += ' ';
            out += e.event.button;
        }
        out += '\n';
    }
    return out;
}

std::optional<InputLog> InputLog::Parse(std::string_view text, std::string* error) {
    InputLog log;
    int lineNo = 0;
    auto fail = [&](const std::string& what) -> std::optional<InputLog> {
        if (error) *error = "input log line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNo;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // words does not split at '\r', so it would stick to the last word and spoil a number or
        // name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = words(line);
        if (w.empty() || w[0].front() == '#') continue;

        Entry e;
        if (!number(w[0], e.frame) || e.frame < 1) return fail("\"" + PrintableText(w[0], 24) + "\" is not a frame number");
        // Equal frames are fine, as several events can share one; they keep their order.
        if (!log.entries.empty() && e.frame < log.entries.back().frame) return fail("frames go backwards");
        if (w.size() < 2) return fail("no event");
        const std::string_view kind = w[1];
        using K = InputEvent::Kind;
        if (kind == "press" || kind == "release") {
            if (w.size() != 3) return fail("\"" + PrintableText(kind, 24) + "\" takes one control name");
            // Where char is signed, bytes from 0x80 up are negative and fail the lower bound
            // instead.
            if (std::any_of(w[2].begin(), w[2].end(), [](char c) { return c < 0x21 || c > 0x7e; }))
                return fail("control name \"" + PrintableText(w[2], 24) + "\" has bytes outside printable ASCII");
            e.event = kind == "press" ? InputEvent::Press(std::string(w[2])) : InputEvent::Release(std::string(w[2]));
        } else {
            const bool cancel = kind == "cancel";
            K k = K::TouchCancel;
            if (kind == "down") k = K::TouchDown;
            else if (kind == "move") k = K::TouchMove;
            else if (kind == "up") k = K::TouchUp;
            else if (!cancel) return fail("unknown event \"" + PrintableText(kind, 24) + "\"");
            // Three words are frame, event and finger; x and y make five.
            if (w.size() != (cancel ? 3u : 5u))
                return fail("\"" + PrintableText(kind, 24) + "\" takes " + (cancel ? "a finger" : "a finger, x and y"));
            e.event.kind = k;
            if (!number(w[2], e.event.finger)) return fail("\"" + PrintableText(w[2], 24) + "\" is not a finger number");
            if (!cancel) {
                // from_chars also accepts "inf" and "nan", so a successful read alone does not
                // make a usable position.
                if (!number(w[3], e.event.position.x) || !number(w[4], e.event.position.y) ||
                    !std::isfinite(e.event.position.x) || !std::isfinite(e.event.position.y))
                    return fail("bad position");
            }
        }
        log.entries.push_back(std::move(e));
    }
    return log;
}

}  // namespace hl
