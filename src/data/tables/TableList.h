/*
 * Generates per-table code from one list: a user passes a one-argument macro, and the list expands
 * it once per name in the order written. The reader classes, their accessors, the lookup by name
 * and the list of names are all built this way, so a new table needs one new entry here. A name
 * must be a unique, valid C++ identifier, because it becomes a class in hl::data.
 */
#pragma once
// Every table that has a reader class of its own, written once: X(name) per table.
// The class and the resource it loads are both called by the name.

#define HL_DATA_TABLES(X) \
    X(active) X(active_mission) X(allAudio) X(boss_skill) X(CameraConfig) X(cost) \
    X(defense) X(drop) X(drop_bless) X(effectConfig) X(endless_level) X(endless_level_all) \
    X(endless_level_all2) X(endless_point) X(endless_reward) X(enemy) X(enemyAI) X(enemy_endless) \
    X(equip) X(equip_up) X(Factory_7) X(gifts) X(goods) X(guide) \
    X(guide_skip) X(hero) X(hero_up) X(initial_info) X(items) X(item_shop) \
    X(item_special_bullet) X(item_use) X(language) X(level) X(levelEnd) X(levelGuide) \
    X(level_title) X(mission) X(mode) X(name) X(online_time_reward) X(physical_strength) \
    X(physical_strength_renew) X(ranking_list) X(reward) X(Sample) X(shop) X(sign_in_total) \
    X(StateTranslate) X(tips) X(wpnConfig) X(wpn_parts) X(wpn_up) \
    X(level_1) X(level_2) X(level_3) X(level_4) X(level_5) X(level_6) X(level_7) X(level_8) X(level_9) X(level_10) \
    X(level_11) X(level_12) X(level_13) X(level_14) X(level_15) X(level_16) X(level_17) X(level_18) X(level_19) X(level_20) \
    X(level_21) X(level_22) X(level_23) X(level_24) X(level_25) X(level_26) X(level_27) X(level_28) X(level_29) X(level_30) \
    X(level_31) X(level_32) X(level_33) X(level_34) X(level_35) X(level_36) X(level_37) X(level_38) X(level_39) X(level_40) \
    X(level_41) X(level_42) X(level_43) X(level_44) X(level_45) X(level_46) X(level_47) X(level_48) X(level_49) X(level_50) \
    X(level_51) X(level_52) X(level_53) X(level_54) X(level_55) X(level_56) X(level_57) X(level_58) X(level_59) X(level_60) \
    X(level_61) X(level_62) X(level_63) X(level_64) X(level_65) X(level_66) X(level_67) X(level_68) X(level_69) X(level_70) \
    X(level_71) X(level_72) X(level_73) X(level_74) X(level_75) X(level_76) X(level_77) X(level_78) X(level_79) X(level_80) \
    X(sign_in_28) X(sign_in_29) X(sign_in_30) X(sign_in_31)

// How many tables the list holds.
#define HL_DATA_TABLE_COUNT_ONE(name) +1
// Each entry expands to +1, so a list of three would give (0 +1 +1 +1), which is 3. The outer
// parentheses keep the sum whole inside a larger expression. The helper macro has to stay defined,
// since the count is expanded where it is used.
#define HL_DATA_TABLE_COUNT (0 HL_DATA_TABLES(HL_DATA_TABLE_COUNT_ONE))
