/*
 * Packs arrays into single preference strings and unpacks them again, and percent-escapes text
 * that must not collide with separators. The save methods join the values and hand one string to
 * Prefs; the load methods fetch that string and cut it with one shared splitter. Empty text is
 * caught before the splitter runs, which is what makes an empty array survive the round trip. The
 * text forms can also be used without touching the store.
 */
#include "profile/SaveUtilty.h"

#include <algorithm>

#include "data/CSVReader.h"
#include "platform/Prefs.h"

namespace hl {
namespace {

// Calls piece for each part between separators, including empty ones: "3||12" gives "3", "" and
// "12". Empty text still gives one empty piece, so callers wanting an empty array must return
// before calling this. The pieces are views into text and must not outlive it.
template <class Piece>
void forEachPiece(std::string_view text, char sep, Piece&& piece) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find(sep, start);
        piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// Returns -1 for anything that is not a hex digit, which UnEscapeURL uses to leave a broken escape
// untouched.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string SaveUtilty::JoinInts(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

std::vector<int> SaveUtilty::SplitInts(std::string_view text, int bad) {
    std::vector<int> out;
    if (text.empty()) return out;
    // An unreadable piece is replaced rather than dropped, so later values keep their index:
    // "3|x|12" with bad 0 gives 3, 0, 12.
    forEachPiece(text, '|', [&](std::string_view p) { out.push_back(data::ParseInt(p).value_or(bad)); });
    return out;
}

std::string SaveUtilty::JoinBools(const std::vector<bool>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += values[i] ? "True" : "False";
    }
    return out;
}

bool SaveUtilty::ParseBool(std::string_view text) {
    constexpr std::string_view kTrue = "true";
    // The length test must come first, since std::equal walks the whole of text and would read
    // past the end of kTrue if text were longer.
    return text.size() == kTrue.size() && std::equal(text.begin(), text.end(), kTrue.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
           });
}

std::vector<bool> SaveUtilty::SplitBools(std::string_view text) {
    std::vector<bool> out;
    if (text.empty()) return out;
    forEachPiece(text, '|', [&](std::string_view p) { out.push_back(ParseBool(p)); });
    return out;
}

int SaveUtilty::FirstPieceAsInt(std::string_view text) {
    // Without a separator, find gives npos and substr takes the whole text, so both "12" and
    // "12|3" read as 12.
    return data::ParseInt(text.substr(0, text.find('|'))).value_or(0);
}

bool SaveUtilty::SaveIntArray(std::string_view key, const std::vector<int>& values) {
    return Prefs::Instance().SetString(key, JoinInts(values));
}

bool SaveUtilty::SaveBoolArray(std::string_view key, const std::vector<bool>& values) {
    return Prefs::Instance().SetString(key, JoinBools(values));
}

// The values are written unescaped, so none may contain a line break, or it loads back as two
// entries.
bool SaveUtilty::SaveStringArray(std::string_view key, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '\n';
        out += values[i];
    }
    return Prefs::Instance().SetString(key, out);
}

std::vector<int> SaveUtilty::LoadIntArray(std::string_view key) {
    return SplitInts(Prefs::Instance().GetString(key, ""));
}

std::vector<int> SaveUtilty::LoadIntArray(std::string_view key, int defaultValue, int size) {
    Prefs& prefs = Prefs::Instance();
    std::vector<int> out;
    if (prefs.HasKey(key)) out = SplitInts(prefs.GetString(key, ""), defaultValue);
    // Only grows the array. With stored "3|x", default 7 and size 4 the result is 3, 7, 7, 7; a
    // stored array longer than size keeps its extra values.
    if (size > 0 && out.size() < static_cast<size_t>(size)) out.resize(static_cast<size_t>(size), defaultValue);
    return out;
}

std::vector<bool> SaveUtilty::LoadBoolArray(std::string_view key) {
    return SplitBools(Prefs::Instance().GetString(key, ""));
}

std::vector<std::string> SaveUtilty::LoadStringArray(std::string_view key) {
    std::vector<std::string> out;
    const std::string text = Prefs::Instance().GetString(key, "");
    if (text.empty()) return out;
    forEachPiece(text, '\n', [&](std::string_view p) { out.emplace_back(p); });
    return out;
}

std::string SaveUtilty::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed, and a byte above 127 would then shift to a negative index into
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // High half first: a comma is 44, so 44 >> 4 is 2 and 44 & 15 is 12, giving "%2C".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string SaveUtilty::UnEscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%" or "%4" is copied literally.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own increment passes the '%'.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace hl
