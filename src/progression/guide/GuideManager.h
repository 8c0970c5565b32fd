#pragma once
// The tutorial: a table of steps (`guide`), each waiting for a "GUIDE_START" code, shown over
// the current screen, and ended by a "GUIDE_FINISH" code (1 = a tap on the overlay). Progress is
// saved as track 1 of the tutorial store at the start of each group, so quitting inside a group
// resumes at its first step.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace hl {

struct GuideStep {
    int id = -1;
    int order = -1;
    int stepInGroup = -1;
    int level = -1;
    int levelOut = -1;
    int start = -1;
    int finish = -1;
    std::vector<int> together;  // empty for "-1"
    int skip = -1;
    int skipNext = -1;
    int pause = 0;
    int masking = 0;
    int startUI = -1;
    int unlockUI = -1;
    int button = -1;
    int finger = 0;
    int fingerCtrl = 0;
    float fingerX = 0, fingerY = 0;
    int dialog = -1;
    float dialogX = 0, dialogY = 0;
    std::string word;
    int camera = 0;
    int cameraObject = -1;
    std::string cameraWord;
    bool god = false;
    int goodsId = -1;
    int wpnId = -1;
    int diamonds = -1;
    std::string music;
};

// The name of the control a step highlights; empty for -1 and for numbers the table does not
// know (50 included), which count as a control that is not found.
std::string GuideControlName(int button);

class GuideManager {
public:
    static constexpr int kTapFinish = 1;
    static constexpr int kDebugStep = 42;
    static constexpr int kLevelJumpStep = 15;
    static constexpr double kTapDelay = 0.5;
    static constexpr int kBattleLoading = 5;
    static constexpr int kWonLevelReturn = 56;
    static constexpr int kCloseUpDone = 23;
    // "SendGuideAward" with this kind alone: the level-15 tip's trial rifle.
    static constexpr int kTrialAward = 2;

    GuideManager() = default;
    ~GuideManager();
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;
    static GuideManager& Instance();

    // Reads the table and the saved step and starts listening; runs once per process unless the
    // tutorial switch is off.
    void InitData();
    // Debug builds may turn the debug start on (step 42 saved where the table has it, steps start
    // on any level).
    static void SetDebug(bool on) { s_debug = on; }
    static bool IsDebug() { return s_debug; }

    void GuideStart(int code);
    void GuideFinish(int code);
    void GuideNext();
    void skipNext();
    bool GuideSkip(int kind);
    void HideGuide();
    // The settings' replay: from the first step again, saved.
    void Replay();
    // The first step's skip, for players who know the game: the tutorial is over, saved.
    void SkipAll();
    void SaveGuide();
    void returnGuide();
    // A tap anywhere on the overlay while it is shown.
    void Tap();
    // The hint shows and a tap anywhere ends it now.
    bool TakesTap() const;
    // Called every frame with real time; the tap delay and the pause it brings count real time,
    // so a step shown while the game is already paused still takes its tap.
    void Tick();

    void SetCurrentID(int step) { m_guideStep = step; }
    int GetCurrentID() const { return m_guideStep; }
    void setNextLevelID() { m_guideStep = kLevelJumpStep; }
    bool isGuide() const { return m_isGuideing; }
    bool isShowActivity() const;
    bool getIsLevel() const;
    bool isForGuideLevel() const;
    bool GetIsShowGuide(int code);
    int GetCurrentIDByLevel() const;
    int GetNextOrderCurrentID() const;
    int GetCurrentOrderCurrentID() const;
    int GetNextLevelCurrentID() const;
    int getCurrentLevelItemID() const;
    int getLastItemID() const;
    bool isMoreTogether() const;
    // Whether the tutorial still has steps to show (the step is a row of the table).
    bool Running() const { return current() != nullptr; }

    const GuideStep* current() const { return row(m_guideStep); }
    const GuideStep* row(int id) const;
    const std::vector<GuideStep>& steps() const { return m_steps; }

    // What the overlay of the shown step did, for the renderer and for tests.
    struct Overlay {
        bool exists = false;
        int step = -1;
        bool masked = false;
        bool controlFound = false;
        std::string control;
        bool pausedByMe = false;
        bool frozeJoystick = false;
        bool touchAccepted = false;
        // The control shows but something drawn over it takes its touches: the hint waits.
        bool covered = false;
        bool closeUp = false;
        double shownAt = 0;
    };
    const Overlay& overlay() const { return m_overlay; }

private:
    void createGuide();
    void battleStarts();
    void wonLevelLeft();
    void acceptIfDue();
    void updateCovered();
    void startCloseUp(const GuideStep& s);
    void jumpTo(int step);
    void showView();
    void closeOverlay();
    void loadRows();

    static inline bool s_debug = false;
    std::vector<GuideStep> m_steps;
    int m_guideStep = 1;
    int m_guideOrder = -1;
    bool m_isGuideing = false;
    bool m_inited = false;
    Overlay m_overlay;
    Ref<GameObject> m_view;
    Subscription m_onStart, m_onFinish, m_answerStep, m_answerRunning, m_onReplay, m_onModeDone, m_onAward, m_onTrial,
        m_answerTap;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    Engine* m_hookEngine = nullptr;
};

}  // namespace hl
