// Every screen and board as shipped: no two text boxes shown together overlap, and no widget
// leaves the 1280 x 720 canvas. A part hidden as shipped (a board, a panel, one of two states)
// shows on its own, so its texts are checked among themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/ScriptFixture.h"
#include "battle/menus/ItemPictures.h"
#include "platform/Engine.h"
#include <iterator>
#include <map>
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

using namespace hl;

namespace {

constexpr float kSlack = 0.5f;  // rounding

// Climbs from the object to its root and puts each parent's name in front, so the result reads
// root first, like "Canvas/board/title".
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

std::string Describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return buf;
}

// Boxes must cross by more than the slack on both axes. With a ending at x 100, a box starting at
// 99.6 passes since 100.1 is not below 100, while one starting at 99 counts because 99.5 is.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() && b.y + kSlack < a.yMax();
}

// Boxes point into the walked tree, so the tree must outlive the layout. The caller adds group 0
// before the first Walk, which writes to groups by index without checking it.
struct Layout {
    struct Box {
        const GameObject* object;
        Rect rect;
    };
    std::vector<std::vector<Box>> groups;  // the texts shown together
    std::vector<Box> widgets;              // everything with a rectangle

    void Walk(const GameObject& go, std::size_t group) {
        // Looks at the object's own flag, not its parents': a visible child of a hidden board
        // stays in the board's group, while a hidden panel within it opens another. The group is
        // an index passed by value, so siblings carry on in the old one, and growing the vector
        // cannot leave it dangling.
        if (!go.activeSelf()) {
            group = groups.size();
            groups.emplace_back();
        }
        const Rect r = RectTransform::CanvasRectOf(go);
        if (go.GetComponent<RectTransform>()) widgets.push_back({&go, r});
        if (go.GetComponent<Text>()) groups[group].push_back({&go, r});
        for (const Transform* child : go.transform().children()) Walk(child->gameObject(), group);
    }
};

std::vector<std::string> Problems(const GameObject& root) {
    Layout layout;
    layout.groups.emplace_back();
    layout.Walk(root, 0);
    std::vector<std::string> out;
    // Compares each pair within a group once, so four texts make six checks. Texts of different
    // groups are never compared.
    for (const auto& group : layout.groups)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j)
                if (Overlap(group[i].rect, group[j].rect))
                    out.push_back(PathOf(*group[i].object) + " " + Describe(group[i].rect) + " overlaps " +
                                  PathOf(*group[j].object) + " " + Describe(group[j].rect));
    // Hidden parts are held to the canvas too, whatever their group. A left edge at -0.4 passes as
    // rounding; one at -0.6 is reported.
    for (const auto& w : layout.widgets) {
        const Rect& r = w.rect;
        if (r.x < -kSlack || r.y < -kSlack || r.xMax() > Canvas::kReferenceWidth + kSlack ||
            r.yMax() > Canvas::kReferenceHeight + kSlack)
            out.push_back(PathOf(*w.object) + " " + Describe(r) + " leaves the canvas");
    }
    return out;
}

// The prefabs that are screens or boards: a screen-space canvas at their root or just below it.
std::vector<std::string> ScreenPrefabs() {
    std::vector<std::string> out;
    const std::filesystem::path root = std::filesystem::path(HOLDLINE_ASSETS_DIR) / "resources";
    // A canvas that names no renderMode counts as a screen one, and an object without components
    // simply has none.
    auto screenCanvas = [](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Canvas" && c.value("renderMode", "Screen") == "Screen") return true;
        return false;
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Parsing without exceptions turns a malformed file into a discarded value, which the next
        // line skips.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;
        const nlohmann::json& top = doc.contains("root") ? doc["root"] : doc;
        bool screen = screenCanvas(top);
        // Looks one level below the root and no deeper.
        for (const auto& child : top.value("children", nlohmann::json::array())) screen = screen || screenCanvas(child);
        if (!screen) continue;
        std::string rel = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        out.push_back(rel);
    }
    // Directory order is unspecified; sorting keeps the order of checks and failures the same from
    // run to run.
    std::sort(out.begin(), out.end());
    return out;
}

