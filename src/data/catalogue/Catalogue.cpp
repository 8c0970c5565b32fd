/*
 * Turns compact text definitions of the data tables into typed TableSpec records that can be
 * looked up by name. gameDefinitions lists the game's tables, views adapts them for
 * Catalogue::Build, and Build runs a TableBuilder over each column text to expand numbered groups
 * and merge repeated columns. Columns keep the order of their first mention, with the id column in
 * front, and HeaderLine writes them out in that same order. A definition that breaks a rule goes
 * through fail, which throws, so no partly built catalogue reaches a caller. Catalogue::Game
 * builds the game's own catalogue on first use and then hands out that one object.
 */
#include "data/catalogue/Catalogue.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace hl::data {

// Column notation: whitespace-separated `name:kind` with kind i (integer), f (decimal),
// w (whole-number decimal), t (text), l (list), v (vector). A numbered family is a group
// `n=A..B ( pat#:k ... )` whose members are written for n = A..B in turn, '#' standing for n;
// `n=A..B/col` says a row's `col` tells the game how many entries to read. A column named twice
// gets both kinds (integer and decimal make a whole-number decimal).

namespace {

// The columns a battle reads from the current level's settings row: `level` in the campaign,
// `endless_level` in the endless mode.
constexpr std::string_view kLevelRow =
    " BattleGroundCenter:f cannon_ID:t cannon_points:l enemy_blindageHP:f items_multiply:f"
    " player_move_point:l";

// Shared by level_1 to level_80, endless_level_all and endless_level_all2, so a change here alters
// the header of each of them. Naming ID again is harmless: Build has already added it as text, and
// the second mention merges into the first.
constexpr std::string_view kWaveColumns =
    "ID:t wave:i enemy_number:i enemy_ID:t spawn_pos:i attack_pos:l spawn_delay:i pm_ID:t pm_spawn:i"
    " pm_delay:i pm_move:l kidnap_ID:i";

// ID is not listed because Build adds the id column itself; the header becomes
// ID,items_type,items_ID,items_nub,VIP_level.
constexpr std::string_view kSignInMonth = "items_type:i items_ID:i items_nub:i VIP_level:i";

// BUILD_CONFIG and GAME_CONFIG both take this list, so a column added here appears in both tables.
constexpr std::string_view kSwitches = "gameversion:t isGuide:i sdk:i";

// Holds its texts as strings of its own because some of them are put together at run time, such as
// the numbered level names and the lists that end in the shared level columns.
struct OwnedDefinition {
    // The rows below fill these by position, so the order matters: swapping two members would
    // still compile, as they are all strings, and would put the texts in the wrong places.
    std::string name, idColumn, reads, group, description, columns;
};

// A column list broken over several literals needs a blank at each join, since the compiler glues
// the literals together. Without it "a:i" and "b:i" would become the single token "a:ib:i", which
// splitToken reads as one integer column named "a:ib" and does not refuse.
std::vector<OwnedDefinition> gameDefinitions() {
    // A std::string because a literal and a string_view cannot be joined with +. The shared text
    // starts with a blank, which keeps its first column apart from the kind letter it is appended
    // to, as in "reward_coin:f BattleGroundCenter:f".
    const std::string levelRow(kLevelRow);
    // In `level`, some names are given twice on purpose: the group makes obj_1_param an integer,
    // the later obj_1_param:f adds decimal, and the two merge into a whole-number decimal. The
    // repeated unlock_1_param:i changes nothing, because the kinds are equal.
    std::vector<OwnedDefinition> d = {
        {"active", "ID", "rows", "progression", "Activities: how many rewards each one offers.", "reward_nub:i"},
        {"active_mission", "id", "id rows", "progression", "Tasks of the activities, by activity mode and day.",
         "id:i active_mode:i active_days:i active_mission_type:i active_mission_describe:t mission_complete_type:i "
         "active_mission_complete:i active_mission_complete_number:i"},
        {"allAudio", "name", "rows", "presentation", "Sound clips: name, resource path and volume.",
         "name:t path:t volume:f"},
        {"boss_skill", "skill_ID", "id", "enemies", "Boss and zombie skills: skill type and its six parameters.",
         "skill_type:w n=1..6 ( param_#:f )"},
        {"BUILD_CONFIG", "ID", "rows", "switches", "Build switches, read from the first row.", std::string(kSwitches)},
        {"GAME_CONFIG", "ID", "rows", "switches", "Game switches and version, read from the first row.",
         std::string(kSwitches)},
        {"PREFEB_CONFIG", "name", "rows", "presentation", "Objects the pool creates in advance: name, path, count.",
         "name:t path:t count:i"},
        {"CameraConfig", "ID", "id", "presentation", "Scripted camera moves: targets, speeds, delays and fades.",
         "Enable:i targetObj:i moveType:i moveSpeed:f moveDelay:f rotateType:i rotateSpeed:f rotateDelay:f "
         "TargetFOV:f ChangeType:i ChangeTime:f ChangeDelay:f FadeIn:f FadeOut:f disenableTime:f"},
        {"cost", "cost_ID", "id", "gear", "Upgrade materials: how many kinds and the item id and amount of each.",
         "cost_type:i n=1..3/cost_type ( obj_ID_#:i obj_nub_#:i )"},
        {"defense", "ID", "id", "gear", "Damage factors by body zone.", "def_head:f def_body:f def_limbs:f"},
        {"drop", "drop_ID", "id", "enemies", "Kill loot: up to ten weighted entries of item id and amount.",
         "n=1..10 ( drop_ID#:i drop_nub#:i drop_weight#:f )"},
        {"drop_bless", "ID", "id", "enemies", "The lucky bag drop.", "drop_ID1:i drop_nub1:i"},
        {"effectConfig", "ID", "id", "presentation", "Visual effects: resource, placement, timing and voice.",
         "ResourceID:i name:t path:t delay:i time:i loop:i relyon:i positionType:i position:v directionType:i "
         "direction:v effectVoice:t"},
        {"endless_level", "ID", "id rows seq", "endless", "Endless levels: coin reward and battle settings.",
         "reward_coin:f" + levelRow},
        {"endless_level_all", "ID", "id", "endless",
         "Endless waves, keyed by endless level and row number (level_row).", std::string(kWaveColumns)},
        {"endless_level_all2", "ID", "id rows", "endless", "The endless wave being played; rebuilt for every wave.",
         std::string(kWaveColumns)},
        {"endless_point", "ID", "id rows", "endless", "Starting score by endless level reached.",
         "endless_level:i level_point:i"},
        {"endless_reward", "ID", "id rows seq", "endless", "Endless score stages and their reward id ranges.",
         "points:i reward_ID1:i reward_ID2:i"},
        {"enemy", "enemy_ID", "id", "enemies", "Enemies: model, type, stats, behaviour row, weapon, item and loot.",
         "enemy_model:t enemy_type:i enemy_name:t enemy_LV:t enemy_HP:f enemy_def:f enemy_speed:f enemy_atk:f "
         "enemyAI_ID:t wpn_all_ID:t item_ID:i item_power:f drop_ID:t enemy_points:i"},
        {"enemy_endless", "ID", "id rows", "endless", "Enemies created in advance for the endless mode.",
         "enemy_ID:t enemy_nub:i"},
        {"enemyAI", "enemyAI_ID", "id", "enemies", "Enemy behaviour timings and chances, and their skills.",
         "aim_crouch:f aim_delay_lowerlimit:f aim_delay_upperlimit:f aim_idle:f aim_lowerlimit:f aim_move:f "
         "aim_reload:f aim_upperlimit:f atk_distance:f gap_lowerlimit:f gap_upperlimit:f hurt_dodge:f "
         "idle_lowerlimit:f idle_upperlimit:f move_idle:f reload_no:f reload_yes:f shot_crouch:f shot_fire:f "
         "shot_lowerlimit:f shot_move:f shot_other:f shot_stay:f shot_upperlimit:f n=1..3 ( skill_#:t )"},
        {"equip", "equip_ID", "id", "gear", "Hero equipment pieces: type, name, picture and base bonuses.",
         "equip_type:w equip_name:t equip_pic:t equip_combat:w hero_HP_add:w hero_def_add:f hero_crit_add:f "
         "hero_reload_speed_add:f hero_item_cool_add:f hero_speed_add:f hero_item_power_add:f hero_wpn_add:f"},
        {"equip_up", "equip_all_ID", "id rows", "gear", "Equipment levels: prices, success chance and bonuses.",
         "equip_all_ID:f equip_ID:w equip_LV:w equip_gold:i equip_diamond:i equip_success:f cost_ID:t "
         "equip_combat_add:w hero_HP_add:w hero_def_add:f hero_crit_add:f hero_reload_speed_add:f "
         "hero_item_cool_add:f hero_speed_add:f hero_item_power_add:f"},
        {"Factory_7", "ID", "noreader", "campaign", "Reserved; no reader.", ""},
        {"gifts", "ID", "rows", "shop", "Gift boards: goods, name, description, picture and script.",
         "ID:i goods_ID:i name:t describe:t pic_popo_up:t script:t"},
        {"goods", "goods_ID", "id", "shop", "Goods: how they are shown and sold, price and what they grant.",
         "goods_ID:i show_type:i rebuy:i pre_name:t describe:t word_describe:t unit:i price:f "
         "n=1..5 ( object_type_#:i object_ID_#:i object_nub_#:i )"},
        {"guide", "ID", "id rows seq", "progression", "Tutorial steps, in order.",
         "ID:i guide_order:i guide_step:i level:i level_out:i conditions_start:i conditions_finish:i together:t "
         "skip:i skipNext:i ingore:i pause:i masking:i start_UI:i unlock_UI:i button:i finger:i finger_ctrl:i "
         "finger_X:i finger_Y:i dialog:i dialog_X:i dialog_Y:i guide_word:t camera:i camera_object:i "
         "camera_word:t god_state:t BUFF:i goods_ID:i wpn_ID:i send_diamond:i musicId:t"},
        {"guide_skip", "ID", "noreader", "progression",
         "Tutorial groups a player may have done already: the group, its guide skip kind and what counts as done.",
         "ID:i guide_order:i skip:i done_when:t"},
        {"hero", "hero_ID", "id rows", "gear", "Heroes: model, name and base stats.",
         "hero_ID:f hero_model:f hero_name:t hero_HP:i hero_def:f hero_crit:f hero_speed:f hero_wpn:f"},
        {"hero_up", "hero_all_ID", "id rows", "gear", "Hero levels (hero id x 1000 + level): experience and bonuses.",
         "hero_ID:w hero_LV:w hero_MaxEXP:f hero_TotalEXP:f hero_renew_max:f hero_HP_add:i hero_def_add:f "
         "hero_crit_add:f hero_speed_add:f hero_wpn_add:f"},
        {"initial_info", "ID", "id rows", "profile", "A new player's profile: money, gear, items and settings.",
         "gold_nub:i diamond_nub:i level_no:i hero_all_ID:f hero_EXP:i n=1..5 ( equip_all_ID#:i ) "
         "n=1..3 ( wpn_all_ID#:i wpn_lv#:i ) n=1..3 ( item_ID#:i item_nub#:i ) music:i sound_effect:i "
         "aim_assist:i sensitivity:i"},
        {"item_shop", "ID", "id", "shop", "The four slots of the pre-battle item board.",
         "item_ID:i item_name:t item_describe:t item_number:i out_price:i out_unit:i unlock_word:t"},
        {"item_special_bullet", "item_ID", "id rows", "shop", "Special clips: weapon, damage and price.",
         "item_ID:i item_type:i wpn_ID:i item_name:t item_word:t items_pic:t fixed_damage:i Percent_damage:f "
         "item_number:i item_price:f"},
        {"item_use", "item_ID", "id", "shop", "How battle items and buffs work: damage, range, cooldown, price.",
         "item_type:i item_name:t item_describe:t item_nub:i item_price:i item_range:w item_damage_lower:f "
         "item_damage_upper:f atk_angle:f item_cool:f item_HP:f shot_gap:w shot_time:f shot_wpn:t"},
        {"items", "items_ID", "id", "shop", "Items: category, name, picture, value and prices.",
         "items_type:i items_name:t items_describe:t items_pic:t items_value:i items_use:i items_buy:i "
         "items_sell:i items_get:t items_get_word:t"},
        {"language", "ID", "rows", "presentation", "Player-facing words.", "word:t"},
        {"level", "ID", "id rows", "campaign", "Campaign levels: scene, mode, energy, tasks, rewards and unlocks.",
         "name:t playscene:t level_mode:i energy:i time:i image:i reward_coin:f reward_exp:f "
         "n=1..3 ( obj_#_type:i obj_#_param:i ) obj_1_param:f obj_2_param:f obj_3_param:f "
         "n=1..3 ( unlock_#_type:i unlock_#_param:i ) unlock_1_param:i "
         "n=2..4 ( condition_#_type:i condition_#_param:i ) player_blindageHP:f" + levelRow},
        {"level_title", "ID", "id", "campaign", "Campaign pages: title, lock text and star reward.",
         "level_name:t level_unlock:t reward_number1:i"},
        {"levelEnd", "ID", "noreader", "campaign", "Reserved; no reader.", ""},
        {"levelGuide", "ID", "id", "campaign", "Scripted enemies of the tutorial, by level and wave row.",
         "enemyname:t arrived:t killed:t fire:t blood1:i guideKilled:i blood1_guide:i"},
        {"mission", "mission_ID", "id rows seq", "progression", "Daily and main-line missions and their rewards.",
         "mission_ID:i mission_name:t mission_describe:t mission_type:i mission_main_type:i mission_complete:i "
         "mission_complete_type:i mission_complete_number:i "
         "n=1..3 ( mission_reward_type#:i mission_reward_ID#:i mission_reward_number#:i )"},
        {"mode", "ID", "id rows", "profile", "Game modes: name, level count and lock state.",
         "ID:i ModeName:t LevelCount:i LockState:i"},
        {"name", "ID", "id rows seq", "endless", "Name parts for ranking rivals.",
         "name_man:t name_woman:t surname_single:t"},
        {"online_time_reward", "ID", "id rows", "profile", "Rewards for time spent online.",
         "online_time_seconds:f reward_ID:i"},
        {"physical_strength", "ID", "id", "profile", "Energy purchases: amount and diamond price.",
         "buy_strength:i cost_diamond:i"},
        {"physical_strength_renew", "ID", "rows", "profile", "Energy refill: interval, refill cap and store cap.",
         "renew_time:f renew_max:i store_max:i"},
        {"ranking_list", "ID", "id rows seq", "endless", "Endless ranking bands: scores, ranks and reward id ranges.",
         "player_points1:i player_points2:i points_ranking2:i ranking_points:i reward_ID1:i reward_ID2:i"},
        {"reward", "ID", "id", "profile", "Reward lists: how many entries and the type, id and amount of each.",
         "reward_nub:i n=1..5/reward_nub ( reward_type#:i reward_ID#:i reward_number#:i )"},
        {"Sample", "ID", "rows", "campaign", "Sample texts of the level flow.", "Sample:t"},
        {"shop", "ID", "id rows", "shop", "Shop entries: goods, name, pictures and discount.",
         "ID:i type:i goods_ID:i name:t describe:t pic:t sell_describe:t sell_icon:i discount_nub:i "
         "wpn_type_describe:t"},
        {"sign_in_total", "ID", "id seq", "progression", "Cumulative sign-in awards: days needed and entries.",
         "day:i items_nub:i n=1..3/items_nub ( items_type#:i items_ID#:i items_nub#:i items_name#:t )"},
        {"StateTranslate", "ID", "rows", "presentation", "Player action transitions: action, event, result, condition.",
         "BehaveID:i EventID:i EndBehaveID:i ConditionID:i"},
        {"tips", "ID", "rows", "presentation", "Loading screen tips.", "tips_word:t"},
        {"wpn_parts", "ID", "id", "gear", "Weapon parts by config id (weapon x 1000 + part x 100 + level).",
         "wpn_parts_type:i wpn_parts_lv:i wpn_combat_add:i fire_power_add:i penetrate_add:f crit_add:f "
         "fire_rate_add:f magazine_size_add:f reload_speed_add:f accuracy_add:f recoil_add:f wpn_up_gold:i "
         "wpn_up_diamond:i wpn_success:f cost_ID:t"},
        {"wpn_up", "wpn_all_ID", "id rows", "gear", "Weapon levels (weapon x 1000 + level): price and bonuses.",
         "wpn_all_ID:f wpn_ID:i wpn_lv:i wpn_money:w wpn_combat_add:w fire_power_add:f penetrate_add:f crit_add:f "
         "fire_rate_add:f magazine_size_add:f reload_speed_add:f accuracy_add:f recoil_add:f"},
        {"wpnConfig", "wpn_ID", "id rows", "gear", "Weapons of the player, the enemies and the cannons.",
         "wpn_ID:i wpn_type:w type_name:t wpn_name:t wpn_introduce:t wpn_model:t wpn_texture:t wpn_config:t "
         "wpn_shop_ID:i highest_star:w highest_level:w wpn_combat:w fire_power:f penetrate:f wpn_penetrate:f "
         "crit:f crit_damage:f headshot_damage:f fire_rate:f reload_speed:f magazine_size:f bullet_nub:f "
         "accuracy:f accuracy_angle:f stability_angle:f recoil:f aim_angle:f aim_fov:f back_speed:f "
         "decrease_speed:f increase_spped:f down_value:f up_value:f max_value:f shake_value:f spark_rate:f "
         "spark_type:f is_ballistic:i para_1:f para_2:f fire_effect:t sound_fire:t sound_reload:t "
         "n=1..7 ( wpn_parts_#:t )"},
    };
    // Both ends count, giving level_1 to level_80. A campaign level above 80 has no wave table in
    // the catalogue until this bound is raised.
    for (int n = 1; n <= 80; ++n)
        d.push_back({"level_" + std::to_string(n), "ID", "id rows", "waves",
                     "Waves of campaign level " + std::to_string(n) + ": one row per enemy, in wave order.",
                     std::string(kWaveColumns)});
    // One table for each possible month length, sign_in_28 to sign_in_31.
    for (int days = 28; days <= 31; ++days)
        d.push_back({"sign_in_" + std::to_string(days), "ID", "id seq", "sign-in",
                     "Daily sign-in rewards of a " + std::to_string(days) + "-day month, one row per day.",
                     std::string(kSignInMonth)});
    return d;
}

// Marked noreturn so that functions such as kindFromLetter and mergeKinds may end in a call to it
// without returning a value afterwards.
[[noreturn]] void fail(std::string_view table, const std::string& what) {
    // The table's name goes into the message because Build works through many definitions, and the
    // exception text is what tells a maintainer which one to correct.
    throw std::invalid_argument("catalogue: table " + std::string(table) + ": " + what);
}

// The whole text after the colon has to be one known letter. An empty kind ("ID:") or a longer one
// ("ID:ii") matches none of the cases and throws.
ColumnKind kindFromLetter(std::string_view table, std::string_view letter) {
    if (letter == "i") return ColumnKind::Integer;
    if (letter == "f") return ColumnKind::Decimal;
    if (letter == "w") return ColumnKind::WholeDecimal;
    if (letter == "t") return ColumnKind::Text;
    if (letter == "l") return ColumnKind::List;
    if (letter == "v") return ColumnKind::Vector;
    fail(table, "unknown kind '" + std::string(letter) + "'");
}

// Both kinds must hold: integer and decimal meet in whole numbers; any kind satisfies text.
ColumnKind mergeKinds(std::string_view table, std::string_view column, ColumnKind a, ColumnKind b) {
    // Equal kinds are settled first, so two lists or two vectors merge without reaching the
    // failure at the end.
    if (a == b) return a;
    if (a == ColumnKind::Text) return b;
    if (b == ColumnKind::Text) return a;
    // WholeDecimal belongs here too, so a third mention still merges: integer with decimal gives
    // whole-number decimal, and that with another integer stays whole-number decimal.
    auto numeric = [](ColumnKind k) {
        return k == ColumnKind::Integer || k == ColumnKind::Decimal || k == ColumnKind::WholeDecimal;
    };
    // Reached by two different numeric kinds, and each such pair includes a whole-number
    // restriction: an integer or a whole-number decimal on at least one side. What remains is a
    // list or a vector against another kind, which no cell could satisfy both ways.
    if (numeric(a) && numeric(b)) return ColumnKind::WholeDecimal;
    fail(table, "column " + std::string(column) + " is both " + std::string(KindName(a)) + " and " +
                    std::string(KindName(b)));
}

// The pieces are views into the text passed in, so that text must outlive the result. Blanks, tabs
// and line feeds separate pieces; empty or all-blank text gives an empty list.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n') ++j;
        // Blanks after the last word leave i and j both at the end of the text; without this test
        // they would add an empty token. For "a:i b:f " the pieces are "a:i" and "b:f", and the
        // final round adds nothing.
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts plain non-negative decimal numbers. from_chars takes no leading blank or plus sign,
// reports an error for empty text and for a number too large for int, and stops at the first
// foreign character.
int parseBound(std::string_view table, std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Comparing p with the end refuses trailing characters: "3x" parses as 3 but leaves p at the
    // x. This also catches a range with three dots, where "1...3" leaves ".3" as the upper bound.
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) fail(table, "bad range bound '" + std::string(s) + "'");
    return v;
}

