#pragma once
// Process-wide values shared across scenes. Never saved: a new process starts from the
// initial values below, and resetProcessState() brings them back for tests.
#include <string>
#include <string_view>

#include "data/GameDefine.h"

namespace hl {

class GlobalData {
public:
    static GlobalData& Instance();

    static constexpr std::string_view PRE_BATTLESCENE_NAME = "PlayScene_";

    int InfiniteLevelCount = 0;  // endless-mode stage counter
    EN_MODETYPE m_curModeType = EN_MODETYPE::E_Adventure;
    bool m_isAttenderShow = false;  // the sign-in board was opened since the game started
    std::string m_curScene;
    std::string m_nextScene;
    // Which screen the main menu opens after a battle.
    bool m_isExitFormBattle = false;
    bool m_exitToEquip = false;
    bool m_exitToWeapon = false;
    bool m_exitToShop = false;
    bool m_firstLogin = true;  // the menu has not yet shown its start-up pop-ups
    float m_dropRatio = 1.0f;  // raised by running activities
    float m_expRatio = 1.0f;
    bool m_isCloseEffect = false;
    bool m_isCloseMusic = false;
    // The settings' volumes, 0..1, over every sound's own.
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    int m_levelNum = 0;
    bool m_isSimple = true;  // the level screen shows the simple difficulty
    bool m_isfinishLevel = false;
    bool m_isNewPlayer = false;  // no saved game existed at start-up

    // floor(m_dropRatio x count).
    int GetDropCount(int count) const;
    // floor(exp x m_expRatio).
    float GetExpCount(float exp) const;
};

// floor(a x b) for factors written as decimals in tables and settings. Each float is taken as
// the decimal it was written as: 1.15 x 20 gives 23, although 1.15f widened to double gives
// 22.9999995 and 1.06f x 50 in float arithmetic gives 52.99999.
double FloorOfProduct(float a, float b);
double FloorOfProduct(float a, int b);

}  // namespace hl
