/*
 * Checks with hand-picked texts how SplitLines cuts a table into lines and SplitFields cuts a line
 * into cells, both giving one empty piece for an empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CSVReader.h"

namespace hl::data {
namespace {

using Pieces = std::vector<std::string>;

Pieces toStrings(const std::vector<std::string_view>& views) { return Pieces(views.begin(), views.end()); }

struct SplitCase {
    std::string text;
    Pieces want;
};

// CR LF and LF CR each count as one break, so a\r\nb has two lines but a\r\rb has three. A break
// at the end leaves an empty last piece.
TEST(CsvReaderSplit, LineBreaks) {
    const SplitCase cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},  // LF CR is taken first, then a lone LF
        {"a\n", {"a", ""}},
        {"\n", {"", ""}},
        {"a\r", {"a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(toStrings(SplitLines(c.text)), c.want) << "text: [" << c.text << "]";
}

// In 1,"x,y",2 the commas have two, one and no quotes after them; only those with an even count
// split, which keeps "x,y" whole with its quotes.
TEST(CsvReaderSplit, Fields) {
    const SplitCase cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {",,", {"", "", ""}},
        {"1,\"x,y\",2", {"1", "\"x,y\"", "2"}},
        {"\"a,b\",\"c,d\"", {"\"a,b\"", "\"c,d\""}},
        {"1,\"\"\"q\"\",r\",2", {"1", "\"\"\"q\"\",r\"", "2"}},
        // An unbalanced quote: commas before it are followed by an odd count and stay.
        {"a,b\"c,d", {"a,b\"c", "d"}},
    };
    for (const auto& c : cases) EXPECT_EQ(toStrings(SplitFields(c.text)), c.want) << "line: [" << c.text << "]";
}

}  // namespace
}  // namespace hl::data