// Fills the columns and counted families of one TableSpec from its column notation. It appends to
// what is already there, which lets Build place the id column before parsing starts.
class TableBuilder {
public:
    explicit TableBuilder(TableSpec& t) : t_(t) {}

    // The one way the notation adds columns, for single ones and group members alike, so names
    // stay unique within a table. The scan is linear, and a match has to be exact, including upper
    // and lower case.
    void add(std::string_view name, ColumnKind kind) {
        if (name.empty()) fail(t_.name, "empty column name");
        for (auto& c : t_.columns) {
            if (c.name == name) {
                // A repeated name narrows the kind but keeps its first position, so naming a
                // column again does not move it in the header line.
                c.kind = mergeKinds(t_.name, name, c.kind, kind);
                return;
            }
        }
        t_.columns.push_back({std::string(name), kind});
    }

    // Walks the tokens once, from left to right. A stray "(" or ")" outside a group has no colon
    // and is refused by splitToken.
    void parse(std::string_view text) {
        const auto toks = tokens(text);
        for (size_t i = 0; i < toks.size(); ++i) {
            const std::string_view tok = toks[i];
            if (tok.starts_with("n=")) {
                // parseGroup returns the index of the closing ")", and the loop's own increment
                // then steps past it. Returning the index after it would skip the column that
                // follows the group.
                i = parseGroup(toks, i);
                continue;
            }
            // A '#' is replaced only while a group is expanded; let through here, it would end up
            // literally in a column name.
            if (tok.find('#') != std::string_view::npos) fail(t_.name, "'#' outside a numbered group: " + std::string(tok));
            const auto [name, kind] = splitToken(tok);
            add(name, kind);
        }
    }

private:
    std::pair<std::string_view, ColumnKind> splitToken(std::string_view tok) const {
        // Splits at the last colon, so the kind is what follows it. A token such as ":i" passes
        // here with an empty name, and add refuses it.
        const size_t colon = tok.rfind(':');
        if (colon == std::string_view::npos) fail(t_.name, "column without a kind: " + std::string(tok));
        return {tok.substr(0, colon), kindFromLetter(t_.name, tok.substr(colon + 1))};
    }

