/*
 * Keeps one frame number per enemy handle in a single map, dropping dead handles before it adds a
 * record. BlockUntil overwrites the number while FirstSeen keeps an existing one, so both work on
 * the same entry.
 */
#include "battle/bot/EnemyRecords.h"

#include "enemies/model/EnemyModel.h"

namespace hl::sim {

void EnemyRecords::BlockUntil(EnemyModel& enemy, int frame) {
    // Records of enemies whose object went on to another life can never match again.
    std::erase_if(m_blockedUntil, [](const auto& entry) { return !entry.first.alive(); });
    m_blockedUntil[Ref<EnemyModel>(&enemy)] = frame;
}

bool EnemyRecords::Blocked(EnemyModel& enemy, int frame) const {
    const auto it = m_blockedUntil.find(Ref<EnemyModel>(&enemy));
    // The stored frame itself is already free: blocked until 100 means blocked at 99 but not at
    // 100.
    return it != m_blockedUntil.end() && it->second > frame;
}

int EnemyRecords::FirstSeen(EnemyModel& enemy, int frame) {
    const Ref<EnemyModel> key(&enemy);
    if (const auto it = m_blockedUntil.find(key); it != m_blockedUntil.end()) return it->second;
    std::erase_if(m_blockedUntil, [](const auto& entry) { return !entry.first.alive(); });
    m_blockedUntil[key] = frame;
    return frame;
}

}  // namespace hl::sim
