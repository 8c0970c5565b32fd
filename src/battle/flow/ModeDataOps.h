#pragma once
// What the level screens and the activities read from a mode's level record. Levels are
// numbered from 1; chapters are pages of 5 levels counted over the whole record (1-16).
#include <string>
#include <string_view>

#include "profile/SaveRecords.h"

namespace hl::ModeDataOps {

// "{status}:{stars}" of the level at that 0-based index; empty outside the record.
std::string ToString(const ModeData& mode, int index);
// Every level joined with "|".
std::string ArrayToString(const ModeData& mode);
// Reads ArrayToString's form back into the levels the record has (extra entries are ignored).
// An entry that is not two integers leaves that level locked with no stars; false when any was.
bool StringToArray(ModeData& mode, std::string_view text);

// The first level whose status is open (1); 1 when there is none.
int GetUnlockLevel(const ModeData& mode);
// True when the level (1 to LevelCount, the last included) has been won.
bool GetlevelIsUnlock(const ModeData& mode, int level);

// Stars a chapter can give: 5 levels x 3.
int GetCurChapterAllStart();
int GetChapterTotalStart(int chapter);
// The stars of the chapter's five levels that are open or won.
int GetPassLevelStart(const ModeData& mode, int chapter);

}  // namespace hl::ModeDataOps
