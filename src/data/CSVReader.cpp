#include "data/CSVReader.h"

#include <charconv>
#include <cstring>

namespace hl::data {

namespace {

// The blanks the number formats allow around a value.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// from_chars refuses a '+'; drop it, leaving "+-1" to fail on the second sign.
std::string_view dropPlus(std::string_view s) {
    if (s.size() >= 2 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    constexpr size_t npos = std::string_view::npos;
    // The next CR and the next LF are tracked separately so each is searched for only once.
    size_t nextR = text.find('\r');
    size_t nextN = text.find('\n');
    size_t start = 0;
    while (nextR != npos || nextN != npos) {
        const size_t i = nextR < nextN ? nextR : nextN;
        lines.push_back(text.substr(start, i - start));
        // A CR LF or LF CR pair is one break; CR CR and LF LF are two.
        const bool pair = i + 1 < text.size() && (nextR == i + 1 || nextN == i + 1);
        start = i + (pair ? 2 : 1);
        if (nextR != npos && nextR < start) nextR = text.find('\r', start);
        if (nextN != npos && nextN < start) nextN = text.find('\n', start);
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    // A comma splits when an even number of quotes follows it up to the end of the line.
    size_t quotesAfter = 0;
    for (char c : line)
        if (c == '"') ++quotesAfter;
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            --quotesAfter;
        } else if (c == ',' && (quotesAfter & 1u) == 0) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<int> ParseInt(std::string_view text) {
    std::string_view s = dropPlus(trimBlanks(text));
    // from_chars takes a '-' itself but must not see a second sign.
    const size_t firstDigit = (!s.empty() && s.front() == '-') ? 1 : 0;
    if (s.size() <= firstDigit || !isDigit(s[firstDigit])) return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view s = dropPlus(trimBlanks(text));
    const size_t first = (!s.empty() && s.front() == '-') ? 1 : 0;
    // Digits or a point must follow the sign: this keeps out "inf", "nan" and a second sign.
    if (s.size() <= first || !(isDigit(s[first]) || s[first] == '.')) return std::nullopt;

    // Group separators sit between digits of the integral part; drop them before converting.
    std::string stripped;
    if (s.find(',') != std::string_view::npos) {
        stripped.reserve(s.size());
        bool inIntegral = true;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == ',') {
                const bool between = inIntegral && i > first && isDigit(s[i - 1]) && i + 1 < s.size() && isDigit(s[i + 1]);
                if (!between) return std::nullopt;
                continue;
            }
            if (!isDigit(c) && c != '-') inIntegral = false;
            stripped.push_back(c);
        }
        s = stripped;
    }
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace hl::data
