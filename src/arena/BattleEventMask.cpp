/*
 * Settles competing show and hide requests into one active flag on the overlay object. Static
 * calls reach the mask whose Awake ran last; SetHidden updates the state and apply passes it on.
 */
#include "arena/BattleEventMask.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {
struct CurrentMask {
    Ref<BattleEventMask> mask;
};
Ref<BattleEventMask>& current() { return ProcessSingleton<CurrentMask>::Instance().mask; }
}  // namespace

BattleEventMask* BattleEventMask::Current() { return current().get(); }

void BattleEventMask::HideEventMask(bool hide, HideMaskType owner) { HideEventMask(hide, static_cast<int>(owner)); }

void BattleEventMask::HideEventMask(bool hide, int owner) {
    if (BattleEventMask* m = Current()) m->SetHidden(hide, owner);
}

// Shown by 12 and then by 1, the holder is 1: a hide from 12 is ignored, one from 1 or -100 works.
// After a hide, the next show takes its own owner afresh.
void BattleEventMask::SetHidden(bool hide, int owner) {
    if (!hide) {
        m_holder = m_shown ? std::min(m_holder, owner) : owner;
        m_shown = true;
    } else if (m_shown && owner <= m_holder) {
        m_shown = false;
    }
    apply();
}

void BattleEventMask::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("maskPath", maskPath);
}

void BattleEventMask::Awake() {
    current() = Ref<BattleEventMask>(this);
    apply();
}

void BattleEventMask::OnDestroy() {
    // A newer mask may have taken the slot already and must keep it.
    if (current().get() == this) current().reset();
}

void BattleEventMask::apply() {
    if (Transform* t = transform().Find(maskPath)) t->gameObject().SetActive(m_shown);
}

}  // namespace hl
