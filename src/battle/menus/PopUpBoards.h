#pragma once
// Every pop-up the game's rules ask for, put on screen as a board (Screens.h): messages (a
// purchase refused at the cap, a purchase made, a level gained), the offers when gold, diamonds
// or a battle item ran out, and the energy manager's video-reward board. A persistent object
// made once at start installs itself as the PopUpRequests and ItemOffers handler; requests made
// in a frame open their boards at its end, oldest first.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

namespace PopUpPaths {
inline constexpr const char* kMessage = "common/MessageBoard";
inline constexpr const char* kOffer = "common/OfferBoard";
inline constexpr const char* kBombOffer = "common/BuyItemTips";
}  // namespace PopUpPaths

class PopUpBoards : public Component {
public:
    static constexpr const char* kObjectName = "PopUpBoards";
    static constexpr const char* kSuccessTitle = "购买成功";
    static constexpr const char* kLevelUpTitle = "等级提升";

    // The persistent object; made once.
    static PopUpBoards* Create();

    struct Request {
        std::string path;
        std::string arg;
    };
    void Ask(std::string path, std::string arg);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // A message board's argument: its title and text.
    static std::string MessageArg(const std::string& title, const std::string& text);

private:
    std::vector<Request> m_waiting;
    Subscription m_levelUp;
};

// A board with a title, a text and an OK button. Argument: MessageArg.
class MessageBoard : public Component {
public:
    void Awake() override;
    void OnDestroy() override { m_opened.reset(); }

private:
    Subscription m_opened;
};

// An offer when something ran out. Argument: "gold" or "diamond" (the shop's tab, from the button),
// or a goods kind's number (bought with the kind's own purchase). Offers made in a battle pause it
// while they show.
class OfferBoard : public Component {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show(const std::string& arg);

private:
    Subscription m_opened;
    std::string m_arg;
    float m_pausedScale = -1;  // the time scale before the board paused the game
};

// The avatar-bomb offer's face: the BuyItemTips offer on the same object, shown and bought.
class BombOfferBoard : public Component {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { m_opened.reset(); }
    void Show();

private:
    Subscription m_opened;
    float m_pausedScale = -1;
};

}  // namespace hl
