#pragma once
// Small hero and gear tables for the profile and equipment tests, written into the profile
// fixture's temporary assets. Values follow patterns so each number can be traced:
//   hero 1: HP 500, def 2, crit 0.05, speed 1, wpn 0.1; level L adds HP 10 L and crit 0.01 L;
//     experience needed: 100 up to level 5, 150 at 6, 200 at 7; level 8 is the last (-1).
//   piece p (201..205) at level L: HP 10 L, crit 0.01 L, reload 0.1 L, combat L, gold 100 L,
//     diamonds 10 L, success 1, no materials; base: HP p - 200, crit 0.001 (p - 200).
#include <string>
#include <vector>

#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"
#include "weapons/WeaponDataManager.h"

namespace hl::test {

class HeroTablesFixture : public ProfileFixture {
protected:
    static constexpr const char* kEquipUpHeader =
        "equip_all_ID,equip_ID,equip_LV,equip_gold,equip_diamond,equip_success,cost_ID,equip_combat_add,"
        "hero_HP_add,hero_def_add,hero_crit_add,hero_reload_speed_add,hero_item_cool_add,hero_speed_add,"
        "hero_item_power_add";

    static std::string EquipUpRow(int piece, int level, std::string success = "1", std::string cost = "c0",
                                  std::string diamonds = "") {
        return std::to_string(piece * 1000 + level) + "," + std::to_string(piece) + "," + std::to_string(level) + "," +
               std::to_string(100 * level) + "," + (diamonds.empty() ? std::to_string(10 * level) : diamonds) + "," +
               success + "," + cost + "," + std::to_string(level) + "," + std::to_string(10 * level) + ",0," +
               std::to_string(0.01 * level) + "," + std::to_string(0.1 * level) + ",0,0,0";
    }

    // Levels 1..top of every piece.
    static std::vector<std::string> EquipUpRows(int top) {
        std::vector<std::string> rows;
        for (int piece = 201; piece <= 205; ++piece)
            for (int level = 1; level <= top; ++level) rows.push_back(EquipUpRow(piece, level));
        return rows;
    }

    void WriteRows(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
        std::ofstream out(AssetsRoot() / "tables" / (name + ".csv"), std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (const auto& row : rows) out << row << "\n";
    }

    void WriteHeroTables() {
        WriteTable("hero", "hero_ID,hero_model,hero_name,hero_HP,hero_def,hero_crit,hero_speed,hero_wpn",
                   {"1,soldier,Hero,500,2,0.05,1,0.1"});
        std::vector<std::string> up;
        for (int level = 1; level <= 8; ++level) {
            const int need = level < 6 ? 100 : level == 6 ? 150 : level == 7 ? 200 : -1;
            up.push_back(std::to_string(1000 + level) + ",1," + std::to_string(level) + "," + std::to_string(need) +
                         ",0," + std::to_string(50 + level) + "," + std::to_string(10 * level) + ",0," +
                         std::to_string(0.01 * level) + ",0,0");
        }
        WriteRows("hero_up",
                  "hero_all_ID,hero_ID,hero_LV,hero_MaxEXP,hero_TotalEXP,hero_renew_max,hero_HP_add,hero_def_add,"
                  "hero_crit_add,hero_speed_add,hero_wpn_add",
                  up);
        WriteTable("defense", "ID,def_head,def_body,def_limbs", {"1,2,1,0.5"});
    }

    void WriteEquipTables(const std::vector<std::string>& upRows = EquipUpRows(3)) {
        std::vector<std::string> pieces;
        for (int piece = 201; piece <= 205; ++piece) {
            pieces.push_back(std::to_string(piece) + "," + std::to_string(piece) + ",piece" + std::to_string(piece) +
                             ",pic,5," + std::to_string(piece - 200) + ",0," + std::to_string(0.001 * (piece - 200)) +
                             ",0,0,0,0,0");
        }
        WriteRows("equip",
                  "equip_ID,equip_type,equip_name,equip_pic,equip_combat,hero_HP_add,hero_def_add,hero_crit_add,"
                  "hero_reload_speed_add,hero_item_cool_add,hero_speed_add,hero_item_power_add,hero_wpn_add",
                  pieces);
        WriteRows("equip_up", kEquipUpHeader, upRows);
        WriteTable("cost", "cost_ID,cost_type,obj_ID_1,obj_nub_1,obj_ID_2,obj_nub_2",
                   {"c0,0", "c1,1,501,2", "c2,2,501,1,502,3"});
    }

    // The first-run profile: hero 1 at level 5 with 30 experience, every piece at level 1, a
    // rifle in slot 0 (part level 3), an empty second slot.
    void WriteInitialInfo(int sensitivity = 45) {
        WriteTable("initial_info",
                   "ID,gold_nub,diamond_nub,level_no,hero_all_ID,hero_EXP,equip_all_ID1,equip_all_ID2,equip_all_ID3,"
                   "equip_all_ID4,equip_all_ID5,wpn_all_ID1,wpn_lv1,wpn_all_ID2,wpn_lv2,wpn_all_ID3,wpn_lv3,item_ID1,"
                   "item_nub1,item_ID2,item_nub2,item_ID3,item_nub3,music,sound_effect,aim_assist,sensitivity",
                   {"1,1000,50,3,1005,30,201001,202001,203001,204001,205001,1101001,3,-1,1,-1,1,401,2,402,1,403,4,1,0,1," +
                    std::to_string(sensitivity)});
    }

    // A rifle and a sniper rifle with one part row each at levels 1..3.
    void WriteWeaponTables() {
        WriteTable("wpnConfig", "wpn_ID,wpn_type,wpn_name,highest_star,crit,reload_speed,fire_power",
                   {"1101,1,AK,3,0.05,1.5,30", "1201,2,SVD,4,0.2,3,90"});
        std::vector<std::string> parts;
        for (int weapon : {1101, 1201})
            for (int part = 1; part <= 7; ++part)
                for (int level = 1; level <= 3; ++level)
                    parts.push_back(std::to_string(weapon * 1000 + part * 100 + level) + "," + std::to_string(part) +
                                    "," + std::to_string(level) + ",0," + std::to_string(level) + ",0,0,0,0,0,0,0");
        WriteRows("wpn_parts",
                  "ID,wpn_parts_type,wpn_parts_lv,wpn_combat_add,fire_power_add,penetrate_add,crit_add,fire_rate_add,"
                  "magazine_size_add,reload_speed_add,accuracy_add,recoil_add",
                  parts);
    }

    void WriteAllTables() {
        WriteHeroTables();
        WriteEquipTables();
        WriteInitialInfo();
        WriteWeaponTables();
    }

    // The title's start of the profile: weapons first, then the first-game check, Init and a save.
    PlayerDataManager& StartGame(int screenWidth = 1280) {
        WeaponDataManager::Instance().weaponDataInitLocal();
        PlayerDataManager& p = PlayerDataManager::GetInstance();
        p.SetScreenWidth(screenWidth);
        p.LoadOrCreate();
        p.Init();
        p.SavePlayerData();
        return p;
    }

    PlayerDataManager& profile() { return PlayerDataManager::GetInstance(); }
};

}  // namespace hl::test
