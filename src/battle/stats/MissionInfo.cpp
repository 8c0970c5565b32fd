/*
 * Turns a task's type and value into its sentence and into a verdict. The type number selects a
 * case in GetMissionText and in isFinishMission, so a new type needs an entry in both, and the
 * value is the goal the statistic is measured against. Nothing is stored here: table rows and
 * battle statistics are read again on every call, so a verdict can change while the battle runs.
 */
#include "battle/stats/MissionInfo.h"

#include <charconv>
#include <cmath>

#include "arena/GameStatistics.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "platform/EventBus.h"
#include "profile/PlayerDataManager.h"

namespace hl {

namespace {

// Builds a numbered column name: "obj_", 2 and "_type" give "obj_2_type".
std::string column(const char* prefix, int k, const char* suffix) {
    return prefix + std::to_string(k) + suffix;
}

// The wpn_type of the weapon in the player's hands: the battle's answer, else the profile's.
int currentWeaponType() {
    // The profile's weapon counts only when nobody answers the event, for example with no battle
    // running.
    int id = EventBus::Global().ask<ev::WEAPONTYPE>().value_or(
        PlayerDataManager::GetInstance().m_playerData.hero_cur_weaponID);
    // Integer division drops the level: 12003 becomes 12, while an id below 10000 is used as it
    // is.
    if (id >= 10000) id /= 1000;  // an all-id: weapon id x 1000 + level
    return data::wpnConfig::Instance().getIntById(std::to_string(id), "wpn_type");
}

// Compares as floats, so a fractional goal is not cut first: 2 does not reach 2.5, 3 does.
bool atLeast(int count, float value) { return static_cast<float>(count) >= value; }

}  // namespace

// Whole values below 1e9 go through an integer to lose the decimals, 5.0 giving "5". Others take
// the shortest fixed form that reads back as the same float, so 0.1f gives "0.1". Infinity and NaN
// become "0".
std::string MissionInfo::FormatNumber(float value) {
    if (!std::isfinite(value)) return "0";
    if (std::fabs(value) < 1e9f && value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

int MissionInfo::TaskType(int level, int k) {
    return data::level::Instance().getIntById(std::to_string(level), column("obj_", k, "_type"));
}

float MissionInfo::TaskValue(int level, int k) {
    return data::level::Instance().getFloatById(std::to_string(level), column("obj_", k, "_param"));
}

std::string MissionInfo::GetMissionInfo(int level, int k) {
    if (k < 1 || k > kTaskCount) return "";
    return GetMissionText(TaskType(level, k), TaskValue(level, k));
}

std::string MissionInfo::GetMissionText(int type, float value) {
    const std::string v = FormatNumber(value);
    switch (type) {
        case 1: return "击杀所有敌人";
        case 2: return "连续击杀 " + v + " 个敌人";
        case 3: return "爆头 " + v + " 个敌人";
        case 4: return "击爆 " + v + " 个油桶";
        case 5: return "爆头 " + v + " 个手榴弹兵";
        case 6: return "爆头 " + v + " 个狙击手";
        case 7: return "HP大于 " + v + "% 任务完成";
        case 8: return v + " 秒内完成任务";
        // Here the value is a weapon type, not an amount; one other than 1 or 2 has no text.
        case 9: return value == 1.0f ? "只使用突击步枪" : value == 2.0f ? "只使用狙击步枪" : "";
        case 10: return "使用手榴弹" + v + " 次";
        case 11: return "使用医疗包" + v + " 次";
        case 12: return "使用 RPG" + v + " 次";
        case 13: return "爆头 " + v + " 个医疗兵";
        case 14: return "爆头 " + v + " 个火箭兵";
        case 16: return "爆头 " + v + " 机枪兵";
        default: return "";
    }
}

bool MissionInfo::isFinishMission(int type, float value) {
    switch (type) {
        case 1: return GameStatistics::GetKillAllEnemy();
        case 2: return atLeast(GameStatistics::GettMaxCommboCount(), value);
        case 3:
        case 5:
        case 6:
        case 13:
        case 14:
        // The task type itself is the key of the head shot count, so these numbers must agree with
        // the ones GameStatistics uses.
        case 16: return atLeast(GameStatistics::GetHitHeadCount(type), value);
        case 4: return atLeast(GameStatistics::GetCrateCount(), value);
        case 7: return atLeast(GameStatistics::GetHpPercent(), value);
        case 8: {
            const int cost = GameStatistics::GetCostTime();
            // A cost of 0 fails the task instead of passing as the fastest time. The limit is
            // inclusive: with a value of 60, 60 seconds pass and 61 do not.
            return cost != 0 && static_cast<float>(cost) <= value;
        }
        // Exact comparison works because small whole numbers are exact in a float. The weapon in
        // hand is checked at the moment of the call.
        case 9: return GameStatistics::getIsOnlyWeapon() && static_cast<float>(currentWeaponType()) == value;
        case 10: return atLeast(GameStatistics::GetGreanadeCount(), value);
        case 11: return atLeast(GameStatistics::GetHpItemCount(), value);
        case 12: return atLeast(GameStatistics::GetRPGCount(), value);
        default: return false;
    }
}

float MissionInfo::GetMissonAward(int level, int kind) {
    const auto& table = data::level::Instance();
    switch (kind) {
        case 1: return table.getFloatById(std::to_string(level), "reward_coin");
        case 2: return table.getFloatById(std::to_string(level), "reward_exp");
        default: return 0.0f;
    }
}

}  // namespace hl
