#pragma once
// What the bot remembers about single enemies from frame to frame: the frame until which it
// leaves one alone, or the frame it first saw one. Kept by handle, so an enemy taken back from the parked ones (a new life)
// starts with no record of whoever used its object before.
#include <map>

#include "platform/Ref.h"

namespace hl {
class EnemyModel;
}

namespace hl::sim {

class EnemyRecords {
public:
    // Leaves `enemy` alone before `frame`.
    void BlockUntil(EnemyModel& enemy, int frame);
    bool Blocked(EnemyModel& enemy, int frame) const;
    // The frame of the first call for `enemy` in this life of its object.
    int FirstSeen(EnemyModel& enemy, int frame);

private:
    std::map<Ref<EnemyModel>, int> m_blockedUntil;
};

}  // namespace hl::sim
