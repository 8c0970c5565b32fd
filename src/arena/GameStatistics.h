#pragma once
// What the player did in the running battle: kills, head shots by enemy kind, barrels, items
// used, the best combo, the health left and the time spent. The level's tasks read it; kills,
// head shots and items also feed the profile's lifetime record, today's counters and the
// activities. Process-wide; it starts over when a battle begins and on every road out.
namespace hl {

class GameStatistics {
public:
    // Enemy types whose head shots are counted apart.
    static constexpr int kCureType = 2;
    static constexpr int kSnipeType = 3;
    static constexpr int kGrenadeType = 4;
    static constexpr int kMachiType = 5;
    static constexpr int kRpgType = 6;
    // Kills after this many send the tutorial step below.
    static constexpr int kKillGuideAfter = 10;
    static constexpr int kKillGuideStep = 15;

    // Every counter and flag back to 0, except the one-weapon flag (the role sets it).
    static void ResetData();

    static void SetKillAllEnemy();
    static bool GetKillAllEnemy();

    static void addKillEnemyCount(int n);
    static int GetKillEnemyCount();

    static void setOnlyUseWeapon(bool only);
    static bool getIsOnlyWeapon();

    // Keeps the longest combo of the battle, and the longest ever in the save.
    static void setMaxCommboCount(int combo);
    static int GettMaxCommboCount();

    static void addCrateCount(int n);
    static int GetCrateCount();

    static void addHitHeadCount(int n, int enemyType);
    // Every head-shot kill of the battle.
    static int GetHitHeadCount();
    // The count a head-shot task type reads: 3 all, 5 grenadiers, 6 snipers, 13 medics,
    // 14 rocket soldiers, 16 machine gunners; 0 for any other type.
    static int GetHitHeadCount(int taskType);

    static void setHpPercent(int percent);
    static int GetHpPercent();

    static void setCostTime(int seconds);
    static int GetCostTime();

    static void addGreanadeCount(int n);
    static int GetGreanadeCount();

    static void addHpItemCount(int n);
    static int GetHpItemCount();

    static void addRPGCount(int n);
    static int GetRPGCount();
};

}  // namespace hl
