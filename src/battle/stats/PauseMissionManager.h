#pragma once
// The level's tasks on the pause board: in the campaign the level's name over its three tasks,
// each marked finished or not by the battle so far; in the endless mode the wave being played.
//
// Looks up "title" (text) and "mission_1" ... "mission_3", each with "text" (text) and "state"
// (image whose sprite becomes "finished" or "unfinished"), below its object.
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace hl {

class PauseMissionManager : public Component {
public:
    static constexpr std::string_view kTitle = "title";
    static constexpr std::string_view kFinished = "finished";
    static constexpr std::string_view kUnfinished = "unfinished";

    // "Infinite Mode - The {0} Wave".
    static std::string EndlessTitle(int wave);

    void Refresh();

    void OnEnable() override { Refresh(); }
};

}  // namespace hl
