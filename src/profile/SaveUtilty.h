#pragma once
// Array encodings of the preference store and the escaping of names stored inside them.
//   ints:   "3|0|12"        bools: "True|False"        texts: one per line ('\n')
// An empty array is stored as the empty text, so emptying a list really empties it.
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class SaveUtilty {
public:
    // Store side. Each returns false when the store refused the write.
    static bool SaveIntArray(std::string_view key, const std::vector<int>& values);
    static bool SaveBoolArray(std::string_view key, const std::vector<bool>& values);
    static bool SaveStringArray(std::string_view key, const std::vector<std::string>& values);

    // Missing key or empty text: an empty array.
    static std::vector<int> LoadIntArray(std::string_view key);
    // Missing key: `size` copies of `defaultValue`. A stored array shorter than `size` is padded
    // with `defaultValue`, so callers may index up to size - 1.
    static std::vector<int> LoadIntArray(std::string_view key, int defaultValue, int size);
    static std::vector<bool> LoadBoolArray(std::string_view key);
    static std::vector<std::string> LoadStringArray(std::string_view key);

    // The text forms themselves. A piece that is no number reads as `bad`.
    static std::string JoinInts(const std::vector<int>& values);
    static std::vector<int> SplitInts(std::string_view text, int bad = 0);
    static std::string JoinBools(const std::vector<bool>& values);
    // "true" in any case is true; anything else is false.
    static std::vector<bool> SplitBools(std::string_view text);
    static bool ParseBool(std::string_view text);

    // The first '|'-separated piece of a text counter as a number; empty or unreadable: 0.
    static int FirstPieceAsInt(std::string_view text);

    // Percent-encoding of everything but [A-Za-z0-9-_.~]: the result never holds ',' or a line
    // break, and UnEscapeURL(EscapeURL(x)) == x for any bytes. A '%' not followed by two hex
    // digits is kept as it is.
    static std::string EscapeURL(std::string_view text);
    static std::string UnEscapeURL(std::string_view text);
};

}  // namespace hl
