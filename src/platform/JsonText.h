#pragma once
// The one way a file's text becomes JSON. Sizes and nesting are bounded before the parser sees
// the text (a deep enough nest overflows the stack of anything that walks the tree), numbers
// beyond double range are refused instead of thrown, and every failure is one line naming the
// file, line and column: "scenes/Yard.json:3:14: bad JSON: ...". No exception leaves it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hl {

struct JsonLimits {
    std::size_t maxBytes = std::size_t{8} << 20;
    int maxDepth = 64;
};

// Nullopt with `error` set when the text is not JSON within the limits.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view source, std::string* error,
                                        const JsonLimits& limits = {});
// The same, keeping the order of object members as the file lists them.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view source,
                                                       std::string* error, const JsonLimits& limits = {});

// The bounds check alone: empty when the text is within them, else "source:line:col: what".
std::string CheckJsonBounds(std::string_view text, std::string_view source, const JsonLimits& limits = {});

// Text fit for a message: bytes outside printable ASCII become \xNN, and at most `maxChars`
// characters of the input are shown ("..." marks the cut).
std::string PrintableText(std::string_view text, std::size_t maxChars = 60);

}  // namespace hl
