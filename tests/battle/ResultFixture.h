/*
 * Builds the data and objects a success board needs, so that a test only chooses a profile, a won
 * level and its loot. The calls have an order: StartAt first, since it starts the game and loads
 * the items, then Won and Loot, and OpenBoard last, because the board reads the level and the loot
 * and pays the win as it is switched on. Level, mode and loot live in shared instances, not in the
 * fixture. The sums expected by the tests come from the rows written here, so changing a row
 * changes their numbers.
 */
#pragma once
// The result boards' world on top of the statistics fixture: a campaign of 40 hero levels
// (100 experience each), two level rows, a few items, the campaign's modes, and a success board
// built with the object names the board looks up.
#include <string>
#include <vector>

#include "StatsFixture.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/result/SucessBoardManager.h"
#include "data/GlobalData.h"
#include "profile/SaveKeys.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"

namespace hl::test {

class ResultFixture : public StatsFixture {
protected:
    static constexpr int kStartGold = 1000;     // the first-run profile's
    static constexpr int kStartDiamonds = 50;

    void SetUp() override {
        StatsFixture::SetUp();
        WriteAllTables();
        std::vector<std::string> up;
        // Levels 1 to 39 need 100 experience each, and -1 at level 40 marks the end. From level 5
        // with 30, a gain of 250 therefore passes two levels and leaves 80 at level 7.
        for (int level = 1; level <= 40; ++level)
            up.push_back(std::to_string(1000 + level) + ",1," + std::to_string(level) + "," + (level < 40 ? "100" : "-1") +
                         ",0,50,0,0,0,0,0");
        WriteRows("hero_up",
                  "hero_all_ID,hero_ID,hero_LV,hero_MaxEXP,hero_TotalEXP,hero_renew_max,hero_HP_add,hero_def_add,"
                  "hero_crit_add,hero_speed_add,hero_wpn_add",
                  up);
        // Level 7 has three tasks and opens level 8. The fraction in 105.7 makes it visible where
        // coins are truncated. Level 8 has no tasks, and its 250 experience is enough to cross
        // several levels in one win.
        WriteTable("level",
                   "ID,name,time,reward_coin,reward_exp,obj_1_type,obj_1_param,obj_2_type,obj_2_param,obj_3_type,obj_3_param,"
                   "unlock_1_type,unlock_1_param",
                   {"7,Yard gate,0,105.7,40,1,0,3,2,7,50,1,8", "8,Street,0,100,250,-1,-1,-1,-1,-1,-1,-1,-1"});
        WriteTable("mode", "ID,ModeName,LevelCount,LockState", {"1,c,80,0", "2,e,0,0"});
        // Diamonds (8888) and lucky bags (1234) have no row here, so loot with those ids has to be
        // recognised by the id alone.
        WriteTable("items", "items_ID,items_type,items_name,items_pic",
                   {"2001,2,parts,item_2001", "4101,4,clip,item_4101", "401,1,grenade,item_401"});
        WritePrefab("common/SucDropItem", R"({"name": "SucDropItem", "components": [{"type": "RectTransform"}],
            "children": [{"name": "icon", "components": [{"type": "Image"}]},
                         {"name": "name", "components": [{"type": "Text"}]},
                         {"name": "num", "components": [{"type": "Text"}]}]})");
    }

    // The profile at a hero level; the first-run profile (level 5 with 30) without one.
    PlayerDataManager& StartAt(int level = 0, int exp = 0) {
        // The saved values must be in place before StartGame, which starts the profile from them.
        // With level 0 nothing is written and exp is ignored.
        if (level > 0) {
            prefs().SetInt(SaveKeys::FirstGame, 1);
            prefs().SetInt(SaveKeys::PlayerRoleID, 1);
            prefs().SetInt(SaveKeys::PlayerLevel, level);
            prefs().SetInt(SaveKeys::PlayerCurExp, exp);
        }
        PlayerDataManager& p = StartGame();
        ItemManager::instance().initItems();
        return p;
    }

    // The battle of level `level` just won: its loot and statistics.
    static void Won(int level) {
        // Status 1 is open but not won. The board raises it to 2, which is how a test sees that
        // the win was saved.
        GlobalData::Instance().m_levelNum = level;
        GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Adventure;
        SaveManager::Instance().saveLevelStatus(level, 1);
    }
    static void Loot(int id, int count) {
        // Puts the record straight into the store under the type GetT gives it, without the
        // DROPITEM event, so no counter has to exist.
        DropItemDataManger& d = DropItemDataManger::Instance();
        const auto type = DropItemDataManger::GetT(DropItem(id, count));
        d.Collect(DropItem(id, count), type);
    }

    // The board as the battle interface holds it, shown the way the flow shows it.
    SucessBoardManager* OpenBoard() {
        GameObject* board = GameObject::Create("resultSucessImage");
        // Inactive while it is being built, so that the component finds its objects by name only
        // once they are all there.
        board->SetActive(false);
        // Creates the object at a path and hands it to `add`. Parents are reused when present:
        // "passImg/goldImg/goldPercent/vipValue" finds the passImg and goldImg made for coin_value
        // and creates only goldPercent and vipValue. The last segment is created without a lookup,
        // so a path given twice would make two objects.
        const auto make = [board](const std::string& path, auto add) {
            GameObject* parent = board;
            std::string rest = path;
            for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
                const std::string seg = rest.substr(0, slash);
                Transform* t = parent->transform().Find(seg);
                parent = t ? &t->gameObject() : GameObject::Create(seg, parent);
            }
            add(*GameObject::Create(rest, parent));
        };
        const auto text = [](GameObject& go) { go.AddComponent<Text>(); };
        const auto image = [](GameObject& go) { go.AddComponent<Image>(); };
        const auto button = [](GameObject& go) { go.AddComponent<Button>(); };
        const auto hidden = [](GameObject& go) { go.SetActive(false); };
        for (const char* p : {"lvBG/lvNumber", "expImg/expCount", "passImg/goldImg/coin_value",
                              "passImg/diamondImg/diamond_value", "expImg/expPercent/vipValue",
                              "passImg/goldImg/goldPercent/vipValue", "passImg/diamondImg/dimondPercent/vipValue",
                              "award_text_1", "award_text_2", "award_text_3"})
            make(p, text);
        make("prgressUnderboard/currentProgress", image);
        make("sucess_ScrollP/sucess_ScrollZ", [](GameObject& go) { go.AddComponent<RectTransform>(); });
        for (const char* p : {"exitButtonFirst", "nextLevel", "rewNext"}) make(p, button);
        make("Amin", hidden);
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::to_string(k);
            make("awardNode_" + n + "/award_" + n + "/uief_xingxing_award", hidden);
            // The node was created by `make` as an active parent, so it is hidden separately; the
            // board shows the nodes of finished tasks later.
            board->transform().Find("awardNode_" + n)->gameObject().SetActive(false);
        }
        SucessBoardManager* m = board->AddComponent<SucessBoardManager>();
        // The win is already paid and saved when this returns; only the display still needs time.
        board->SetActive(true);
        return m;
    }

    static GameObject* BoardObject(SucessBoardManager* m) { return &m->gameObject(); }
    static Button* ButtonOf(SucessBoardManager* m, const char* name) { return At<Button>(BoardObject(m), name); }
};

}  // namespace hl::test
