#pragma once
// Small weapon tables for the weapon tests, written into the profile fixture's temporary assets.
// Part rows follow a pattern that keeps every value traceable to its part and level:
//   fire_power_add = 10 × part + level, wpn_combat_add = 100 × part + level,
//   the part's own stat column = part + level / 100, every other stat column 0,
//   gold = 100 × level, diamonds = 10 × level, success 1 (always), cost "c0" (no materials).
#include <fstream>
#include <string>
#include <vector>

#include "profile/ProfileFixture.h"
#include "weapons/WeaponDataManager.h"

namespace hl::test {

class WeaponTablesFixture : public ProfileFixture {
protected:
    static constexpr const char* kPartHeader =
        "ID,wpn_parts_type,wpn_parts_lv,wpn_combat_add,fire_power_add,penetrate_add,crit_add,fire_rate_add,"
        "magazine_size_add,reload_speed_add,accuracy_add,recoil_add,wpn_up_gold,wpn_up_diamond,wpn_success,cost_ID";

    // The stat column a part raises, in the order of the part row's stat columns.
    static int StatColumnOf(int part) {
        // penetrate, crit, fire_rate, magazine, reload, accuracy, recoil <- parts 1,3,6,2,7,5,4
        static const int kColumnOfPart[8] = {0, 0, 3, 1, 6, 5, 2, 4};
        return kColumnOfPart[part];
    }
    static float PartStat(int part, int level) { return static_cast<float>(part) + static_cast<float>(level) / 100.0f; }
    static int PartAttack(int part, int level) { return 10 * part + level; }
    static int PartCombat(int part, int level) { return 100 * part + level; }

    static std::string PartRow(int weapon, int part, int level, std::string success = "1", std::string cost = "c0",
                               std::string diamonds = "") {
        std::string row = std::to_string(weapon * 1000 + part * 100 + level) + "," + std::to_string(part) + "," +
                          std::to_string(level) + "," + std::to_string(PartCombat(part, level)) + "," +
                          std::to_string(PartAttack(part, level));
        for (int column = 0; column < 7; ++column) {
            row += ",";
            row += column == StatColumnOf(part) ? std::to_string(PartStat(part, level)) : "0";
        }
        row += "," + std::to_string(100 * level) + "," +
               (diamonds.empty() ? std::to_string(10 * level) : diamonds) + "," + success + "," + cost;
        return row;
    }

    // Rows for every part of each weapon at levels from..to.
    static std::vector<std::string> PartRows(const std::vector<int>& weapons, int from, int to) {
        std::vector<std::string> rows;
        for (int w : weapons)
            for (int part = 1; part <= 7; ++part)
                for (int level = from; level <= to; ++level) rows.push_back(PartRow(w, part, level));
        return rows;
    }

    void WriteRows(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
        std::ofstream out(AssetsRoot() / "tables" / (name + ".csv"), std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (const auto& row : rows) out << row << "\n";
    }

    // wpnConfig: three rifles, two sniper rifles, a machine gun and an enemy weapon.
    void WriteWeaponConfig() {
        WriteTable("wpnConfig",
                   "wpn_ID,wpn_type,wpn_name,highest_star,highest_level,wpn_combat,fire_power,penetrate,crit,"
                   "fire_rate,magazine_size,reload_speed,accuracy,recoil,crit_damage,accuracy_angle,para_1,"
                   "fire_effect,wpn_parts_3",
                   {"1101,1,AK,3,10,50,30,0.1,0.05,8,30,1.5,0.5,2,1.5,10,0.5,fx_ak,ak_body",
                    "1102,1,M4,4,10,60,35,0.1,0.05,9,30,1.5,0.6,2,1.5,10,0.5,fx_m4,m4_body",
                    "1103,1,G3,3,10,60,35,0.1,0.05,9,30,1.5,0.6,2,1.5,10,0.5,fx_g3,g3_body",
                    "1201,2,SVD,4,10,80,90,0.3,0.2,1,5,3,0.9,5,2,2,0.1,fx_svd,svd_body",
                    "1203,2,AWP,5,10,90,120,0.4,0.3,1,5,3,0.95,6,2,2,0.1,fx_awp,awp_body",
                    "1301,3,MG,3,10,70,25,0.1,0.02,12,100,5,0.3,3,1.5,12,0.8,fx_mg,mg_body",
                    "11010,1,enemy AK,1,10,20,12,0,0.01,6,30,2,0.4,1,1.2,8,0,fx_enemy,-"});
    }

    WeaponDataManager& weapons() { return WeaponDataManager::Instance(); }
};

}  // namespace hl::test
