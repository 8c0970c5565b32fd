/*
 * Each time the board is enabled its contents are built anew from the global mode and level and
 * the battle's statistics, so it shows the state at that moment and does not follow later changes.
 * Parts missing from the layout are skipped one by one, and the rest is still filled in.
 */
#include "battle/stats/PauseMissionManager.h"

#include <string>

#include "battle/stats/MissionInfo.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace hl {

std::string PauseMissionManager::EndlessTitle(int wave) { return "Infinite Mode - The " + std::to_string(wave) + " Wave"; }

void PauseMissionManager::Refresh() {
    const GlobalData& g = GlobalData::Instance();
    const bool endless = g.m_curModeType == EN_MODETYPE::E_Infinite;
    Text* title = nullptr;
    if (Transform* t = transform().Find(kTitle)) title = t->gameObject().GetComponent<Text>();
    if (title)
        title->text = endless ? EndlessTitle(g.InfiniteLevelCount + 1)
                              : data::level::Instance().getById(std::to_string(g.m_levelNum), "name").value_or("");
    for (int k = 1; k <= MissionInfo::kTaskCount; ++k) {
        Transform* row = transform().Find("mission_" + std::to_string(k));
        if (!row) continue;
        // Rows are switched on as well as off, so a board used first in the endless mode gets its
        // tasks back in the campaign.
        row->gameObject().SetActive(!endless);
        if (endless) continue;
        const int type = MissionInfo::TaskType(g.m_levelNum, k);
        const float value = MissionInfo::TaskValue(g.m_levelNum, k);
        if (Transform* t = row->Find("text"))
            if (Text* text = t->gameObject().GetComponent<Text>()) text->text = MissionInfo::GetMissionText(type, value);
        // The mark is only as current as the statistics: a time task shows as unfinished while the
        // recorded cost time is still 0.
        if (Transform* s = row->Find("state"))
            if (Image* img = s->gameObject().GetComponent<Image>())
                img->sprite = std::string(MissionInfo::isFinishMission(type, value) ? kFinished : kUnfinished);
    }
}

}  // namespace hl
