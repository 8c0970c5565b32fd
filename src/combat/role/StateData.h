#pragma once
// The player's action transitions from the table StateTranslate, read once, as four parallel
// lists in row order; the row index is the key.
#include <vector>

#include "data/GameDefine.h"

namespace hl {

class StateData {
public:
    static StateData& Instance();

    // Reads StateTranslate; rows with an unreadable cell are left out (and logged).
    StateData();

    int Count() const { return static_cast<int>(m_ActionList.size()); }

    std::vector<RoleActionType> m_ActionList;
    std::vector<ActionEvent> m_EventList;
    std::vector<RoleActionType> m_EndActionList;
    std::vector<ConditiopnID> m_ConditionIDList;
};

}  // namespace hl
