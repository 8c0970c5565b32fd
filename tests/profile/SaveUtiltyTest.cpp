/*
 * Checks the text formats beneath the saved data: ints and bools joined with |, strings joined
 * with line breaks, and names escaped so that they contain no separators. The text tests call the
 * split, join and escape functions directly, while the fixture tests go through the Save and Load
 * functions and look at the raw text in prefs. Reading is forgiving throughout: a bad piece takes
 * a default value and keeps its place, so later entries do not shift.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "profile/SaveUtilty.h"

namespace hl::test {
namespace {

class SaveUtiltyTest : public ProfileFixture {};

TEST(SaveUtiltyText, IntPiecesReadEntryByEntry) {
    struct Case {
        std::string_view text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"7", {7}},
        {"3|0|12", {3, 0, 12}},
        {"-4| 5 |+6", {-4, 5, 6}},
        {"3||5", {3, 0, 5}},        // an empty piece is no number
        {"1|abc|2", {1, 0, 2}},     // nor is a corrupt one
        {"9|", {9, 0}},
        {"99999999999|1", {0, 1}},  // out of range
    };
    // A bad piece still counts as an entry. "3||5" gives three values, and a trailing | adds a
    // last 0.
    for (const auto& c : cases) EXPECT_EQ(SaveUtilty::SplitInts(c.text), c.expected) << c.text;
    EXPECT_EQ(SaveUtilty::JoinInts({3, 0, 12}), "3|0|12");
    EXPECT_EQ(SaveUtilty::JoinInts({}), "");
}

TEST(SaveUtiltyText, BoolsAreReadInAnyCase) {
    EXPECT_EQ(SaveUtilty::JoinBools({true, false}), "True|False");
    // Anything but the word true reads as false, including "yes" and "1". The trailing | adds a
    // seventh, empty piece, which is false too.
    EXPECT_EQ(SaveUtilty::SplitBools("True|false|TRUE|tRuE|yes|1|"),
              (std::vector<bool>{true, false, true, true, false, false, false}));
    EXPECT_TRUE(SaveUtilty::SplitBools("").empty());
}

TEST(SaveUtiltyText, TextCounterReadsItsFirstPiece) {
    struct Case {
        std::string_view text;
        int expected;
    };
    // The whole first piece must be a number: "4x" gives 0 and not 4, and "|7" gives 0 because its
    // first piece is empty.
    const Case cases[] = {{"", 0}, {"12", 12}, {"12|7", 12}, {"|7", 0}, {"abc", 0}, {"4x", 0}};
    for (const auto& c : cases) EXPECT_EQ(SaveUtilty::FirstPieceAsInt(c.text), c.expected) << c.text;
}

TEST(SaveUtiltyText, EscapedNamesRoundTripWithoutSeparators) {
    // The text with %41 checks that a percent sign is escaped too, or it would come back as "A".
    // The explicit length of 10 keeps the characters after the NUL, where a plain C string would
    // end.
    const std::string names[] = {
        "plain",
        "Smith, John",
        "two\nlines\r\n",
        "李·小龙",
        "100% sure %41 %zz %",
        "a+b c=d&e",
        std::string("nul\0inside", 10),
        "",
    };
    for (const auto& name : names) {
        const std::string escaped = SaveUtilty::EscapeURL(name);
        // These are the characters that separate fields and entries in saved text; one left
        // unescaped would split a name in two.
        EXPECT_EQ(escaped.find_first_of(",\n\r|"), std::string::npos) << escaped;
        EXPECT_EQ(SaveUtilty::UnEscapeURL(escaped), name) << escaped;
    }
    EXPECT_EQ(SaveUtilty::EscapeURL("a,b"), "a%2Cb");
}

TEST(SaveUtiltyText, UnescapeKeepsBrokenSequences) {
    // Three escaped bytes form one UTF-8 character, so decoding has to work on bytes. The hex
    // digits may be in either case.
    EXPECT_EQ(SaveUtilty::UnEscapeURL("%E6%9D%8E"), "李");
    EXPECT_EQ(SaveUtilty::UnEscapeURL("%e6%9d%8e"), "李");
    // A percent sign without two hex digits after it is copied as it stands, so no text is lost.
    EXPECT_EQ(SaveUtilty::UnEscapeURL("50%"), "50%");
    EXPECT_EQ(SaveUtilty::UnEscapeURL("%4"), "%4");
    EXPECT_EQ(SaveUtilty::UnEscapeURL("%G1x"), "%G1x");
}

TEST_F(SaveUtiltyTest, ArraysRoundTripThroughTheStore) {
    EXPECT_TRUE(SaveUtilty::SaveIntArray("ints", {3, 0, 12}));
    EXPECT_EQ(prefs().GetString("ints"), "3|0|12");
    EXPECT_EQ(SaveUtilty::LoadIntArray("ints"), (std::vector<int>{3, 0, 12}));

    EXPECT_TRUE(SaveUtilty::SaveBoolArray("bools", {false, true}));
    EXPECT_EQ(prefs().GetString("bools"), "False|True");
    EXPECT_EQ(SaveUtilty::LoadBoolArray("bools"), (std::vector<bool>{false, true}));

    const std::vector<std::string> texts = {"first", "", "third, with comma"};
    EXPECT_TRUE(SaveUtilty::SaveStringArray("texts", texts));
    // The empty middle string leaves two line breaks in a row, and the load has to keep it as an
    // entry.
    EXPECT_EQ(prefs().GetString("texts"), "first\n\nthird, with comma");
    EXPECT_EQ(SaveUtilty::LoadStringArray("texts"), texts);
}

TEST_F(SaveUtiltyTest, EmptyingAnArrayReallyEmptiesIt) {
    SaveUtilty::SaveIntArray("ints", {1, 2});
    SaveUtilty::SaveBoolArray("bools", {true});
    SaveUtilty::SaveStringArray("texts", {"a"});

    // An empty array must overwrite the old text; if the save did nothing, {1, 2} would come back.
    EXPECT_TRUE(SaveUtilty::SaveIntArray("ints", {}));
    EXPECT_TRUE(SaveUtilty::SaveBoolArray("bools", {}));
    EXPECT_TRUE(SaveUtilty::SaveStringArray("texts", {}));

    EXPECT_TRUE(SaveUtilty::LoadIntArray("ints").empty());
    EXPECT_TRUE(SaveUtilty::LoadBoolArray("bools").empty());
    EXPECT_TRUE(SaveUtilty::LoadStringArray("texts").empty());
    EXPECT_TRUE(prefs().HasKey("ints"));  // stored as empty, not missing
}

TEST_F(SaveUtiltyTest, MissingArraysReadEmpty) {
    EXPECT_TRUE(SaveUtilty::LoadIntArray("none").empty());
    EXPECT_TRUE(SaveUtilty::LoadBoolArray("none").empty());
    EXPECT_TRUE(SaveUtilty::LoadStringArray("none").empty());
}

// The last argument is a minimum length: shorter arrays are padded with the default, and longer
// ones are kept whole.
TEST_F(SaveUtiltyTest, DefaultOverloadFillsAndPads) {
    EXPECT_EQ(SaveUtilty::LoadIntArray("none", 7, 3), (std::vector<int>{7, 7, 7}));

    SaveUtilty::SaveIntArray("short", {1});
    EXPECT_EQ(SaveUtilty::LoadIntArray("short", 7, 3), (std::vector<int>{1, 7, 7}));

    SaveUtilty::SaveIntArray("long", {1, 2, 3, 4});
    EXPECT_EQ(SaveUtilty::LoadIntArray("long", 7, 2), (std::vector<int>{1, 2, 3, 4}));

    prefs().SetString("corrupt", "1|x");
    // Here a corrupt piece takes the given default, 7, and not the 0 that SplitInts would give.
    EXPECT_EQ(SaveUtilty::LoadIntArray("corrupt", 7, 2), (std::vector<int>{1, 7}));
}

}  // namespace
}  // namespace hl::test
