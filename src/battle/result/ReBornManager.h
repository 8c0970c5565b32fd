#pragma once
// The revive board ("common/ReBornPresent"), offered at the end of the player's death in a
// campaign battle while revive is allowed (no planted bomb went off). The game stays paused
// while it is open. A new player's first revive is had for a rewarded video, later ones are
// bought; a revive is granted by the purchase handling, which raises the pop-ups' revive flag
// that the board watches every frame. Refusing ends the battle and opens the failure board.
// The clock on the board counts its seconds down in real time (the game is paused) and refuses
// for the player at 0, unless a revive is already under way; a battle never waits on a board
// nobody answers.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Button;

class ReBornManager : public Component {
public:
    static constexpr std::string_view kResourcePath = "common/ReBornPresent";
    static constexpr std::string_view kRebornButton = "PanelBg/ImageBg/ButtonReborn";
    static constexpr std::string_view kFirstRebornButton = "PanelBg/ImageBg/ButtonFirstReborn";
    static constexpr std::string_view kRefuseButton = "PanelBg/ImageBg/ButtonClose";
    static constexpr std::string_view kIntroText = "PanelBg/ImageBg/curebag/TextIntro";
    static constexpr std::string_view kClockText = "PanelBg/ImageBg/rebornClock/clockTime";
    static constexpr std::string_view kIntro = "复活一次，将提供两个额外的医疗包";
    static constexpr std::string_view kVideoPlacement = "firstReborn";
    static constexpr std::string_view kFailAnalytics = "failPush";
    static constexpr int kFirstRevive = 33;
    static constexpr int kPaidRevive = 18;
    static constexpr int kRefuse = 0;

    // The end of the player's death: the board in a campaign battle that still allows revive,
    // else straight to the failure board. The board goes under `parent` (a root when null).
    static ReBornManager* OnPlayerDeathEnd(bool reviveAllowed, GameObject* parent = nullptr);
    // Whether this battle still offers a revive: from its start until "NOREBORN".
    static bool ReviveAllowed();
    static void SetReviveAllowed(bool allowed);
    // Makes the board and pauses the game.
    static ReBornManager* Open(GameObject* parent = nullptr);
    // "0 0 : 0 9 自动关闭".
    static std::string ClockText(int seconds);

    int m_duringTime = 9;
    bool m_first = false;

    // Whole seconds the clock still shows.
    int secondsLeft() const;

    void ClickButton(int kind);
    // "BUYSTATE": a purchase started, so the paid revive can be tried again.
    void SetBuyState();
    // Closes the board and lets the game go on.
    void RemoveSelf();
    // After a refusal: the failure board.
    void AfterReborn();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Button* button(std::string_view path) const;
    void setShown(std::string_view path, bool shown);
    void onVideo(bool completed);
    void countDown();

    bool m_closed = false;
    bool m_videoPending = false;
    // A paid revive was asked for: the clock waits for the purchase's answer.
    bool m_purchaseAsked = false;
    float m_clockLeft = 0;
    Subscription m_onBuyState;
};

}  // namespace hl