    // `n=A..B[/count] ( members )`; returns the index of the closing ')'.
    size_t parseGroup(const std::vector<std::string_view>& toks, size_t i) {
        // For "n=1..5/reward_nub" the text after "n=" is "1..5/reward_nub"; the slash splits it
        // into the count column reward_nub and the range "1..5", giving lo 1 and hi 5. The count
        // has to come off first, or the upper bound would read "5/reward_nub" and parseBound would
        // throw.
        std::string_view range = toks[i].substr(2);
        std::string_view count;
        if (const size_t slash = range.find('/'); slash != std::string_view::npos) {
            count = range.substr(slash + 1);
            range = range.substr(0, slash);
        }
        const size_t dots = range.find("..");
        if (dots == std::string_view::npos) fail(t_.name, "bad range '" + std::string(toks[i]) + "'");
        const int lo = parseBound(t_.name, range.substr(0, dots));
        const int hi = parseBound(t_.name, range.substr(dots + 2));
        // A range of one number, such as 2..2, is allowed; a reversed one is refused, since the
        // loop below would otherwise add no columns without a word.
        if (lo > hi) fail(t_.name, "empty range '" + std::string(toks[i]) + "'");
        // The parenthesis must be a token of its own, with blanks around it; "(drop_ID#:i" is
        // refused here.
        if (i + 1 >= toks.size() || toks[i + 1] != "(") fail(t_.name, "range without '('");
        std::vector<std::pair<std::string_view, ColumnKind>> members;
        size_t j = i + 2;
        for (; j < toks.size() && toks[j] != ")"; ++j) {
            auto m = splitToken(toks[j]);
            // Without '#', the member would give the same name for every n, and add would quietly
            // fold them into a single column.
            if (m.first.find('#') == std::string_view::npos) fail(t_.name, "family member without '#': " + std::string(m.first));
            members.push_back(m);
        }
        if (j >= toks.size()) fail(t_.name, "range without ')'");
        if (members.empty()) fail(t_.name, "empty numbered group");
        // The number is the outer loop, so the members of one entry stay side by side: drop_ID1,
        // drop_nub1, drop_weight1, then drop_ID2 and so on. Swapping the loops would change the
        // header order.
        for (int n = lo; n <= hi; ++n)
            for (const auto& [pattern, kind] : members) add(FamilyColumn(pattern, n), kind);
        // Recorded just for groups that name a count column. The patterns keep their '#', so the
        // name for a given entry can be made later with FamilyColumn. Whether the count column
        // exists is left to Build, because it may be declared after the group.
        if (!count.empty()) {
            CountedFamily fam;
            fam.countColumn = std::string(count);
            for (const auto& m : members) fam.patterns.emplace_back(m.first);
            t_.counted.push_back(std::move(fam));
        }
        return j;
    }

