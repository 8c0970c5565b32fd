/*
 * Scans JSON text by hand before the library builds a tree from it, so that size, nesting and
 * number range are settled first. Both public parse functions run one template, which does the
 * scan, then the library parse, and turns library exceptions into a message. The scan does not
 * judge syntax: text it passes can still be refused by the parser.
 */
#include "platform/JsonText.h"

#include <cmath>
#include <cstdlib>

namespace hl {

namespace {

struct Place {
    std::size_t line = 1;
    std::size_t column = 1;
};

Place placeOf(std::string_view text, std::size_t offset) {
    Place p;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string at(std::string_view source, std::string_view text, std::size_t offset, const std::string& what) {
    const Place p = placeOf(text, offset);
    return std::string(source) + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + what;
}

bool numberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The library's own text without its "[json.exception.parse_error.101] parse error at line 1,
// column 2: " lead, which the caller replaces by file:line:column.
std::string libraryReason(const std::string& what) {
    // Either lead is cut only when found, so a message of another form is kept whole up to the
    // 160-byte cut.
    std::string_view w = what;
    if (w.starts_with('[')) {
        const auto close = w.find("] ");
        if (close != std::string_view::npos) w.remove_prefix(close + 2);
    }
    if (w.starts_with("parse error")) {
        const auto colon = w.find(": ");
        if (colon != std::string_view::npos) w.remove_prefix(colon + 2);
    }
    return PrintableText(w, 160);
}

template <class Json>
std::optional<Json> parse(std::string_view text, std::string_view source, std::string* error,
                          const JsonLimits& limits) {
    auto fail = [&](std::string why) -> std::optional<Json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (std::string bounds = CheckJsonBounds(text, source, limits); !bounds.empty()) return fail(std::move(bounds));
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        return fail(at(source, text, offset, "bad JSON: " + libraryReason(e.what())));
    } catch (const nlohmann::json::exception& e) {
        // Reached by library exceptions other than parse errors; with no byte offset to convert,
        // the message names the source alone.
        return fail(std::string(source) + ": bad JSON: " + libraryReason(e.what()));
    } catch (const std::exception& e) {
        return fail(std::string(source) + ": cannot be read: " + PrintableText(e.what(), 160));
    }
}

}  // namespace

std::string CheckJsonBounds(std::string_view text, std::string_view source, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return std::string(source) + ": " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(limits.maxBytes) + " a file may hold";
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets and digits inside a string are plain text. A backslash skips the character
        // after it, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > limits.maxDepth)
                    return at(source, text, i, "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
                break;
            case ']':
            case '}':
                // A surplus closer is left for the parser to refuse; a negative depth would let
                // later openers nest past the limit.
                if (depth > 0) --depth;
                break;
            default:
                if ((c >= '0' && c <= '9') || c == '-') {
                    // The run is taken loosely: 1-2 is one token, of which strtod reads the 1, and
                    // the parser reports the bad form. 1e400 becomes infinity and is refused here.
                    std::size_t end = i;
                    while (end < text.size() && numberChar(text[end])) ++end;
                    // Copied because strtod needs a terminating null, which a string_view does not
                    // promise.
                    const std::string token(text.substr(i, end - i));
                    // A number strtod takes to infinity is one no double holds.
                    const double v = std::strtod(token.c_str(), nullptr);
                    if (std::isinf(v))
                        return at(source, text, i, "number " + PrintableText(token, 24) + " is beyond the range of a double");
                    // The loop's own increment then lands on the character after the number.
                    i = end - 1;
                }
                break;
        }
    }
    return {};
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view source, std::string* error,
                                        const JsonLimits& limits) {
    return parse<nlohmann::json>(text, source, error, limits);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view source,
                                                       std::string* error, const JsonLimits& limits) {
    return parse<nlohmann::ordered_json>(text, source, error, limits);
}

std::string PrintableText(std::string_view text, std::size_t maxChars) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The limit counts input bytes; an escaped one takes four characters of output.
    const std::size_t shown = std::min(text.size(), maxChars);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so bytes from 0x80 up give a valid index into kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace hl
