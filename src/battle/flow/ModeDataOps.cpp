/*
 * Converts a mode's parallel status and star lists to and from text, and answers questions about
 * unlocking and chapter stars. Reads go through at(), which gives 0 outside a list, so a short
 * record counts as locked levels without stars. StringToArray overwrites entries in place and does
 * not resize the record.
 */
#include "battle/flow/ModeDataOps.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "battle/flow/LevelRules.h"
#include "data/CSVReader.h"

namespace hl::ModeDataOps {

namespace {

int at(const std::vector<int>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)] : 0;
}

// The shorter list sets the limit, so an index below it is valid in both lists.
int levelsOf(const ModeData& mode) {
    return static_cast<int>(std::min(mode.LevelStates.size(), mode.LevelStars.size()));
}

}  // namespace

std::string ToString(const ModeData& mode, int index) {
    if (index < 0 || index >= levelsOf(mode)) return {};
    return std::to_string(at(mode.LevelStates, index)) + ":" + std::to_string(at(mode.LevelStars, index));
}

std::string ArrayToString(const ModeData& mode) {
    std::string out;
    for (int i = 0; i < levelsOf(mode); ++i) {
        if (i > 0) out += '|';
        out += ToString(mode, i);
    }
    return out;
}

bool StringToArray(ModeData& mode, std::string_view text) {
    bool clean = true;
    const int levels = levelsOf(mode);
    int index = 0;
    std::size_t start = 0;
    // With "2:3|1:0" start goes 0, 4, 8 and the loop ends past size 7. Levels beyond the last
    // entry keep their old values. Empty text, or a trailing bar, still yields one empty piece,
    // which resets that level and makes the result false.
    while (index < levels && start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view piece = text.substr(start, bar - start);
        const std::size_t colon = piece.find(':');
        std::optional<int> status, stars;
        // Exactly one colon is required, so "1:2:3" is rejected as a whole.
        if (colon != std::string_view::npos && piece.find(':', colon + 1) == std::string_view::npos) {
            status = data::ParseInt(piece.substr(0, colon));
            stars = data::ParseInt(piece.substr(colon + 1));
        }
        const auto i = static_cast<std::size_t>(index);
        if (status && stars) {
            mode.LevelStates[i] = *status;
            mode.LevelStars[i] = *stars;
        } else {
            mode.LevelStates[i] = 0;
            mode.LevelStars[i] = 0;
            clean = false;
        }
        ++index;
        start = bar + 1;
    }
    return clean;
}

int GetUnlockLevel(const ModeData& mode) {
    for (std::size_t i = 0; i < mode.LevelStates.size(); ++i)
        if (mode.LevelStates[i] == 1) return static_cast<int>(i) + 1;
    return 1;
}

bool GetlevelIsUnlock(const ModeData& mode, int level) {
    // The last level counts too: level 80 of the campaign can be asked about.
    return level >= 1 && level <= mode.LevelCount && at(mode.LevelStates, level - 1) == 2;
}

int GetCurChapterAllStart() { return LevelRules::kLevelsPerPage * LevelRules::kStarsPerLevel; }

int GetChapterTotalStart(int chapter) { return chapter * GetCurChapterAllStart(); }

int GetPassLevelStart(const ModeData& mode, int chapter) {
    int sum = 0;
    // Chapter 2 sums indices 5 to 9, which are levels 6 to 10; indices outside the record add 0.
    for (int i = (chapter - 1) * LevelRules::kLevelsPerPage; i < chapter * LevelRules::kLevelsPerPage; ++i) {
        const int status = at(mode.LevelStates, i);
        if (status == 1 || status == 2) sum += at(mode.LevelStars, i);
    }
    return sum;
}

}  // namespace hl::ModeDataOps