    // A reference, so the builder writes straight into the caller's table, which must outlive it.
    TableSpec& t_;
};

// The result is to be used while the owned list is alive and unchanged. Fields are passed by
// position, in the same order as OwnedDefinition declares them.
std::vector<Catalogue::Definition> views(const std::vector<OwnedDefinition>& owned) {
    std::vector<Catalogue::Definition> out;
    out.reserve(owned.size());
    for (const auto& o : owned) out.push_back({o.name, o.idColumn, o.reads, o.group, o.description, o.columns});
    return out;
}

}  // namespace

// Gives the wording used in messages such as the merge failure in mergeKinds.
std::string_view KindName(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer: return "integer";
        case ColumnKind::Decimal: return "decimal";
        case ColumnKind::WholeDecimal: return "whole-number decimal";
        case ColumnKind::Text: return "text";
        case ColumnKind::List: return "list";
        case ColumnKind::Vector: return "vector";
    }
    // Reached when the value is none of the listed enumerators, for example one cast from an
    // arbitrary number; a new kind needs its own case above or it shows up as "?".
    return "?";
}

// Exact, case-sensitive search in header order; null when the table has no such column. The
// pointer refers to an element of columns, so it must not be kept across a change to that list.
const ColumnSpec* TableSpec::column(std::string_view n) const {
    for (const auto& c : columns)
        if (c.name == n) return &c;
    return nullptr;
}

