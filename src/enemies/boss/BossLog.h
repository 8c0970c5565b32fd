#pragma once
// What the bosses of a battle did, for the battle report: per boss (its enemy row), how often
// each skill was taken up, and whether the boss panel was shown. Cleared when a battle starts.
#include <map>
#include <string>
#include <string_view>

namespace hl {

class BossLog {
public:
    struct Boss {
        int type = 0;
        std::map<std::string, int> skills;  // skill id -> times used
    };

    static BossLog& Instance();

    void Clear();
    void SkillUsed(std::string_view enemyId, int type, std::string_view skillId);
    void PanelShown() { m_panelShown = true; }

    const std::map<std::string, Boss>& bosses() const { return m_bosses; }
    bool panelShown() const { return m_panelShown; }

private:
    std::map<std::string, Boss> m_bosses;
    bool m_panelShown = false;
};

}  // namespace hl
