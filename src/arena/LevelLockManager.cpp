/*
 * Decides whether the tutorial locks a numbered control, and shows or hides three battle buttons
 * by object name. The constructor also registers GetInterfaceIsLock as the bus answer to
 * ControlLocked, so the instance must have been made before anyone asks. Unlocking a number and
 * showing its button are independent.
 */
#include "arena/LevelLockManager.h"

#include <string_view>

#include "data/FunctionSwitch.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "profile/shop/GuideLinks.h"

namespace hl {

namespace {
void showControl(std::string_view name, bool shown) {
    if (GameObject* go = GameObject::Find(name, true)) go->SetActive(shown);
}
}  // namespace

LevelLockManager::LevelLockManager() {
    // The item boards ask over the bus, so they need not know this class.
    m_answer = EventBus::Global().listen<GuideLinks::ControlLocked>([this](int n) { return GetInterfaceIsLock(n); });
}

LevelLockManager& LevelLockManager::Instance() { return ProcessSingleton<LevelLockManager>::Instance(); }

bool LevelLockManager::GetInterfaceIsLock(int number) const {
    if (!FunctionSwitch::Instance().m_isGuide) return false;
    if (m_unlocked.count(number)) return false;
    const auto step = EventBus::Global().ask<GuideLinks::CurrentStep>();
    if (!step) return false;
    // With unlock_UI at 8, control 8 is free and 9 is locked, unless 9 was put in m_unlocked.
    return data::guide::Instance().getIntById(*step, "unlock_UI") < number;
}

void LevelLockManager::unLockUIButton(int number) { m_unlocked.insert(number); }

void LevelLockManager::setMedikitButton(bool shown) { showControl("item_3", shown); }
void LevelLockManager::setBazookaButton(bool shown) { showControl("item_1", shown); }
void LevelLockManager::setReloadSpecialBullet(bool shown) { showControl("ReloadSpecialBullet", shown); }

}  // namespace hl