// Null when no table has exactly that name, so callers must test the result. Build uses it on the
// catalogue in progress to spot a name it has already taken.
const TableSpec* Catalogue::find(std::string_view n) const {
    for (const auto& t : tables_)
        if (t.name == n) return &t;
    return nullptr;
}

// Stops at the first definition that breaks a rule: the exception discards everything built so
// far. Tables keep the order of the definitions, and an empty list gives an empty catalogue.
Catalogue Catalogue::Build(const std::vector<Definition>& defs) {
    Catalogue cat;
    for (const auto& def : defs) {
        // Checked first because the later messages identify the table by its name; "?" stands in
        // for it here.
        if (def.name.empty()) fail("?", "table without a name");
        if (def.idColumn.empty()) fail(def.name, "no id column");
        if (cat.find(def.name)) fail(def.name, "defined twice");
        TableSpec t;
        t.name = def.name;
        t.idColumn = def.idColumn;
        t.group = def.group;
        t.description = def.description;
        // Keeps each description on one line; a carriage return or a line feed anywhere in it is
        // refused.
        if (t.description.find_first_of("\r\n") != std::string::npos) fail(def.name, "description spans lines");
        // The words combine in any order: "id rows seq" sets three flags. Empty text sets none and
        // leaves the table's initial flags as they are.
        for (auto word : tokens(def.reads)) {
            if (word == "id") t.byId = true;
            else if (word == "rows") t.byRow = true;
            else if (word == "seq") t.sequentialIds = true;
            else if (word == "noreader") t.hasReader = false;
            else fail(def.name, "unknown read mode '" + std::string(word) + "'");
        }
        // The id column leads; a kind given for it in the column list applies to it.
        t.columns.push_back({t.idColumn, ColumnKind::Text});
        // The id column starts as text, which merges with any kind. In `goods`, "goods_ID:i"
        // therefore turns the leading goods_ID into an integer without adding a second column. A
        // table with an empty column list, such as Factory_7, ends up with its id column alone.
        TableBuilder(t).parse(def.columns);
        // Runs after the whole list is parsed, so a count column may stand before or after its
        // group: `cost` declares cost_type first, and a later declaration would pass as well.
        for (const auto& fam : t.counted)
            if (!t.column(fam.countColumn)) fail(def.name, "count column " + fam.countColumn + " is not a column");
        cat.tables_.push_back(std::move(t));
    }
    return cat;
}

// Built on the first call and shared from then on; the language makes concurrent first calls wait
// for one another. If Build throws, the static stays unset and the next call tries again.
const Catalogue& Catalogue::Game() {
    static const Catalogue cat = [] {
        // A named local, so the strings stay alive until Build has finished with the definitions
        // made from them.
        const auto owned = gameDefinitions();
        return Build(views(owned));
    }();
    return cat;
}

// Replaces each '#' with n in decimal: "obj_#_type" with 2 gives "obj_2_type". A pattern without
// '#' comes back unchanged.
std::string FamilyColumn(std::string_view pattern, int n) {
    std::string out;
    for (char c : pattern) {
        if (c == '#')
            out += std::to_string(n);
        else
            out.push_back(c);
    }
    return out;
}

// Names are joined by commas in column order, with no trailing comma or line break: `defense`
// gives "ID,def_head,def_body,def_limbs".
std::string HeaderLine(const TableSpec& table) {
    std::string line;
    for (const auto& c : table.columns) {
        // An empty line marks the first column. This works because Build refuses an empty id
        // column and add refuses empty names, so the line is no longer empty once the first name
        // is written.
        if (!line.empty()) line += ',';
        line += c.name;
    }
    return line;
}

}  // namespace hl::data
