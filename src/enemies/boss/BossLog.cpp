/*
 * Keeps per-boss skill counts in one process-wide object; operator[] creates a missing boss or
 * skill entry, so a first use counts as 1.
 */
#include "enemies/boss/BossLog.h"

#include "platform/ProcessState.h"

namespace hl {

BossLog& BossLog::Instance() { return ProcessSingleton<BossLog>::Instance(); }

void BossLog::Clear() {
    m_bosses.clear();
    m_panelShown = false;
}

void BossLog::SkillUsed(std::string_view enemyId, int type, std::string_view skillId) {
    Boss& boss = m_bosses[std::string(enemyId)];
    boss.type = type;
    boss.skills[std::string(skillId)] += 1;
}

}  // namespace hl