class LayoutCheck : public test::ScriptGame {};

TEST_F(LayoutCheck, NoScreenOrBoardHasOverlappingTextsOrLeavesTheCanvas) {
    Start();
    const std::vector<std::string> prefabs = ScreenPrefabs();
    // Without this, a wrong asset path that finds few or no screens would let the loop pass with
    // nothing checked.
    ASSERT_GE(prefabs.size(), 10u) << "the screens were found";
    for (const std::string& path : prefabs) {
        SCOPED_TRACE(path);
        GameObject* go = PrefabCache::Instantiate(path);
        ASSERT_NE(go, nullptr);
        // ADD_FAILURE does not stop the test, so one run lists every problem of every screen.
        for (const std::string& p : Problems(*go)) ADD_FAILURE() << path << ": " << p;
        Destroy(go);
    }
}

// The menu as it shows: the menu's own canvas and the top bar over it.
TEST_F(LayoutCheck, TheMenuAndItsTopBarDoNotOverlap) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    std::vector<UISystem::Item> texts;
    // The draw list spans the canvases on show, so these texts form a single group and are
    // compared across menu and top bar.
    for (const UISystem::Item& item : UISystem::Instance().DrawList())
        if (item.object->GetComponent<Text>()) texts.push_back(item);
    ASSERT_GT(texts.size(), 10u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(texts[i].rect, texts[j].rect))
                << PathOf(*texts[i].object) << " " << Describe(texts[i].rect) << " overlaps " << PathOf(*texts[j].object)
                << " " << Describe(texts[j].rect);
}

}  // namespace

namespace {

// Every picture the items table names is drawn, each unlike every other.
TEST_F(LayoutCheck, EveryItemHasAPictureOfItsOwn) {
    Start();
    std::vector<std::string> ids;
    std::ifstream table(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "tables" / "items.csv");
    std::string line;
    // The first two lines are skipped; after that the text before the first comma is the item's
    // id.
    for (int n = 0; std::getline(table, line); ++n)
        if (n >= 2 && !line.empty()) ids.push_back(line.substr(0, line.find(',')));
    std::map<std::string, std::string> drawnBy;  // picture file -> picture name
    int checked = 0;
    for (const std::string& id : ids) {
        const std::string pic = ItemPictures::PictureOf(std::stoi(id));
        if (pic.empty()) continue;
        const std::filesystem::path file =
            std::filesystem::path(HOLDLINE_ASSETS_DIR) / "resources" / "icons" / (pic + ".json");
        std::ifstream in(file);
        ASSERT_TRUE(in) << "no picture " << file.string() << " for item " << id;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The key is the file's whole text, so two pictures clash only when identical byte for
        // byte. Emplace keeps the earlier entry: two items sharing one picture name pass, but two
        // names with the same content fail.
        const auto [it, fresh] = drawnBy.emplace(text, pic);
        EXPECT_TRUE(fresh || it->second == pic) << pic << " is drawn like " << it->second;
        ++checked;
    }
    // Items without a picture were skipped above, so this makes sure enough were really compared.
    EXPECT_GT(checked, 20);
    // Shown in a widget, a picture replaces the one before it.
    GameObject* icon = GameObject::Create("icon");
    ASSERT_TRUE(ItemPictures::Show(*icon, "item_grenade"));
    ASSERT_TRUE(ItemPictures::Show(*icon, "item_rocket"));
    // The children are counted after a frame has passed, not straight after the second Show.
    Engine::Instance().Step(Engine::kHeadlessFrame);
    ASSERT_EQ(icon->transform().childCount(), 1);
    EXPECT_EQ(icon->transform().GetChild(0)->gameObject().name(), "picture:item_rocket");
    EXPECT_FALSE(ItemPictures::Show(*icon, "no_such_picture"));
}

}  // namespace
