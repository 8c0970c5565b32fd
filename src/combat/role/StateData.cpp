/*
 * Turns the rows of StateTranslate into typed enum values once, in the constructor, so that later
 * lookups index plain vectors and parse no table text.
 */
#include "combat/role/StateData.h"

#include <string>

#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"

namespace hl {

StateData& StateData::Instance() { return ProcessSingleton<StateData>::Instance(); }

StateData::StateData() {
    const auto& table = data::StateTranslate::Instance();
    for (int i = 0; i < table.num(); ++i) {
        const auto behave = table.getInt(i, "BehaveID");
        const auto event = table.getInt(i, "EventID");
        const auto end = table.getInt(i, "EndBehaveID");
        const auto condition = table.getInt(i, "ConditionID");
        // All four cells are checked before the first push, which keeps the lists equal in length.
        // Indexes count kept rows: if row 2 is skipped, row 3 lands at index 2.
        if (!behave || !event || !end || !condition) {
            LogSystem::Logger::Error("StateTranslate row " + std::to_string(i) + " is not four integers; skipped");
            continue;
        }
        m_ActionList.push_back(static_cast<RoleActionType>(*behave));
        m_EventList.push_back(static_cast<ActionEvent>(*event));
        m_EndActionList.push_back(static_cast<RoleActionType>(*end));
        m_ConditionIDList.push_back(static_cast<ConditiopnID>(*condition));
    }
}

}  // namespace hl
