#pragma once
// The tutorial's control locks: while the tutorial runs, a control whose number lies above the
// current step's unlock_UI is locked (greyed, not reacting) until the tutorial unlocks it.
#include <set>

#include "platform/EventBus.h"

namespace hl {

class LevelLockManager {
public:
    static constexpr int btnId_BigSkill = 6;
    static constexpr int btnId_ReloadSpecialBullet = 8;
    static constexpr int btnId_Medikit = 9;
    static constexpr int btnId_bazooka = 12;

    LevelLockManager();
    static LevelLockManager& Instance();

    // False while the tutorial switch is off or no step is current.
    bool GetInterfaceIsLock(int number) const;
    // The tutorial made this control usable.
    void unLockUIButton(int number);

    // Show or hide the battle's medical kit, rocket and special-ammunition buttons.
    static void setMedikitButton(bool shown);
    static void setBazookaButton(bool shown);
    static void setReloadSpecialBullet(bool shown);

private:
    std::set<int> m_unlocked;
    Subscription m_answer;
};

}  // namespace hl
