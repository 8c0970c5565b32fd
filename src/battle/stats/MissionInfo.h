#pragma once
// The three tasks of a campaign level (`level`: obj_k_type / obj_k_param): what they say and
// whether the battle's statistics finished them, and the level's rewards.
#include <string>

namespace hl {

class MissionInfo {
public:
    static constexpr int kTaskCount = 3;

    // The text of task k (1-3) of a level; "" for a level or task the table lacks.
    static std::string GetMissionInfo(int level, int k);
    static std::string GetMissionText(int type, float value);
    // Against the statistics of the running battle; false for an unknown type.
    static bool isFinishMission(int type, float value);
    // kind 1: reward_coin, kind 2: reward_exp; 0 otherwise.
    static float GetMissonAward(int level, int kind);

    // Task k of a level as the table holds it (type -1 when absent).
    static int TaskType(int level, int k);
    static float TaskValue(int level, int k);

    // A number as the texts write it: 5, 2.5, 0.25.
    static std::string FormatNumber(float value);
};

}  // namespace hl
