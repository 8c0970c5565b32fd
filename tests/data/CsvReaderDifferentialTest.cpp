// The linear splitters against the regular expressions they replace, on every short line.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/CSVReader.h"

namespace hl::data {
namespace {

// Splits at every match and keeps every piece. (std::regex_token_iterator with -1 would drop
// a trailing empty piece, which the reader keeps.)
std::vector<std::string> regexSplit(const std::string& text, const std::regex& re) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position());
        pieces.push_back(text.substr(start, at - start));
        start = at + static_cast<size_t>(it->length());
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string> strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

// Calls fn on every text of up to maxLength characters drawn from the alphabet.
template <class Fn>
void everyText(std::string_view alphabet, size_t maxLength, Fn&& fn) {
    std::string text;
    std::vector<size_t> digits;
    for (size_t length = 0; length <= maxLength; ++length) {
        digits.assign(length, 0);
        while (true) {
            text.clear();
            for (size_t d : digits) text.push_back(alphabet[d]);
            fn(text);
            size_t i = 0;
            while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
            if (i == length) break;
        }
    }
}

struct SplitterCase {
    const char* what;
    const std::string& pattern;
    std::string_view alphabet;
    std::vector<std::string_view> (*split)(std::string_view);
};

TEST(CsvReaderDifferential, SplittersMatchTheirPatternsOnEveryShortText) {
    const SplitterCase cases[] = {
        {"fields", CSVReader::SPLIT_RE, "a,\"", SplitFields},
        {"lines", CSVReader::LINE_SPLIT_RE, "a\r\n", SplitLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::regex re(c.pattern, std::regex::ECMAScript);
        int mismatches = 0;
        everyText(c.alphabet, 9, [&](const std::string& text) {
            if (strings(c.split(text)) != regexSplit(text, re) && ++mismatches <= 5) {
                std::string shown;
                for (char ch : text) shown += ch == '\r' ? "\\r" : ch == '\n' ? "\\n" : std::string(1, ch);
                ADD_FAILURE() << "text [" << shown << "]";
            }
        });
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
}  // namespace hl::data
