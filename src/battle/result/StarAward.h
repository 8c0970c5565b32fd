#pragma once
// The chapter star box of the level screen: a chapter whose five levels hold all 15 stars earns
// its box, and the box's page pays the chapter's diamonds once. The chapter's flag in the save
// ("Chapter_<n>": 0 not earned, 1 earned, 2 claimed) only moves forward, and a claim is decided
// from it, never from what a page happens to show.
#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Button;
class Image;
class StarAwardPg;

class StarAwardManager : public Component {
public:
    static constexpr std::string_view kResourcePath = "mainUI/StarAward";
    static constexpr std::string_view kObjectName = "StarAward";
    static constexpr std::string_view kBox = "Box";
    static constexpr std::string_view kBoxEffect = "Box/ef_baoxiang_texiao";
    static constexpr std::string_view kStarText = "StarCount";
    static constexpr std::string_view kClosedSprite = "level/box_closed";
    static constexpr std::string_view kOpenedSprite = "level/box_opened";
    static constexpr int kChapterStars = 15;

    // The level screen's step: the box and its page under the screen's canvas (given their
    // behaviour when the layouts do not carry it).
    static StarAwardManager* CreateOn(GameObject& levelCanvas);
    // Stars of a chapter (1-16) in the current mode's levels.
    static int ChapterStars(int chapter);

    int ChaPter = 0;
    int StarCount = 0;

    // "CurChapter".
    void SetChapter(int chapter);
    void BoxBtnClick();
    // After a claim: the box shows open.
    void OnUpdateUI();

    StarAwardPg* page() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Image* boxImage() const;
    void showOpened();

    Subscription m_onChapter;
};

class StarAwardPg : public Component {
public:
    static constexpr std::string_view kResourcePath = "mainUI/StarAwardPg";
    static constexpr std::string_view kObjectName = "StarAwardPg";
    static constexpr std::string_view kDiamondText = "Diamond/count";
    static constexpr std::string_view kCloseButton = "closeButton";
    static constexpr std::string_view kEffect = "effect/uief_goumaichenggong";
    static constexpr float kEffectTime = 1.0f;
    static constexpr std::string_view kButtons[3] = {"BtnStatus/NotAchieveBtn", "BtnStatus/BeReceive",
                                                     "BtnStatus/AlReadyReceive"};

    int m_curChapter = 0;
    int CurDiamand = 0;
    int m_flag = 0;
    // Run after a claim (the box opens).
    std::function<void()> OnGetDiamondCall;

    void CurChapter(int chapter);
    void ShowDiamondCount();
    void ShowBtns();
    // Claims the chapter's diamonds; false when its stored flag does not allow it.
    bool GetDiamond();
    void ShowRewardBtn(int index);
    void ClosePage();

    void Awake() override;
};

}  // namespace hl
