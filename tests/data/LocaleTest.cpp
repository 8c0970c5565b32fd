/*
 * Checks the path from Chinese game texts to their English: parsing the JSON table, translating a
 * text whole or piece by piece, choosing the language, and the check that finds texts left without
 * English. Tests of LocaleTable and LanguageFromEnvironment work on strings alone, while the
 * LocaleAssets tests write a small assets folder, and some of them point the process-wide state at
 * it. The last tests use the shipped table and run the holdline-tables program on a copy of the
 * shipped assets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/locale/Locale.h"
#include "data/locale/LocaleCheck.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"

namespace hl::locale {
namespace {

// The entry 个 has empty English and is accepted, while the refusal cases below show that 手雷包 with
// empty English is not. 中文 maps to itself to show that an entry may keep its Chinese.
constexpr const char* kTable = R"({
  "购买成功": "Purchased",
  "购买成功：": "Purchased: ",
  "手雷": "Grenade",
  "郭": "Guo",
  "海峰": "Haifeng",
  "爆头 {n} 个敌人": "Head-shot {n} enemies",
  "经验 {n}/{n}": "Experience {n}/{n}",
  "掉落 x{n}": "Drops x{n}",
  "个": "",
  "金币": "Gold",
  "第 {n} 波": "Wave {n}",
  "雏鹰": "Eaglet",
  "特种弹夹": "Special clip",
  "，": ", ",
  "中文": "中文"
})";

// A failed parse is recorded and an empty table returned, since ASSERT macros can't be used in a
// function that returns a value.
LocaleTable Table() {
    std::string error;
    auto t = LocaleTable::Parse(kTable, "en.json", &error);
    EXPECT_TRUE(t) << error;
    return t ? *t : LocaleTable{};
}

TEST(LocaleTable, TranslatesWholeTextsNumbersAndPieces) {
    const LocaleTable t = Table();
    struct Case {
        const char* text;
        const char* english;
    };
    // A text without an entry of its own is put together from pieces: 购买成功：手雷 is the entry ending
    // in the colon, then 手雷. A space goes between two translated words, as in Guo Haifeng, or
    // between AR1 and Special, yet none comes before untranslated characters.
    const Case cases[] = {
        {"购买成功", "Purchased"},
        {"  购买成功 ", "  Purchased "},             // the label's own spacing stays
        {"爆头 12 个敌人", "Head-shot 12 enemies"},  // numbers go where the entry says
        {"经验 30/120", "Experience 30/120"},
        {"掉落 x1.5", "Drops x1.5"},                  // a fraction is one number
        {"购买成功：手雷", "Purchased: Grenade"},     // code joins a label and a table's name
        {"郭海峰", "Guo Haifeng"},                    // a ranking name: surname and name
        {"雏鹰-AR1特种弹夹", "Eaglet-AR1 Special clip"},
        {"金币，手雷", "Gold, Grenade"},
        {"第 3 波\n手雷", "Wave 3\nGrenade"},          // line by line
        {"Fire 3", "Fire 3"},                         // nothing Chinese: as it is
        {"未知的字", "未知的字"},                     // no entry: left for the check to find
        {"手雷未知", "Grenade未知"},
    };
    for (const Case& c : cases) EXPECT_EQ(t.Translate(c.text), c.english) << c.text;
}

TEST(LocaleTable, CoverageIsWhatAReaderOfEnglishCanRead) {
    const LocaleTable t = Table();
    EXPECT_TRUE(t.Covers("购买成功：手雷"));
    EXPECT_TRUE(t.Covers("爆头 7 个敌人"));
    EXPECT_TRUE(t.Covers("中文")) << "an entry kept as it is counts";
    EXPECT_TRUE(t.Covers("HOLDLINE"));
    // Coverage asks whether entries account for all the Chinese: here 未知 is left over. 爆头 alone
    // fails too, because its entry needs the number and the rest of the phrase.
    EXPECT_FALSE(t.Covers("手雷未知"));
    EXPECT_FALSE(t.Covers("爆头"));
}

TEST(LocaleTable, RefusesWhatIsNoTable) {
    struct Case {
        const char* json;
        const char* why;
    };
    // {n} must occur as often in the English as in the Chinese, so one against none is refused.
    // The last case expects just the file name in the message.
    const Case cases[] = {
        {"[\"手雷\"]", "must be an object"},
        {"{\"手雷\": 3}", "is not a string"},
        {"{\" \": \"x\"}", "no Chinese text"},
        {"{\"手雷包\": \"\"}", "empty English"},
        {"{\"手雷\": \"a\\u0001b\"}", "control bytes"},
        {"{\"爆头 {n} 次\": \"Head shots\"}", "different counts"},
        {"{\"手雷\": ", "bad JSON"},
        {"{\"a\": {\"b\": {\"c\": {\"d\": {\"e\": 1}}}}}", "en.json"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LocaleTable::Parse(c.json, "en.json", &error)) << c.json;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " -> " << error;
        EXPECT_EQ(error.rfind("en.json", 0), 0u) << error;
    }
    std::string error;
    // One byte over the limit. Spaces alone would be bad JSON too, so the size has to be reported
    // first.
    EXPECT_FALSE(LocaleTable::Parse(std::string(kMaxLocaleBytes + 1, ' '), "en.json", &error));
    EXPECT_NE(error.find("larger than"), std::string::npos);
}

TEST(LocaleLanguage, ComesFromTheLocaleVariablesInTheirOrder) {
    struct Case {
        const char *all, *messages, *lang;
        Language language;
    };
    // The first variable that is set and not empty decides. With LC_ALL empty, zh_TW in the second
    // place beats en_US in LANG. A named language other than Chinese, such as de_DE, gives
    // English.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {"en_US.UTF-8", nullptr, "zh_CN.UTF-8", Language::English},  // LC_ALL first
        {"", "zh_TW.UTF-8", "en_US.UTF-8", Language::Chinese},       // an empty one does not count
        {nullptr, nullptr, "C.UTF-8", Language::Chinese},             // no locale: the game's own
        {nullptr, nullptr, nullptr, Language::Chinese},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromEnvironment(c.all, c.messages, c.lang), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
}

// A made-up assets folder for the check and the process's language.
class LocaleAssets : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id and the counter keep the folders of parallel runs and successive tests
        // apart. The path ends in assets, so TearDown removes the parent to take the whole tree
        // away.
        root_ = std::filesystem::temp_directory_path() /
                ("holdline-locale-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)) / "assets";
        std::filesystem::create_directories(root_ / "tables");
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "locale");
        Write("locale/en.json", kTable);
        Write("locale/code_texts.json", "[]");
        resetProcessState();
    }
    void TearDown() override {
        resetProcessState();
        // The root is process-wide, so it goes back to the shipped assets before this folder is
        // deleted; otherwise later tests would look into a folder that is gone.
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        std::error_code ec;
        std::filesystem::remove_all(root_.parent_path(), ec);
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / file, std::ios::binary) << text;
    }
    std::string Problems() const {
        std::string out;
        for (const auto& p : CheckLocale(root_)) out += data::FormatProblem(p) + "\n";
        return out;
    }
    std::filesystem::path root_;
};

TEST_F(LocaleAssets, CheckNamesEachTextWithoutEnglishWhereItIs) {
    Write("tables/goods.csv", "Goods.\nID,name,price\n1,手雷,10\n2,\"神秘,礼包\",20\n3,金币,5\n");
    Write("scenes/Menu.json", "{\"objects\": [\n {\"text\": \"购买成功\"},\n {\"text\": \"开始战斗\"}\n]}\n");
    Write("locale/code_texts.json", R"([{"text": "购买成功：", "at": "src/a.cpp:3"}, {"text": "关卡", "at": "src/b.cpp:9"}])");
    const std::string problems = Problems();
    EXPECT_NE(problems.find("tables/goods.csv:4: no English for \"神秘,礼包\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("scenes/Menu.json:3: no English for \"开始战斗\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("src/b.cpp:9: no English for \"关卡\""), std::string::npos) << problems;
    EXPECT_EQ(problems.find("手雷\""), std::string::npos) << problems;
    EXPECT_EQ(problems.find("src/a.cpp"), std::string::npos) << problems;
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 3) << problems;
}

TEST_F(LocaleAssets, CheckReportsABrokenOrMissingTable) {
    Write("locale/en.json", "{\"手雷\": [1]}");
    EXPECT_NE(Problems().find("assets/locale/en.json: the English for \"手雷\" is not a string"), std::string::npos)
        << Problems();
    std::filesystem::remove(root_ / "locale/en.json");
    EXPECT_NE(Problems().find("assets/locale/en.json: missing"), std::string::npos) << Problems();
    // The good table goes back first, so that the missing code_texts.json is the fault under test.
    Write("locale/en.json", kTable);
    std::filesystem::remove(root_ / "locale/code_texts.json");
    EXPECT_NE(Problems().find("code_texts.json: missing"), std::string::npos) << Problems();
}

TEST_F(LocaleAssets, ShownFollowsTheChosenLanguage) {
    Resources::SetRoot(root_);
    const std::string text = "购买成功：手雷";
    EXPECT_EQ(Shown(text), text) << "Chinese until chosen";
    SetCurrent(Language::English);
    EXPECT_EQ(Shown(text), "Purchased: Grenade");
    SetCurrent(Language::Chinese);
    EXPECT_EQ(Shown(text), text);
}

TEST_F(LocaleAssets, ABrokenTableLeavesTheTextsInChinese) {
    Write("locale/en.json", "{not json");
    Resources::SetRoot(root_);
    SetCurrent(Language::English);
    const std::string text = "手雷";
    EXPECT_EQ(Shown(text), text);
}

TEST(ShippedLocale, TheCodesJoinedTextsReadInEnglish) {
    std::ifstream in(std::filesystem::path(HOLDLINE_ASSETS_DIR) / kEnglishFile, std::ios::binary);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto t = LocaleTable::Parse(json, "en.json", &error);
    ASSERT_TRUE(t) << error;
    struct Case {
        const char* text;
        const char* english;
    };
    // As the screens put them together from their pieces and the tables' names.
    const Case cases[] = {
        {"爆头 5 个敌人", "Head shots: 5"},
        {"第 3 波", "Wave 3"},
        {"购买成功：雏鹰-AR1", "Purchased: Eaglet-AR1"},
        {"雏鹰-AR1特种弹夹", "Eaglet-AR1 Special clip"},
        {"120钻石（VIP八折）", "120 diamonds (VIP -20%)"},
        {"恭喜升到 7 级\n体力上限 60", "Congratulations, you reached level 7\nEnergy cap 60"},
        {"累计签到12天奖励", "Reward for 12 sign-in days"},
        {"完成教学关卡\n开启本章", "Finish the training level\nto open this chapter"},
        {"郭海峰", "Guo Haifeng"},
        {"奖励将在 4 秒后发放", "Reward in 4 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(t->Translate(c.text), c.english) << c.text;
}

}  // namespace
}  // namespace hl::locale

namespace hl::locale {
namespace {

// holdline-tables itself: a table cell written without its English fails the check by its place.
TEST(TablesToolLocale, ATextWithoutEnglishFailsTheCheckWithItsPlace) {
    const auto tool = std::filesystem::path(HOLDLINE_TEST_BIN_DIR) / "holdline-tables";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "holdline-tables not built";
    const auto root = std::filesystem::temp_directory_path() / ("holdline-locale-tool-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make the copy fail, since a
    // plain recursive copy refuses files that exist.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(HOLDLINE_ASSETS_DIR, root / "assets", std::filesystem::copy_options::recursive);
    {
        // The inner block closes the stream, so the new row is on disk before the tool starts.
        std::ofstream tips(root / "assets/tables/tips.csv", std::ios::app);
        tips << "99,新的提示还没有英文\n";
    }
    // popen reads standard output only; 2>&1 brings the error output along.
    const std::string command = tool.string() + " --assets " + (root / "assets").string() + " 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose gives a wait status, not the exit code, so it is taken apart below. Reading to the
    // end first lets the tool finish writing.
    const int status = ::pclose(p);
    std::filesystem::remove_all(root);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    // The line number is left open because it depends on how long the shipped table is.
    EXPECT_NE(out.find("tables/tips.csv:"), std::string::npos) << out;
    EXPECT_NE(out.find("no English for \"新的提示还没有英文\""), std::string::npos) << out;
    EXPECT_NE(out.find("1 problem"), std::string::npos) << out;
}

}  // namespace
}  // namespace hl::locale
